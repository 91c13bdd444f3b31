// The FUNCTION command: one implementation per function code, installed by
// the layer that provides it. Each pops its arguments (last first) and pushes
// one result.
#pragma once

#include "core/function_codes.h"

namespace kob {

struct command;
using function_impl = void (*)(command *cmd);

// Installs the implementation of a code; every layer registers its own (the
// builtins, tell, peek(#n), inkey$, the GUI queries) from its handler setup.
void set_function(int code, function_impl fn);
// The handler of FUNCTION commands: runs the implementation of cmd->args.
void function_command(command *cmd);

// Argument helpers for implementations. Each pops one argument (as a string or
// a number); the text stays valid until the next push, so compute the result
// before pushing it. A wrong kind is reported and gives 0 or "".
double pop_number_arg();
const char *pop_string_arg();

} // namespace kob
