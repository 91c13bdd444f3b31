// The driver: start-up, options and shutdown of the interpreter thread.
#pragma once

#include "core/host.h"

namespace kob {

void mmain(int argc, char **argv);
void initialize();
char *find_interpreter(const char *name);

} // namespace kob
