// The settings and hooks every layer may read (see host.h).
#include "core/host.h"

namespace kob {

char *interpreter_path;
bool is_bound = false;
char *main_file_name;
char *progname;
char **kobargv;
int kobargc = 0;
char *explicit_commands;
char *to_bind;
char *library_path;
const char *library_default;
bool enterkeyflag = false;
bool print_docu = false, hold_docu = false;
char *appdirectory;
int read_controls = 0;

static int no_windows() { return 0; }
static bool no_terminal() { return false; }
static void no_flush() {}
int (*open_window_count)() = no_windows;
bool (*terminal_initialised)() = no_terminal;
void (*flush_output)() = no_flush;

} // namespace kob
