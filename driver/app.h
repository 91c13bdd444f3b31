// The seam between the interpreter thread and the main thread. The main thread
// waits here until the interpreter asks to quit, or until the first GUI
// statement asks it to run the GUI's event loop in its place.
#pragma once

struct ki_host;

namespace kob {

// Starts the interpreter thread "KobInterpreter" on mmain. The five interrupt
// signals stay blocked in every other thread.
bool start_interpreter(int argc, char **argv);
// Runs on the main thread until the interpreter asks to quit; returns the exit code.
int run_main_loop();
// Asks the main thread to end the process with `code`. Safe in a signal handler.
void request_quit(int code);
// Called by the interpreter thread just before it asks to quit and ends.
void interpreter_finished();

// The program's MIME signature, read by main before anything else.
void set_signature(const char *signature);
const char *signature();

// Called by the interpreter thread: asks the main thread to run `loop` (the
// GUI library's event loop) and waits until it reports that the application
// object exists. Returns null, or the text of why the GUI could not start.
using gui_loop_fn = int (*)(const ki_host *host, int *started);
const char *start_gui_loop(gui_loop_fn loop);

} // namespace kob
