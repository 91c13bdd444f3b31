// The FUNCTION command: one implementation per function code. Each pops its
// arguments (last first) and pushes one result.
#pragma once

#include "function_codes.h"

namespace kob {

struct command;
using function_impl = void (*)(command *cmd);

// Installs the implementation of a code; modules outside builtins/ register
// theirs (tell, peek(#n), inkey$, the GUI queries) from their own handler setup.
void set_function(int code, function_impl fn);

} // namespace kob
