// Writing a bound file (-bind and BIND), the program's embedded documentation
// (DOCU lines, the -docu listing, docu$) and the MIME signature of a program file.
#include "driver/bind.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <zlib.h>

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

struct file_closer {
    void operator()(std::FILE *f) const { std::fclose(f); }
};
// A stream closed when it goes out of scope, on every way out.
using file_handle = std::unique_ptr<std::FILE, file_closer>;

// Counts what goes into the output and remembers the first write failure.
struct bound_output {
    std::FILE *file = nullptr;
    long long counted = 0; // bytes of the libraries, import lines and program text
    uLong crc = 0;         // CRC-32 of those bytes
    bool failed = false;

    void put(const char *data, std::size_t n, bool count)
    {
        if (n && std::fwrite(data, 1, n, file) != n)
            failed = true;
        if (count) {
            counted += static_cast<long long>(n);
            crc = crc32(crc, reinterpret_cast<const Bytef *>(data), static_cast<uInt>(n));
        }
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

// The bound file while it is written: a fresh file beside the target, removed
// when it goes out of scope unless it has been put in place.
class temporary_output {
public:
    explicit temporary_output(const std::string &target)
        : target_(target), name_(directory_of(target) + "/." + base_of(target) + ".XXXXXX")
    {
        int fd = mkstemp(name_.data());
        if (fd < 0) {
            name_.clear();
            return;
        }
        file_.reset(fdopen(fd, "wb"));
        if (!file_) {
            int reason = errno;
            close(fd);
            errno = reason;
        }
    }
    ~temporary_output()
    {
        file_.reset();
        if (!name_.empty())
            unlink(name_.c_str());
    }
    temporary_output(const temporary_output &) = delete;
    temporary_output &operator=(const temporary_output &) = delete;

    std::FILE *file() const { return file_.get(); }
    // False when what was written did not all reach the file.
    bool close_file() { return std::fclose(file_.release()) == 0; }
    bool put_in_place()
    {
        if (std::rename(name_.c_str(), target_.c_str()) != 0)
            return false;
        name_.clear();
        return true;
    }

private:
    std::string target_;
    std::string name_;
    file_handle file_;
};

// The file that path would overwrite and must not (the interpreter, the
// program or one of its libraries), or null. Names may differ and still reach
// the same file ("./prog.kob", a link, an absolute path): the files
// themselves are compared.
const char *protected_file(const char *path, const char *interpreter, const char *program)
{
    struct stat target_st;
    bool target_exists = stat(path, &target_st) == 0;
    if (same_file(path, target_st, target_exists, interpreter) ||
        same_file(path, target_st, target_exists, self_executable()))
        return interpreter;
    if (is_bound)
        return nullptr;
    if (!explicit_commands && same_file(path, target_st, target_exists, program))
        return program;
    for (int i = 1; i < libfile_chain_length; i++)
        if (libfile_chain[i] && same_file(path, target_st, target_exists, libfile_chain[i]->path))
            return libfile_chain[i]->path;
    return nullptr;
}

// The file a bind replaces: the target, or the file a link there names, so
// that the link stays.
std::string replaced_file(const char *path)
{
    struct stat lst;
    if (lstat(path, &lst) == 0 && S_ISLNK(lst.st_mode)) {
        if (char *real = realpath(path, nullptr)) {
            std::string target = real;
            std::free(real);
            return target;
        }
    }
    return path;
}

// The libraries in the order they read back one after the other, each header
// line before its text: last imported first, so that a library's own imports
// come before it. False after a reported failure.
bool write_libraries(bound_output &o)
{
    for (int i = libfile_chain_length - 1; i >= 1; i--) {
        libfile *lib = libfile_chain[i];
        if (!lib)
            continue;
        file_handle text(std::fopen(lib->path, "rb"));
        if (!text) {
            errorf(ERR, "could not open '%s' for reading: %s", lib->path, std::strerror(errno));
            return false;
        }
        char header[400];
        bformat(header, sizeof header, "\nimport %.300s\n", lib->short_name);
        o.put(header, true);
        if (!copy_bytes(text.get(), o, -1, true)) {
            errorf(ERR, "could not read '%s': %s", lib->path, std::strerror(errno));
            return false;
        }
    }
    return true;
}

// The files the text is read from, named as the unbound program names them:
// the program, then the libraries in import order.
std::vector<source_file> source_files(const char *program)
{
    if (is_bound) {
        const source_list *carried = bound_sources();
        return carried ? carried->files : std::vector<source_file>{};
    }
    std::vector<source_file> files{{"main", program}};
    for (int i = 1; i < libfile_chain_length; i++)
        if (libfile_chain[i])
            files.push_back({libfile_chain[i]->short_name, libfile_chain[i]->path});
    return files;
}

void write_trailer(bound_output &o)
{
    char trailer[100];
    o.put("\nend\n", false);
    bformat(trailer, sizeof trailer, "rem %08lld\n", o.counted);
    o.put(trailer, false);
    bformat(trailer, sizeof trailer, "rem %s\n", bind_cookie);
    o.put(trailer, false);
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
    if (const char *equal_to = protected_file(path, interpreter, program)) {
        errorf(ERR, "will not overwrite '%s' with '%s'", path, equal_to);
        return false;
    }

    file_handle interp(std::fopen(self_executable(), "rb"));
    if (!interp) {
        errorf(ERR, "could not open '%s' for reading: %s", interpreter, std::strerror(errno));
        return false;
    }
    // A bound interpreter copies only itself, not the program it carries.
    long long interp_length = -1;
    trailer_info own;
    if (read_trailer(interp.get(), own) == TRAILER_VALID) {
        const source_list *carried = bound_sources();
        interp_length = carried ? carried->start : own.payload_start;
    }
    std::rewind(interp.get());

    // A bound program writes the text it carries, with its libraries inline;
    // -execute writes the text given; otherwise the program file.
    const char *carried = nullptr;
    std::size_t carried_length = 0;
    file_handle prog;
    if (is_bound) {
        if (!embedded_program(&carried, &carried_length)) {
            carried = "";
            carried_length = 0;
        }
    } else if (explicit_commands) {
        carried = explicit_commands;
        carried_length = std::strlen(explicit_commands);
    } else {
        prog.reset(std::fopen(program, "rb"));
        if (!prog) {
            errorf(ERR, "could not open '%s' for reading: %s", program, std::strerror(errno));
            return false;
        }
    }

    struct stat target_st;
    if (stat(path, &target_st) == 0 && S_ISDIR(target_st.st_mode)) {
        errorf(ERR, "could not open '%s' for writing: %s", path, std::strerror(EISDIR));
        return false;
    }
    temporary_output out(replaced_file(path));
    if (!out.file()) {
        errorf(ERR, "could not open '%s' for writing: %s", path, std::strerror(errno));
        return false;
    }
    errorf(DEBUG, "binding %s and %s into %s", interpreter, program, path);

    bound_output o;
    o.file = out.file();
    if (!copy_bytes(interp.get(), o, interp_length, false)) {
        errorf(ERR, "could not read '%s': %s", interpreter, std::strerror(errno));
        return false;
    }
    // The list of files comes before the text and holds the text's CRC, so it
    // is written again once the text is complete.
    std::vector<source_file> files = source_files(program);
    long list_start = std::ftell(out.file());
    if (!files.empty()) {
        std::string list = source_list_text(files, 0);
        o.put(list.data(), list.size(), false);
    }
    if (is_bound) {
        // The carried text already holds its libraries and import lines.
        o.put(carried, carried_length, true);
    } else {
        if (!write_libraries(o))
            return false;
        o.put("\nimport main\n", true);
        o.put("\nimport __END_OF_IMPORT\n", true);
        if (carried) {
            o.put(carried, carried_length, true);
        } else if (!copy_bytes(prog.get(), o, -1, true)) {
            errorf(ERR, "could not read '%s': %s", program, std::strerror(errno));
            return false;
        }
    }
    write_trailer(o);
    if (!files.empty()) {
        std::string list = source_list_text(files, o.crc);
        if (std::fseek(out.file(), list_start, SEEK_SET) != 0)
            o.failed = true;
        o.put(list.data(), list.size(), false);
    }

    // Executable like the interpreter it copies, for whoever may run that.
    struct stat ist;
    mode_t mode = 0755;
    if (stat(self_executable(), &ist) == 0)
        mode = (ist.st_mode & 0777) | S_IRUSR | S_IWUSR | S_IXUSR;
    if (std::fflush(out.file()) != 0 || std::ferror(out.file()) || o.failed ||
        fchmod(fileno(out.file()), mode) != 0) {
        errorf(ERR, "could not write '%s': %s", path, std::strerror(errno ? errno : EIO));
        return false;
    }
    if (!out.close_file()) {
        errorf(ERR, "could not write '%s': %s", path, std::strerror(errno));
        return false;
    }
    if (!out.put_in_place()) {
        errorf(ERR, "could not open '%s' for writing: %s", path, std::strerror(errno));
        return false;
    }
    return true;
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
    file_handle f(std::fopen(argv[i], "rb"));
    if (!f)
        return signature;
    char text[1025];
    std::size_t n = std::fread(text, 1, 1024, f.get());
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
