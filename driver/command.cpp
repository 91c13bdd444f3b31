/*
 * Builds the doubly linked list of commands that the run loop walks from cmdroot until it reaches
 * cmdhead. The node at cmdhead is a blank: add_command fills it and hangs a new blank behind it.
 * init_commands makes the first blank, so it must run before any add_command.
 */
#include "command.h"

#include <cstring>

#include "diag.h"
#include "frontend/lexer.h"
#include "frontend/library.h"
#include "runtime/switch_ids.h"

namespace kob {

command *cmdroot, *cmdhead, *lastcmd, *current;
command *firstref, *lastref;
int commandcount = 0;
const char *explanation[command_type_count];

int program_state = STATE_STARTING;
int endreason = END_NONE;
int exitcode = 0;

void init_commands()
{
    // Numbers missing from both tables keep this text.
    for (auto &e : explanation)
        e = "???";
#define CMD(ident, number, diag) explanation[number] = diag;
#include "commands.def"
#undef CMD
#define GUICMD(glue, number, diag) explanation[number] = diag;
#include "gui_commands.def"
#undef GUICMD
    cmdroot = cmdhead = new command;
    lastcmd = nullptr;
    commandcount = 0;
}

const char *diag_name(unsigned type)
{
    return type < command_type_count ? explanation[type] : "???";
}

command *add_command(unsigned type, const char *name)
{
    if (infolevel >= DEBUG)
        std_diag("creating", type, name && *name ? name : nullptr);
    command *cmd = cmdhead;
    cmd->type = type;
    cmd->line = yylineno;
    cmd->lib = currlib;
    cmd->serial = commandcount;
    cmd->name = (name && *name) ? my_strdup(name) : nullptr;
    commandcount++;
    cmd->pointer = nullptr;
    cmd->jump = nullptr;
    cmd->nextlink = nullptr;
    cmd->switch_id = current_switch_id();
    // The first DATA command of a library also becomes its starting read position.
    if (currlib && !currlib->firstdata && type == DATA)
        currlib->firstdata = currlib->datapointer = cmd;
    // An empty name still joins this chain, though cmd->name is null; only a null name stays out.
    if (name) {
        if (lastref)
            lastref->nextref = cmd;
        lastref = cmd;
    }
    auto *fresh = new command;
    fresh->prev = cmd;
    cmd->next = fresh;
    lastcmd = cmd;
    cmdhead = fresh;
    return cmd;
}

} // namespace kob
