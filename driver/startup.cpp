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
#include "driver/paths.h"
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

// Whether word (one leading dash already dropped, or not) begins `option` with
// at least `minimum` characters.
bool equal(const char *word, const char *option, int minimum)
{
    if (word[0] == '-' && word[1] == '-')
        word++;
    size_t n = std::strlen(word);
    if (static_cast<int>(n) < minimum)
        return false;
    return std::strncmp(word, option, n) == 0;
}

static bool leading_part(const char *text, const char *word, size_t minimum)
{
    size_t n = std::strlen(text);
    return n >= minimum && std::strncmp(text, word, n) == 0;
}

static void do_help(const char *option)
{
    const char *o = option;
    if (o[0] == '-' && o[1] == '-')
        o++;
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

static void parse_arguments(int argc, char **argv)
{
    // The first argument may hold several options, as a script's first line passes them.
    std::vector<std::string> words;
    if (argc > 1) {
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
        for (int i = 2; i < argc; i++)
            words.emplace_back(argv[i]);
    }

    bool all_to_program = false;
    bool docu_seen = false;
    size_t n = words.size();
    for (size_t i = 0; i < n; i++) {
        const char *w = words[i].c_str();
        if (is_bound || all_to_program) {
            program_args.push_back(my_strdup(w));
            continue;
        }
        bool is_option = w[0] == '-' && !docu_seen;
        if (is_option) {
            const char *next = i + 1 < n ? words[i + 1].c_str() : nullptr;
            const char *bare = (w[1] == '-') ? w + 1 : w;
            // Every word that begins with "-h" asks for help, "-help-usage" included.
            if (std::strncmp(bare, "-h", 2) == 0 || equal(w, "-?", 2) || equal(w, "-version", 2) ||
                equal(w, "-licence", 4) || equal(w, "-license", 4)) {
                do_help(w);
                end_it();
            } else if (equal(w, "-check", 2)) {
                check_compat = true;
            } else if (std::strcmp(w, "--") == 0) {
                all_to_program = true;
            } else if (equal(w, "-enter", 2)) {
                enterkeyflag = true;
            } else if (equal(w, "-infolevel", 2)) {
                if (!next) {
                    error(ERR, "no infolevel specified (type 'kob -help' for help)");
                    end_it();
                }
                i++;
                // The word is compared over its own length: an empty one selects debug.
                if (leading_part(next, "debug", 0))
                    infolevel = DEBUG;
                else if (leading_part(next, "note", 0))
                    infolevel = NOTE;
                else if (leading_part(next, "warning", 0))
                    infolevel = WARNING;
                else if (leading_part(next, "error", 0))
                    infolevel = ERR;
                else if (leading_part(next, "fatal", 0))
                    infolevel = FATAL;
                else if (leading_part(next, "bison", 0)) {
                    infolevel = DEBUG;
                    parser_trace = true;
                } else {
                    errorf(ERR, "there's no infolevel '%s' (type 'kob -help' for help)", next);
                    end_it();
                }
            } else if (equal(w, "-bind", 3)) {
                if (!next) {
                    error(ERR, "name of bound program to be written is missing");
                    end_it();
                }
                to_bind = my_strdup(next);
                i++;
            } else if (equal(w, "-execute", 2)) {
                if (!next) {
                    error(ERR, "no commands specified (-h for help)");
                    end_it();
                }
                explicit_commands = my_strdup(next);
                i++;
            } else if (equal(w, "-librarypath", 4)) {
                if (!next) {
                    error(ERR, "no library path specified (-h for help)");
                    end_it();
                }
                library_path = my_strdup(next);
                i++;
            } else if (std::strcmp(w, "-doc") == 0 || std::strcmp(w, "-docu") == 0) {
                if (!next) {
                    error(ERR, "no filename specified (-h for help)");
                    end_it();
                }
                print_docu = true;
                docu_seen = true;
            } else if (std::strncmp(w, "-doc_", 5) == 0 || std::strncmp(w, "-docu_", 6) == 0) {
                print_docu = hold_docu = true;
                docu_seen = true;
                const char *name = std::strchr(w, '_') + 1;
                if (!program_file && !explicit_commands)
                    open_program_file(name);
                else
                    program_args.push_back(my_strdup(name));
            } else {
                errorf(ERR, "unknown or ambigous option '%s' (type 'kob -help' for help)", w);
                end_it();
            }
            continue;
        }
        if (!program_file && !explicit_commands)
            open_program_file(w);
        else
            program_args.push_back(my_strdup(w));
    }

    interactive = false;
    FILE *input = nullptr;
    const char *text = nullptr;
    if (is_bound) {
        main_file_name = my_strdup(interpreter_path);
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
        if (mybind(to_bind))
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
