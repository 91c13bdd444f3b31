// Libraries: the record of every program and library file, the import of a
// library while the program is read, and the qualification of names with the
// short name of the library they are written in ("main" for the program).
#include "frontend/library.h"

#include <cstring>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "core/command.h"
#include "core/diag.h"
#include "core/host.h"
#include "frontend/emit.h"
#include "frontend/lexer.h"
#include "frontend/parse_state.h"

namespace kob {

static libfile *first_record = nullptr, *last_record = nullptr;
// Every record ever made: records live as long as the commands that point to them.
static auto *all_records = new std::vector<libfile *>;

static bool blank_like(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

static libfile *find_record(const char *path)
{
    for (libfile *r = first_record; r; r = r->next)
        if (std::strcmp(r->path, path) == 0)
            return r;
    return nullptr;
}

static libfile *make_record(const char *path, const char *short_name)
{
    auto *r = new libfile;
    all_records->push_back(r);
    r->path = my_strdup(path);
    r->path_length = static_cast<int>(std::strlen(path));
    if (short_name) {
        r->short_name = my_strdup(short_name);
    } else {
        // The file name without directories, cut before its first dot.
        const char *base = path;
        for (const char *p = path; *p; p++)
            if (*p == '/' || *p == '\\')
                base = p + 1;
        r->short_name = my_strndup(base, std::strcspn(base, "."));
    }
    r->short_name_length = static_cast<int>(std::strlen(r->short_name));
    r->saved_line = 1;
    if (last_record)
        last_record->next = r;
    else
        first_record = r;
    last_record = r;
    return r;
}

libfile *new_file(const char *path, const char *short_name)
{
    if (libfile *r = find_record(path))
        return is_bound ? r : nullptr;
    return make_record(path, short_name);
}

void open_main(FILE *stream, const char *text, const char *name)
{
    // A fresh list of records: the main program is the first one.
    first_record = last_record = nullptr;
    libfile *lib = make_record(name ? name : "", "main");
    for (auto &entry : libfile_stack)
        entry = nullptr;
    libfile_stack[0] = lib;
    libfile_chain[0] = lib;
    libfile_chain_length = 1;
    currlib = lib;
    include_stack_ptr = 0;
    inlib = false;
    end_of_import = false;
    flex_line = 0;
    yylineno = 1;
    lexer_begin(stream, text);
}

void open_string(const char *text)
{
    // Text compiled while the program runs: a parse of its own at level 0.
    include_stack_ptr = 0;
    inlib = false;
    lexer_begin(nullptr, text ? text : "");
}

// Whether path names something that can be read as a library (not a directory).
static FILE *open_readable(const std::string &path)
{
    FILE *f = std::fopen(path.c_str(), "r");
    if (!f)
        return nullptr;
    struct stat st;
    if (fstat(fileno(f), &st) == 0 && S_ISDIR(st.st_mode)) {
        std::fclose(f);
        return nullptr;
    }
    return f;
}

static bool quote_or_blank(char c) { return c == ' ' || c == '"' || c == '\'' || c == '`'; }

FILE *open_library(const char *text, char **path)
{
    const char *p = text;
    while (*p && quote_or_blank(*p))
        p++;
    std::size_t n = 0;
    while (p[n] && !quote_or_blank(p[n]) && n < 200)
        n++;
    std::string name(p, n);

    if (name.find('.') != std::string::npos) {
        errorf(ERR, "library name '%s' contains '.'", name.c_str());
        return nullptr;
    }
    if (name == "main" && !is_bound) {
        error(ERR, "invalid library name 'main'");
        return nullptr;
    }

    std::string candidate = name;
    if (candidate.find('.') == std::string::npos)
        candidate += ".kob";
    FILE *f = open_readable(candidate);
    if (!f) {
        const char *dir = library_path ? library_path : (library_default ? library_default : ".");
        candidate = dir;
        if (candidate.empty() || (candidate.back() != '/' && candidate.back() != '\\'))
            candidate += '/';
        candidate += name;
        bool as_written = candidate.find('.') != std::string::npos;
        if (!as_written)
            candidate += ".kob";
        f = open_readable(candidate);
        // A directory whose path holds a dot (as ~/.local does) is searched for
        // the bare name first, then for the name with its extension (the name
        // itself never holds a dot here).
        if (!f && as_written) {
            candidate += ".kob";
            f = open_readable(candidate);
        }
    }
    if (!f) {
        errorf(ERR, "couldn't open library '%s'", candidate.c_str());
        return nullptr;
    }
    if (path)
        *path = my_strdup(candidate.c_str());
    return f;
}

// The files the libraries of a bound program were read from, by short name.
static auto *inline_library_files = new std::vector<std::pair<std::string, std::string>>;

void name_inline_library(const char *short_name, const char *path)
{
    inline_library_files->emplace_back(short_name, path);
}

static libfile *find_inline_record(const char *name)
{
    for (int i = 1; i < libfile_chain_length; i++)
        if (std::strcmp(libfile_chain[i]->short_name, name) == 0)
            return libfile_chain[i];
    return nullptr;
}

static const char *inline_library_file(const char *name)
{
    for (const auto &[short_name, path] : *inline_library_files)
        if (short_name == name)
            return path.c_str();
    return name;
}

// Bound, the libraries' texts follow inline, each after an "import NAME" line
// of the binder, a library's own imports before it. They are read one after
// the other, not nested: an import switches to its library; one whose text came
// before (a library's own import of it) changes nothing; "main" goes back to
// the program's own record. A library's first line is the one after its
// import line, so that its lines count as in its own file.
static bool import_inline(const char *name)
{
    libfile *record = std::strcmp(name, "main") == 0 ? libfile_chain[0] : find_inline_record(name);
    if (record && record != libfile_chain[0] && record != currlib)
        return true; // its text came earlier; the import does nothing
    if (!record) {
        if (libfile_chain_length >= max_libraries) {
            errorf(ERR, "Cannot import more than %d libraries", max_libraries);
            return false;
        }
        record = make_record(inline_library_file(name), name);
        record->saved_line = 0;
        libfile_chain[libfile_chain_length++] = record;
    }
    include_stack_ptr = record == libfile_chain[0] ? 0 : 1;
    libfile_stack[include_stack_ptr] = record;
    return true;
}

bool import_lib(const char *text)
{
    const char *name = text;
    while (blank_like(*name))
        name++;
    // The line is kept even for an import that does nothing, since the parser
    // goes back to it after every import line.
    if (currlib)
        currlib->saved_line = yylineno;
    if (std::strcmp(name, "__END_OF_IMPORT") == 0) {
        // Bound, the program's own text begins on the line after this one.
        if (is_bound && !end_of_import && currlib)
            currlib->saved_line = 0;
        end_of_import = true;
    }
    if (end_of_import)
        return true;

    if (is_bound)
        return import_inline(name);
    int level = include_stack_ptr + 1;
    if (level >= max_include_depth) {
        errorf(ERR, "Could not import '%s': nested too deep", name);
        return false;
    }

    FILE *file = nullptr;
    char *path = nullptr;
    if (!is_bound) {
        file = open_library(name, &path);
        if (!file)
            return false;
    } else {
        // Bound, the library's text follows inline in the program.
        path = my_strdup(name);
    }

    // The checks come before anything changes, so that a failed import leaves
    // no trace in the records, the chain or the lexer's input.
    libfile *record = find_record(path);
    if (record && !is_bound) {
        errorf(ERR, "library '%s' has already been imported", path);
        std::fclose(file);
        my_free(path);
        return false;
    }
    if (libfile_chain_length >= max_libraries) {
        errorf(ERR, "Cannot import more than %d libraries", max_libraries);
        if (file)
            std::fclose(file);
        my_free(path);
        return false;
    }
    if (!record)
        record = make_record(path, nullptr);

    include_stack_ptr = level;
    libfile_stack[level] = record;
    libfile_chain[libfile_chain_length++] = record;
    if (!is_bound) {
        lexer_push_file(file, level);
        errorf(NOTE, "importing from file '%s'", path);
    }
    my_free(path);
    return true;
}

void switchlib()
{
    if (include_stack_ptr < 0)
        return;
    libfile *next = libfile_stack[include_stack_ptr];
    if (!next)
        return;
    if (infolevel >= DEBUG)
        errorf(DEBUG, "switching from '%s' to '%s'", currlib ? currlib->short_name : "",
               next->short_name);
    currlib = next;
    yylineno = next->saved_line;
    inlib = include_stack_ptr > 0;
}

char *dotify(const char *name, bool with_function)
{
    static std::string result;
    // The text is built in place; a name that is the last result itself is copied first.
    std::string copy;
    if (name >= result.data() && name <= result.data() + result.size()) {
        copy = name;
        name = copy.c_str();
    }
    if (std::strchr(name, '.')) {
        result.assign(name);
    } else {
        result.assign(currlib ? currlib->short_name : "main");
        result += '.';
        result += name;
    }
    if (with_function && !std::strchr(name, '@') && current_function) {
        result += '@';
        result += current_function;
    }
    return result.data();
}

void create_sublink(const char *name)
{
    if (!inlib)
        return;
    const char *dot = std::strchr(name, '.');
    std::string link = "main";
    if (dot) {
        link += dot;
    } else {
        link += '.';
        link += name;
    }
    if (search_label(link.c_str(), 1 | 2 | 4)) {
        errorf(ERR, "duplicate subroutine '%s'", strip(link.c_str()));
        return;
    }
    command *cmd = add_command(cSUBLINK, link.c_str());
    append_label(cmd);
}

} // namespace kob
