// The interpreter thread's main routine: options, parse, run and shutdown.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <pthread.h>
#include <sys/stat.h>
#include <string>
#include <vector>

#include "driver/app.h"
#include "driver/bind.h"
#include "core/command.h"
#include "core/diag.h"
#include "driver/driver.h"
#include "frontend/lexer.h"
#include "gui/ki.h"
#include "frontend/library.h"
#include "frontend/parser.h"
#include "io/streams.h"
#include "core/places.h"
#include "core/stack.h"
#include "runtime/symbols.h"

namespace kob {

bool interactive = false;
bool check_compat = false;


static FILE *program_file;
static time_t compilation_start, compilation_end, execution_end;
static std::vector<char *> program_args;

static const char banner[] =
    "\n"
    "This is kob, version 1.0, a BASIC interpreter with graphical user interface,\n"
    "running on Linux with Qt.\n"
    "\n";

static void print_banner(FILE *out) { std::fputs(banner, out); }

static void usage()
{
    std::fprintf(stderr,
                 "\n"
                 "Usage:        kob [OPTIONS] [FILENAME [ARGUMENTS]]\n"
                 "\n"
                 "FILENAME  : file, which contains the kob program; omit it to type\n"
                 "            in your program on the fly (terminated by a double newline)\n"
                 "ARGUMENTS : strings, that are available from within the kob program\n"
                 "\n"
                 "available OPTIONS:\n"
                 "   -help               : print help message and other help options\n"
                 "   -version            : show version of kob\n"
                 "   -infolevel [dnwefb] : set infolevel to debug,note,warning,error or fatal\n"
                 "   -execute COMMANDS   : execute kob COMMANDS right away\n"
                 "   -bind BOUND         : bind interpreter with FILENAME into BOUND\n"
                 "   -docu NAME          : print embedded docu of program or library\n"
                 "   -check              : check for possible compatibility problems\n"
                 "   --                  : pass any subsequent words as arguments to kob\n"
                 "   -librarypath PATH   : directory to search libraries not found in\n"
                 "                         current dir (default %s)\n"
                 "   -enter              : waits for the user to press the return key after\n"
                 "                         the program finished\n"
                 "\n",
                 library_default);
}

static void licence()
{
    std::fputs("\n"
               "kob is free software: you may copy, change and pass it on, with or without\n"
               "changes, as long as this notice stays with it. It comes with no warranty of\n"
               "any kind.\n"
               "\n",
               stderr);
}

// An option may be written with a doubled leading dash ("--help"): one goes.
static const char *drop_doubled_dash(const char *word)
{
    return word[0] == '-' && word[1] == '-' ? word + 1 : word;
}

// Whether text is a leading part of word, at least `minimum` characters long.
static bool leading_part(const char *text, const char *word, size_t minimum)
{
    size_t n = std::strlen(text);
    return n >= minimum && std::strncmp(text, word, n) == 0;
}

// Whether word, after dropping one of two leading dashes, is a leading part of
// option, at least `minimum` characters long.
static bool equal(const char *word, const char *option, int minimum)
{
    return leading_part(drop_doubled_dash(word), option, static_cast<size_t>(minimum));
}

static void do_help(const char *option)
{
    const char *o = drop_doubled_dash(option);
    const char *second = std::strchr(o + 1, '-');
    if (second) {
        if (leading_part(second, "-license", 2) || leading_part(second, "-licence", 2))
            licence();
        else if (leading_part(second, "-usage", 2))
            usage();
        else
            errorf(ERR, "unknown or ambigous option '%s' (type 'kob -help' for help)", option);
        return;
    }
    if (leading_part(o, "-version", 2)) {
        std::fputs("kob 1.0, built on i586-pc-beos\n", stderr);
        std::fputs("This build runs on Linux (x86_64) with Qt 6.\n", stderr);
    } else if (leading_part(o, "-license", 4) || leading_part(o, "-licence", 4)) {
        licence();
    } else {
        print_banner(stderr);
        std::fputs("For more help try one of these options:\n"
                   "  -help-license : show license and conditions of copying\n"
                   "  -help-usage   : invoking quorlex and commandline options\n\n"
                   "Read the documentation for a description of the language.\n\n",
                   stderr);
    }
}

char *find_interpreter(const char *name)
{
    if (FILE *f = std::fopen(name, "r")) {
        std::fclose(f);
        return my_strdup(name);
    }
    const char *path = std::getenv("PATH");
    if (path && !std::strchr(name, '/')) {
        // Every directory of PATH is tried, the last one (not followed by a colon) too.
        std::string dirs = path;
        size_t start = 0;
        while (start <= dirs.size()) {
            size_t colon = dirs.find(':', start);
            std::string dir = dirs.substr(start, colon == std::string::npos ? std::string::npos
                                                                           : colon - start);
            if (!dir.empty()) {
                std::string candidate = dir;
                if (candidate.back() != '/')
                    candidate += '/';
                candidate += name;
                if (FILE *f = std::fopen(candidate.c_str(), "r")) {
                    std::fclose(f);
                    return my_strdup(candidate.c_str());
                }
            }
            if (colon == std::string::npos)
                break;
            start = colon + 1;
        }
    }
    return my_strdup(name);
}

static void open_program_file(const char *name)
{
    program_file = std::fopen(name, "r");
    // A directory opens, but cannot be read: refuse it here, with its name.
    struct stat st;
    if (program_file && fstat(fileno(program_file), &st) == 0 && S_ISDIR(st.st_mode)) {
        std::fclose(program_file);
        program_file = nullptr;
        errno = EISDIR;
    }
    if (!program_file) {
        errorf(ERR, "could not open '%s': %s", name, std::strerror(errno));
        endreason = END_ERROR;
        exitcode = 1;
        end_it();
    }
    main_file_name = my_strdup(name);
    const char *slash = std::strrchr(name, '/');
    const char *back = std::strrchr(name, '\\');
    if (back > slash)
        slash = back;
    progname = my_strdup(slash ? slash + 1 : name);
}

// A program word names the program file while none is known and no -execute
// was given; after that it is one of the program's arguments.
static void program_word(const char *word)
{
    if (!program_file && !explicit_commands)
        open_program_file(word);
    else
        program_args.push_back(my_strdup(word));
}

namespace {

// What the words read so far have decided about the words still to come.
struct word_state {
    bool all_to_program = false; // after "--"
    bool docu_seen = false;      // after a documentation option every word is a program word
};

// How a word selects an option. One of two leading dashes may be dropped
// before an abbreviated or first-letters match, never before the others.
enum class match {
    abbreviated,   // a leading part of the name, at least `minimum` characters long
    first_letters, // begins with the first `minimum` characters of the name
    exact,         // the name itself
    leading,       // begins with the name; the rest of the word is the value
};

// Where an option's value comes from.
enum class value { none, next_word, rest_of_word };

struct option {
    const char *names[2]; // the second a spelling of its own, where there is one
    match how;
    int minimum;          // characters of an abbreviated or first-letters match
    value takes;
    void (*apply)(word_state &, const char *word, const char *value);
    const char *missing = nullptr; // the error when the next word is missing
};

struct level_word {
    const char *name;
    int level;
    bool parser_trace;
};

// A level word may be shortened to any leading part, down to nothing: the
// first that it begins wins, so an empty word selects debug.
const level_word level_words[] = {
    {"debug", DEBUG, false}, {"note", NOTE, false},   {"warning", WARNING, false},
    {"error", ERR, false},   {"fatal", FATAL, false}, {"bison", DEBUG, true},
};

void set_infolevel(word_state &, const char *, const char *word)
{
    for (const level_word &l : level_words) {
        if (leading_part(word, l.name, 0)) {
            infolevel = l.level;
            if (l.parser_trace)
                parser_trace = true;
            return;
        }
    }
    errorf(ERR, "there's no infolevel '%s' (type 'kob -help' for help)", word);
    end_it();
}

void show_help(word_state &, const char *word, const char *)
{
    do_help(word);
    end_it();
}

void set_check(word_state &, const char *, const char *) { check_compat = true; }
void pass_the_rest(word_state &state, const char *, const char *) { state.all_to_program = true; }
void set_enter(word_state &, const char *, const char *) { enterkeyflag = true; }
void set_bind(word_state &, const char *, const char *file) { to_bind = my_strdup(file); }
void set_execute(word_state &, const char *, const char *text)
{
    explicit_commands = my_strdup(text);
}
void set_library_path(word_state &, const char *, const char *dir)
{
    library_path = my_strdup(dir);
}

void docu(word_state &state, const char *, const char *file)
{
    print_docu = true;
    state.docu_seen = true;
    program_word(file);
}

// The file name in the same word: the listing then waits every 24 lines.
void docu_held(word_state &state, const char *word, const char *file)
{
    hold_docu = true;
    docu(state, word, file);
}

// Tried in this order; the first row that matches is taken (so "-e" is
// -enter, and -execute needs "-ex").
const option options[] = {
    // names                   match                min value                sets
    {{"-help"},                match::first_letters, 2, value::none,         show_help},
    {{"-?"},                   match::abbreviated,   2, value::none,         show_help},
    {{"-version"},             match::abbreviated,   2, value::none,         show_help},
    {{"-licence", "-license"}, match::abbreviated,   4, value::none,         show_help},
    {{"-check"},               match::abbreviated,   2, value::none,         set_check},
    {{"--"},                   match::exact,         0, value::none,         pass_the_rest},
    {{"-enter"},               match::abbreviated,   2, value::none,         set_enter},
    {{"-infolevel"},           match::abbreviated,   2, value::next_word,    set_infolevel,
     "no infolevel specified (type 'kob -help' for help)"},
    {{"-bind"},                match::abbreviated,   3, value::next_word,    set_bind,
     "name of bound program to be written is missing"},
    {{"-execute"},             match::abbreviated,   2, value::next_word,    set_execute,
     "no commands specified (-h for help)"},
    {{"-librarypath"},         match::abbreviated,   4, value::next_word,    set_library_path,
     "no library path specified (-h for help)"},
    {{"-doc", "-docu"},        match::exact,         0, value::next_word,    docu,
     "no filename specified (-h for help)"},
    {{"-doc_", "-docu_"},      match::leading,       0, value::rest_of_word, docu_held},
};

// The length of the name of `o` that `word` selects, or 0 when it selects none.
std::size_t matched_name(const option &o, const char *word)
{
    for (const char *name : o.names) {
        if (!name)
            continue;
        std::size_t length = std::strlen(name);
        bool selected = false;
        switch (o.how) {
        case match::abbreviated: selected = equal(word, name, o.minimum); break;
        case match::first_letters:
            selected = std::strncmp(drop_doubled_dash(word), name,
                                    static_cast<std::size_t>(o.minimum)) == 0;
            break;
        case match::exact: selected = std::strcmp(word, name) == 0; break;
        case match::leading: selected = std::strncmp(word, name, length) == 0; break;
        }
        if (selected)
            return length;
    }
    return 0;
}

} // namespace

static void parse_arguments(int argc, char **argv)
{
    // A first argument of options may hold several, as a script's first line
    // passes them; one that names a file is taken whole, blanks and all.
    std::vector<std::string> words;
    if (argc > 1 && argv[1][0] != '-') {
        if (argv[1][0])
            words.emplace_back(argv[1]);
    } else if (argc > 1) {
        const char *p = argv[1];
        while (*p) {
            while (*p == ' ' || *p == '\t')
                p++;
            const char *start = p;
            while (*p && *p != ' ' && *p != '\t')
                p++;
            if (p > start)
                words.emplace_back(start, p);
        }
    }
    for (int i = 2; i < argc; i++)
        words.emplace_back(argv[i]);

    word_state state;
    for (std::size_t i = 0; i < words.size(); i++) {
        const char *w = words[i].c_str();
        if (is_bound || state.all_to_program) {
            program_args.push_back(my_strdup(w));
            continue;
        }
        if (w[0] != '-' || state.docu_seen) {
            program_word(w);
            continue;
        }
        const option *found = nullptr;
        std::size_t name_length = 0;
        for (const option &o : options) {
            if ((name_length = matched_name(o, w)) != 0) {
                found = &o;
                break;
            }
        }
        if (!found) {
            errorf(ERR, "unknown or ambigous option '%s' (type 'kob -help' for help)", w);
            end_it();
        }
        const char *v = nullptr;
        if (found->takes == value::rest_of_word) {
            v = w + name_length;
        } else if (found->takes == value::next_word) {
            if (i + 1 >= words.size()) {
                error(ERR, found->missing);
                end_it();
            }
            v = words[++i].c_str();
        }
        found->apply(state, w, v);
    }

    interactive = false;
    FILE *input = nullptr;
    const char *text = nullptr;
    if (is_bound) {
        main_file_name = my_strdup(bound_program_name());
    } else if (explicit_commands) {
        text = explicit_commands;
        main_file_name = my_strdup("command line");
    } else if (program_file) {
        input = program_file;
    } else {
        interactive = true;
        input = stdin;
        main_file_name = my_strdup("standard input");
    }
    if (!progname)
        progname = my_strdup("kob");
    kobargc = static_cast<int>(program_args.size());
    kobargv = static_cast<char **>(my_malloc(sizeof(char *) * (program_args.size() + 1)));
    for (size_t i = 0; i < program_args.size(); i++)
        kobargv[i] = program_args[i];
    kobargv[kobargc] = nullptr;
    open_main(input, text, main_file_name);
}

// Each layer puts its command handlers into the run loop's table.
void register_all_handlers()
{
    register_run_handlers();
    register_signal_handlers();
    register_stack_handlers();
    register_symbol_handlers();
    register_array_handlers();
    register_operator_handlers();
    register_jump_handlers();
    register_loop_handlers();
    register_data_handlers();
    register_builtin_handlers();
    register_string_handlers();
    register_system_handlers();
    register_compile_handlers();
    register_io_handlers();
    register_bind_handlers();
    register_gui_handlers();
}

void initialize()
{
    reset_diagnostics();
    init_symbols();
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    init_stack();
    init_commands();
    init_streams();
    register_all_handlers();
}

void mmain(int argc, char **argv)
{
    appdirectory = my_strdup(application_directory().c_str());
    errorstring[0] = '\0';
    errorcode = 0;
    program_state = STATE_STARTING;
    infolevel = WARNING;
    library_default = library_directory();

    interpreter_path = find_interpreter(argv[0]);
    is_bound = isbound();

    // The counters start before the options, so that option errors are counted too.
    reset_diagnostics();
    parse_arguments(argc, argv);

    if (!library_path || !*library_path)
        library_path = my_strdup(library_default);
    size_t len = std::strlen(library_path);
    if (len > 1 && (library_path[len - 1] == '/' || library_path[len - 1] == '\\'))
        library_path[len - 1] = '\0';

    compilation_start = std::time(nullptr);
    error(DEBUG, "this is kob 1.0");

    initialize();
    program_state = STATE_INITIALISED;
    error(NOTE, "calling parser/compiler");

    if (interactive) {
        print_banner(stdout);
        std::fputs("Enter your program and type RETURN twice when done.\n\n"
                   "Your program will execute immediately and CANNOT BE SAVED;\n"
                   "create your program with an EXTERNAL EDITOR, if you want to keep it.\n"
                   "See the documentation for more information.\n\n",
                   stdout);
        std::fflush(stdout);
    }

    program_state = STATE_COMPILING;
    bool gave_up = parse_program() != 0;
    if (gave_up && errorlevel > ERR)
        error(ERR, "Couldn't parse program");
    if (errorlevel > ERR)
        create_docu_array();

    add_command(END, nullptr);
    errorf(NOTE, "read %d line(s) and generated %d command(s)", yylineno, commandcount);
    compilation_end = std::time(nullptr);

    if (to_bind) {
        // Messages about the binding name no program line.
        program_state = STATE_FINISHED;
        // A program that did not compile is not bound: nothing is written.
        if (errorlevel > ERR && mybind(to_bind))
            errorf(INFO, "Successfully bound '%s' and '%s' into '%s'", interpreter_path,
                   main_file_name, to_bind);
        else
            errorf(ERR, "could not bind '%s' and '%s' into '%s'", interpreter_path, main_file_name,
                   to_bind);
        end_it();
    }

    if (errorlevel > ERR && !check_compat) {
        program_state = STATE_RUNNING;
        run_it();
    } else {
        program_state = STATE_FINISHED;
        if (check_compat)
            std::printf("Check for possible compatibility problems done\n"
                        "Program will not be executed, %d possible problem(s) reported\n",
                        warning_count);
        else
            error(ERR, "Program not executed");
    }

    program_state = STATE_FINISHED;
    errorf(NOTE, "%d debug(s), %d note(s), %d warning(s), %d error(s)", debug_count, note_count,
           warning_count, error_count);
    execution_end = std::time(nullptr);
    errorf(NOTE, "compilation time %g second(s), execution %g",
           static_cast<double>(compilation_end - compilation_start),
           static_cast<double>(execution_end - compilation_end));
    end_it();
}

void end_it()
{
    flush_streams();
    std::fflush(stdout);
    if (enterkeyflag) {
        std::fputs("---Press RETURN to continue ", stdout);
        std::fflush(stdout);
        std::getchar();
    }
    // A GUI error (status -1) stops the program at once, with no prompt.
    const bool gui_error = endreason == END_ERROR && exitcode == -1;
    if ((terminal_initialised() || open_window_count() != 0) && endreason != END_EXIT &&
        !gui_error) {
        std::fputs("---Program done, press RETURN---\n", stdout);
        std::fflush(stdout);
        int c;
        while ((c = std::getchar()) != EOF && c != '\n') {
        }
    }
    std::fflush(stdout);
    interpreter_finished();
    // Without a GUI the process ends right here: unwinding the thread would
    // first load the system's unwinder library, which costs a short program
    // a good part of its start-up time.
    if (!ki_started())
        std::exit(exitcode);
    request_quit(exitcode);
    // Unwinds the interpreter thread; the main thread returns the exit code.
    pthread_exit(nullptr);
}

} // namespace kob
