// Labels, jumps and subroutines.
#include <cstring>

#include "driver/command.h"
#include "driver/diag.h"
#include "frontend/emit.h"
#include "frontend/library.h"

namespace kob {

static command *labelroot = nullptr, *labelhead = nullptr;

command *search_label(const char *name, int flags)
{
    for (command *c = labelroot; c; c = c->nextlink) {
        if (!c->name)
            continue;
        bool kind = ((flags & 1) && c->type == USER_FUNCTION) ||
                    ((flags & 2) && c->type == cSUBLINK) || ((flags & 4) && c->type == LABEL);
        if (!kind)
            continue;
        if (std::strcmp(c->name, name) == 0)
            return c->type == cSUBLINK ? c->next : c;
    }
    return nullptr;
}

void append_label(command *cmd)
{
    if (labelhead)
        labelhead->nextlink = cmd;
    else
        labelroot = cmd;
    labelhead = cmd;
}

command *create_label(const char *name, unsigned type)
{
    if (search_label(name, 1 | 2 | 4)) {
        errorf(ERR, "duplicate %s '%s'", type == LABEL ? "label" : "subroutine", strip(name));
        return nullptr;
    }
    command *cmd = add_command(type, name);
    append_label(cmd);
    return cmd;
}

command *create_goto(const char *name) { return add_command(GOTO, name); }
command *create_gosub(const char *name) { return add_command(GOSUB, name); }
command *create_call(const char *name) { return add_command(CALL, name); }

void register_jump_handlers() {}

} // namespace kob
