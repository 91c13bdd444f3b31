// The seam between the interpreter thread and the main thread. The main thread
// waits here for the interpreter to finish and returns its exit code; the GUI
// layer takes this place with its event loop.
#pragma once

namespace kob {

// Starts the interpreter thread "KobInterpreter" on mmain.
bool start_interpreter(int argc, char **argv);
// Runs on the main thread until the interpreter asks to quit; returns the exit code.
int run_main_loop();
// Asks the main thread to end the process with `code`. Safe in a signal handler.
void request_quit(int code);
// Called by the interpreter thread just before it asks to quit and ends.
void interpreter_finished();

} // namespace kob
