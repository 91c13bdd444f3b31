#include "functions.h"

#include "driver/command.h"
#include "driver/diag.h"

namespace kob {

static void unknown_function(command *) { error(ERR, "function called but not implemented"); }

static function_impl functions[120];

void set_function(int code, function_impl fn)
{
    if (code >= 0 && code < 120)
        functions[code] = fn;
}

static void function_command(command *cmd)
{
    int code = cmd->args;
    function_impl fn = code >= 0 && code < 120 ? functions[code] : nullptr;
    (fn ? fn : unknown_function)(cmd);
}

void register_builtin_handlers() { set_handler(FUNCTION, function_command); }

} // namespace kob
