// The FUNCTION command and its table of implementations.
#include "core/functions.h"

#include "core/command.h"
#include "core/diag.h"
#include "core/stack.h"

namespace kob {

static void unknown_function(command *) { error(ERR, "function called but not implemented"); }

static function_impl functions[FN_CODE_COUNT];

void set_function(int code, function_impl fn)
{
    if (code >= 0 && code < FN_CODE_COUNT)
        functions[code] = fn;
}

void function_command(command *cmd)
{
    int code = cmd->args;
    function_impl fn = code >= 0 && code < FN_CODE_COUNT ? functions[code] : nullptr;
    (fn ? fn : unknown_function)(cmd);
}

// The grammar fixes the kinds of the arguments, so a mismatch means a damaged
// stack; it is reported like the stack's own mismatches.
double pop_number_arg()
{
    stack_entry *e = pop(STK_STRING_OR_NUMBER);
    if (e->kind == STK_NUMBER)
        return e->value;
    error(ERR, "expected a number but found a string");
    return 0;
}

const char *pop_string_arg()
{
    stack_entry *e = pop(STK_STRING_OR_NUMBER);
    if (is_string(e->kind))
        return e->pointer ? static_cast<const char *>(e->pointer) : "";
    error(ERR, "expected a string but found a number");
    return "";
}

} // namespace kob
