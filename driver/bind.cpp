// Binding is not built yet: the interpreter is never bound and -bind refuses.
#include "bind.h"

#include "command.h"
#include "diag.h"

namespace kob {

bool isbound() { return false; }

bool mybind(const char *)
{
    error(ERR, "binding is not available in this build yet");
    return false;
}

void create_docu_array() {}

const char *read_signature(int, char **) { return "application/x-vnd.kob-app"; }

void print_documentation() { error(ERR, "-docu is not available in this build yet"); }

void register_bind_handlers() {}

} // namespace kob

#include "frontend/emit.h"

namespace kob {

command *create_docu(const char *text)
{
    command *cmd = add_command(DOCU, nullptr);
    cmd->pointer = my_strdup(text);
    return cmd;
}

} // namespace kob
