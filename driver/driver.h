// The driver: start-up, options and shutdown of the interpreter thread.
#pragma once

namespace kob {

extern char *interpreter_path;
extern bool is_bound;
extern char *main_file_name;
extern char *progname;
extern char **kobargv;
extern int kobargc;
extern char *explicit_commands; // the text given with -execute
extern char *to_bind;
extern char *library_path;
extern const char *library_default;
extern bool enterkeyflag;
extern bool print_docu, hold_docu;
extern char *appdirectory;

void mmain(int argc, char **argv);
[[noreturn]] void end_it();
void initialize();
char *find_interpreter(const char *name);
void dump_sub(int mode);

// Hooks that later parts of the system fill in; each defaults to doing nothing.
extern int (*open_window_count)();       // windows still open
extern bool (*terminal_initialised)();   // the terminal screen is in use

} // namespace kob
