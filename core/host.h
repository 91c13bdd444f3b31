// What the interpreter as a whole offers every layer: the settings the command
// line and the binding decided, the way the run ends, and the hooks that later
// layers fill in. The settings live here; the driver sets them at start-up and
// defines end_it and request_quit.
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
// When non-zero, control characters in the input are delivered like other
// characters (POKE "read_controls").
extern int read_controls;

// Ends the interpreter thread: the summary, the streams flushed, the quit
// request to the main thread (driver/startup.cpp).
[[noreturn]] void end_it();
// Asks the main thread to end the process with `code`. Safe in a signal
// handler (driver/app.cpp).
void request_quit(int code);

// Hooks that later layers fill in; each defaults to doing nothing.
extern int (*open_window_count)();       // windows still open
extern bool (*terminal_initialised)();   // the terminal screen is in use
extern void (*flush_output)();           // everything printed reaches its file

} // namespace kob
