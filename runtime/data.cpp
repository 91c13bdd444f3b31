// DATA, READ and RESTORE. Every library reads its own DATA items, in the order
// in which they stand in the command list, from a reading position of its own.
#include "core/command.h"
#include "core/diag.h"
#include "runtime/jumps.h"
#include "core/library.h"
#include "core/stack.h"

namespace kob {

// The DATA chain: each DATA command's nextlink is the next DATA command of the
// program, whatever its library. The links are found on demand; a missing next
// item is looked for again each time, because COMPILE may append more DATA.
static command *next_data(command *data)
{
    if (data->nextlink)
        return data->nextlink;
    for (command *c = data->next; c && c != cmdhead; c = c->next) {
        if (c->type == DATA) {
            data->nextlink = c;
            return c;
        }
    }
    return nullptr;
}

static bool program_has_data()
{
    for (int i = 0; i < libfile_chain_length; i++)
        if (libfile_chain[i] && libfile_chain[i]->firstdata)
            return true;
    return false;
}

// What a failed READ hands to the store that follows it; the run stops anyway.
static void push_substitute(const command *cmd)
{
    if (cmd->tag == 's')
        push_string("");
    else
        push_number(0);
}

static void readdata_command(command *cmd)
{
    libfile *lib = cmd->lib;
    command *pos = lib ? lib->datapointer : nullptr;
    // Items of other libraries on the chain belong to their own readers.
    while (pos && !(pos->type == DATA && pos->lib == lib))
        pos = next_data(pos);
    if (!pos) {
        if (lib)
            lib->datapointer = nullptr;
        error(ERR, "run out of data items");
        push_substitute(cmd);
        return;
    }
    lib->datapointer = pos;
    if (pos->tag != cmd->tag) {
        error(ERR, "type of READ and DATA don't match");
        push_substitute(cmd);
        return;
    }
    if (pos->tag == 's')
        push_string(pos->pointer ? static_cast<char *>(pos->pointer) : "");
    else
        push_number(pos->pointer ? *static_cast<double *>(pos->pointer) : 0);
    lib->datapointer = next_data(pos);
}

// RESTORE [label]: the first DATA of this library, or the first DATA of the whole
// program that follows the label.
static void restore_command(command *cmd)
{
    command *pos = nullptr;
    if (!cmd->name) {
        pos = cmd->lib ? cmd->lib->firstdata : nullptr;
    } else {
        command *label = search_label(cmd->name, 4 | 8);
        if (!label) {
            errorf(ERR, "can't find label '%s'", strip(cmd->name));
            return;
        }
        if (program_has_data()) {
            pos = label;
            while (pos && pos != cmdhead && pos->type != DATA)
                pos = pos->next;
            if (pos == cmdhead)
                pos = nullptr;
        }
    }
    cmd->jump = pos;
    cmd->type = QRESTORE;
    if (cmd->lib)
        cmd->lib->datapointer = pos;
}

static void qrestore_command(command *cmd)
{
    if (cmd->lib)
        cmd->lib->datapointer = cmd->jump;
}

void register_data_handlers()
{
    set_handler(READDATA, readdata_command);
    set_handler(RESTORE, restore_command);
    set_handler(QRESTORE, qrestore_command);
}

} // namespace kob
