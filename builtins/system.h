// System queries: peek, peek$, POKE, system, system$, WAIT and BELL.
#pragma once

namespace kob {

// The text of the file references the application received; the application
// object fills it in, until then it reads as empty.
extern char *refsRec;

// What BELL does; the application object replaces it with its own beep. The
// default rings the terminal's bell.
extern void (*ring_bell)();

// Runs command through the shell and returns everything it wrote to its
// standard output, as a fresh text; null when it could not be started.
char *run_for_output(const char *command);

// Lower-cases a key in place, as every peek and poke key is before the lookup.
void lower_key(char *key);

} // namespace kob
