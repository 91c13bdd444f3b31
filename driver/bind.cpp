// Writing a bound file (-bind and BIND), the program's embedded documentation
// (DOCU lines, the -docu listing, docu$) and the MIME signature of a program file.
#include "driver/bind.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "core/command.h"
#include "core/diag.h"
#include "driver/driver.h"
#include "frontend/emit.h"
#include "frontend/lexer.h"
#include "frontend/library.h"
#include "runtime/arrays.h"
#include "core/stack.h"
#include "runtime/symbols.h"

namespace kob {

// ---------------------------------------------------------------------------
// Binding

namespace {

// Counts what goes into the output and remembers the first write failure.
struct bound_output {
    std::FILE *file = nullptr;
    long long counted = 0; // bytes of the libraries, import lines and program text
    bool failed = false;

    void put(const char *data, std::size_t n, bool count)
    {
        if (n && std::fwrite(data, 1, n, file) != n)
            failed = true;
        if (count)
            counted += static_cast<long long>(n);
    }
    void put(const char *text, bool count) { put(text, std::strlen(text), count); }
};

// Copies `limit` bytes of in (all of it when limit is negative); false on a read error.
bool copy_bytes(std::FILE *in, bound_output &out, long long limit, bool count)
{
    char buf[65536];
    while (limit != 0) {
        std::size_t want = sizeof buf;
        if (limit > 0 && static_cast<long long>(want) > limit)
            want = static_cast<std::size_t>(limit);
        std::size_t n = std::fread(buf, 1, want, in);
        if (n == 0)
            break;
        out.put(buf, n, count);
        if (limit > 0)
            limit -= static_cast<long long>(n);
    }
    return !std::ferror(in) && limit <= 0;
}

bool same_file(const char *a, const struct stat &target, bool target_exists, const char *b)
{
    if (!b || !*b)
        return false;
    if (std::strcmp(a, b) == 0)
        return true;
    struct stat st;
    return target_exists && stat(b, &st) == 0 && st.st_dev == target.st_dev &&
           st.st_ino == target.st_ino;
}

std::string directory_of(const std::string &path)
{
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string base_of(const std::string &path)
{
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

// Writes the bound file under a temporary name beside the target and renames it
// into place only when everything was written, so that a failed bind leaves the
// target as it was.
bool mybind(const char *path)
{
    if (interactive) {
        error(ERR, "cannot bind a program when called interactive");
        return false;
    }
    const char *program = main_file_name ? main_file_name : "";
    const char *interpreter = interpreter_path ? interpreter_path : "";

    // Names may differ and still reach the same file ("./prog.kob", a link, an
    // absolute path): the files themselves are compared.
    struct stat target_st;
    bool target_exists = stat(path, &target_st) == 0;
    const char *equal_to = nullptr;
    if (same_file(path, target_st, target_exists, interpreter) ||
        same_file(path, target_st, target_exists, self_executable()))
        equal_to = interpreter;
    else if (!is_bound && !explicit_commands && same_file(path, target_st, target_exists, program))
        equal_to = program;
    else if (!is_bound) {
        for (int i = 1; i < libfile_chain_length && !equal_to; i++)
            if (libfile_chain[i] &&
                same_file(path, target_st, target_exists, libfile_chain[i]->path))
                equal_to = libfile_chain[i]->path;
    }
    if (equal_to) {
        errorf(ERR, "will not overwrite '%s' with '%s'", path, equal_to);
        return false;
    }

    std::FILE *interp = std::fopen(self_executable(), "rb");
    if (!interp) {
        errorf(ERR, "could not open '%s' for reading: %s", interpreter, std::strerror(errno));
        return false;
    }
    // A bound interpreter copies only itself, not the program it carries.
    long long interp_length = -1;
    trailer_info own;
    if (read_trailer(interp, own) == TRAILER_VALID)
        interp_length = own.payload_start;
    std::rewind(interp);

    // A bound program writes the text it carries, with its libraries inline;
    // -execute writes the text given; otherwise the program file.
    const char *carried = nullptr;
    std::size_t carried_length = 0;
    std::FILE *prog = nullptr;
    if (is_bound) {
        if (!embedded_program(&carried, &carried_length)) {
            carried = "";
            carried_length = 0;
        }
    } else if (explicit_commands) {
        carried = explicit_commands;
        carried_length = std::strlen(explicit_commands);
    } else {
        prog = std::fopen(program, "rb");
        if (!prog) {
            errorf(ERR, "could not open '%s' for reading: %s", program, std::strerror(errno));
            std::fclose(interp);
            return false;
        }
    }

    // A link is followed, so that the file it names is replaced and the link stays.
    std::string target = path;
    struct stat lst;
    if (lstat(path, &lst) == 0 && S_ISLNK(lst.st_mode)) {
        if (char *real = realpath(path, nullptr)) {
            target = real;
            std::free(real);
        }
    }
    std::string temp = directory_of(target) + "/." + base_of(target) + ".XXXXXX";
    int fd = -1;
    if (target_exists && S_ISDIR(target_st.st_mode))
        errno = EISDIR;
    else
        fd = mkstemp(temp.data());
    std::FILE *out = fd >= 0 ? fdopen(fd, "wb") : nullptr;
    if (!out) {
        errorf(ERR, "could not open '%s' for writing: %s", path, std::strerror(errno));
        if (fd >= 0) {
            close(fd);
            unlink(temp.c_str());
        }
        std::fclose(interp);
        if (prog)
            std::fclose(prog);
        return false;
    }
    errorf(DEBUG, "binding %s and %s into %s", interpreter, program, path);

    bound_output o;
    o.file = out;
    bool ok = copy_bytes(interp, o, interp_length, false);
    if (!ok)
        errorf(ERR, "could not read '%s': %s", interpreter, std::strerror(errno));
    if (ok && is_bound) {
        // The carried text already holds its libraries and import lines.
        o.put(carried, carried_length, true);
    } else if (ok) {
        // Last imported first: a library's own imports then come before it,
        // so that the text reads back one library after the other.
        for (int i = libfile_chain_length - 1; ok && i >= 1; i--) {
            libfile *lib = libfile_chain[i];
            if (!lib)
                continue;
            std::FILE *lf = std::fopen(lib->path, "rb");
            if (!lf) {
                errorf(ERR, "could not open '%s' for reading: %s", lib->path, std::strerror(errno));
                ok = false;
                break;
            }
            char header[400];
            bformat(header, sizeof header, "\nimport %.300s\n", lib->short_name);
            o.put(header, true);
            if (!copy_bytes(lf, o, -1, true)) {
                errorf(ERR, "could not read '%s': %s", lib->path, std::strerror(errno));
                ok = false;
            }
            std::fclose(lf);
        }
        if (ok) {
            o.put("\nimport main\n", true);
            o.put("\nimport __END_OF_IMPORT\n", true);
            if (carried) {
                o.put(carried, carried_length, true);
            } else if (!copy_bytes(prog, o, -1, true)) {
                errorf(ERR, "could not read '%s': %s", program, std::strerror(errno));
                ok = false;
            }
        }
    }
    if (ok) {
        char trailer[100];
        o.put("\nend\n", false);
        bformat(trailer, sizeof trailer, "rem %08lld\n", o.counted);
        o.put(trailer, false);
        bformat(trailer, sizeof trailer, "rem %s\n", bind_cookie);
        o.put(trailer, false);
    }
    std::fclose(interp);
    if (prog)
        std::fclose(prog);

    if (ok) {
        // Executable like the interpreter it copies, for whoever may run that.
        struct stat ist;
        mode_t mode = 0755;
        if (stat(self_executable(), &ist) == 0)
            mode = (ist.st_mode & 0777) | S_IRUSR | S_IWUSR | S_IXUSR;
        if (std::fflush(out) != 0 || std::ferror(out) || o.failed || fchmod(fileno(out), mode) != 0) {
            errorf(ERR, "could not write '%s': %s", path, std::strerror(errno ? errno : EIO));
            ok = false;
        }
    }
    if (std::fclose(out) != 0 && ok) {
        errorf(ERR, "could not write '%s': %s", path, std::strerror(errno));
        ok = false;
    }
    if (ok && std::rename(temp.c_str(), target.c_str()) != 0) {
        errorf(ERR, "could not open '%s' for writing: %s", path, std::strerror(errno));
        ok = false;
    }
    if (!ok)
        unlink(temp.c_str());
    return ok;
}

// BIND pops the file name; a failure has been reported and stops the program.
static void bind_command(command *)
{
    stack_entry *s = pop(STK_STRING);
    mybind(s->pointer ? static_cast<const char *>(s->pointer) : "");
}

// ---------------------------------------------------------------------------
// Documentation

command *docuhead = nullptr;
int docucount = 0;
static command *docutail = nullptr;

command *create_docu(const char *text)
{
    // Libraries keep their documentation to themselves.
    if (inlib)
        return nullptr;
    command *cmd = add_command(DOCU, nullptr);
    cmd->pointer = my_strdup(text ? text : "");
    if (docuhead && docutail)
        docutail->nextlink = cmd;
    else
        docuhead = cmd;
    docutail = cmd;
    docucount++;
    return cmd;
}

// docu$(): element 0 empty, then the main program's documentation lines in order.
void create_docu_array()
{
    symbol *sym = get_sym("main.docu$", SYM_ARRAY, CREATE_GLOBAL);
    if (!sym)
        return;
    int bounds[1] = {docucount + 1};
    array *a = new_array('s', 1, bounds);
    if (!a)
        return;
    std::size_t i = 1;
    for (command *cmd = docuhead; cmd && i <= static_cast<std::size_t>(docucount); cmd = cmd->nextlink)
        set_string_element(a, i++, my_strdup(cmd->pointer ? static_cast<const char *>(cmd->pointer) : ""));
    free_array(static_cast<array *>(sym->pointer));
    sym->pointer = a;
}

static void wait_for_return()
{
    std::fflush(stdout);
    int c;
    while ((c = std::getchar()) != EOF && c != '\n') {
    }
}

void print_documentation()
{
    int printed = 0;
    for (command *cmd = cmdroot; cmd && cmd != cmdhead; cmd = cmd->next) {
        bool docu = cmd->type == DOCU;
        current = cmd; // traces name the line of the command passed
        if (debugging())
            std_diag(docu ? "executing" : "skipping", cmd->type, cmd->name);
        if (!docu)
            continue;
        std::printf("%s\n", cmd->pointer ? static_cast<const char *>(cmd->pointer) : "");
        printed++;
        if (hold_docu && printed % 24 == 0) {
            std::fputs("---Press RETURN to continue ", stdout);
            wait_for_return();
        }
    }
    if (!printed)
        std::fputs("---No embbeded documentation\n", stdout);
    if (hold_docu) {
        std::fputs("---End of embbedded documentation, press RETURN ", stdout);
        wait_for_return();
    }
    std::fflush(stdout);
}

// ---------------------------------------------------------------------------
// The application signature

static const char default_signature[] = "application/x-vnd.kob-app";
static char signature[1100] = "application/x-vnd.kob-app";

const char *read_signature(int argc, char **argv)
{
    bformat(signature, sizeof signature, "%s", default_signature);
    int i = 1;
    while (i < argc && argv[i] && argv[i][0] == '-')
        i++;
    if (i >= argc || !argv[i])
        return signature;
    std::FILE *f = std::fopen(argv[i], "rb");
    if (!f)
        return signature;
    char text[1025];
    std::size_t n = std::fread(text, 1, 1024, f);
    std::fclose(f);
    text[n] = '\0'; // the text also ends at the first NUL inside it

    static const char key[] = "MIMETYPE";
    const char *found = nullptr;
    for (const char *p = text; *p && !found; p++) {
        std::size_t k = 0;
        while (key[k] && p[k] && std::toupper(static_cast<unsigned char>(p[k])) == key[k])
            k++;
        if (!key[k])
            found = p;
    }
    if (!found)
        return signature;
    const char *open = std::strchr(found, '"');
    const char *close = open ? std::strchr(open + 1, '"') : nullptr;
    if (!close)
        return signature;
    bformat(signature, sizeof signature, "%.*s", static_cast<int>(close - open - 1), open + 1);
    return signature;
}

const char *app_signature() { return signature; }

void register_bind_handlers() { set_handler(BIND, bind_command); }

} // namespace kob
