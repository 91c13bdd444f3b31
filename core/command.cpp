#include "core/command.h"

#include <cstdlib>
#include <cstring>

#include <sys/mman.h>

#include "core/diag.h"
#include "core/library.h"
#include "core/switch_ids.h"

namespace kob {

command *cmdroot, *cmdhead, *lastcmd, *current;
command *firstref, *lastref;
int commandcount = 0;

int program_state = STATE_STARTING;
int endreason = END_NONE;
int exitcode = 0;

// A program of many lines has millions of commands; one heap block each would
// cost an allocation per command and a header per record.
namespace {
// The first blocks are small, so that a short program starts fast; a large one
// gets blocks of 2 MiB, which the kernel may back with huge pages (far fewer
// page faults for a program of a million commands).
constexpr std::size_t small_block_commands = 1024;
constexpr std::size_t small_blocks = 8;
constexpr std::size_t large_block_bytes = 2 * 1024 * 1024;
struct command_block {
    command_block *next;
    std::size_t capacity, used;
    command *records() { return reinterpret_cast<command *>(this + 1); }
};
static_assert(sizeof(command_block) % alignof(command) == 0, "records follow the header");
command_block *blocks = nullptr;
std::size_t block_count = 0;
void *free_commands = nullptr; // deleted records, chained through their first bytes

command_block *new_block()
{
    command_block *b;
    if (block_count < small_blocks) {
        b = static_cast<command_block *>(
            ::operator new(sizeof(command_block) + small_block_commands * sizeof(command)));
        b->capacity = small_block_commands;
    } else {
        void *p = std::aligned_alloc(large_block_bytes, large_block_bytes);
        if (p)
            madvise(p, large_block_bytes, MADV_HUGEPAGE);
        else
            p = my_malloc(large_block_bytes); // reports when memory is out
        b = static_cast<command_block *>(p);
        b->capacity = (large_block_bytes - sizeof(command_block)) / sizeof(command);
    }
    b->used = 0;
    b->next = blocks;
    block_count++;
    return blocks = b;
}

// Command names live as long as their commands, so they are cut from large
// blocks rather than allocated one by one.
constexpr std::size_t name_block_size = 64 * 1024;
struct name_block {
    name_block *next;
    char text[name_block_size];
};
name_block *name_blocks = nullptr;
std::size_t name_space_left = 0;

char *keep_name(const char *name)
{
    std::size_t n = std::strlen(name) + 1;
    if (n > name_block_size / 4)
        return my_strdup(name);
    if (n > name_space_left) {
        auto *b = static_cast<name_block *>(::operator new(sizeof(name_block)));
        b->next = name_blocks;
        name_blocks = b;
        name_space_left = name_block_size;
    }
    char *p = name_blocks->text + (name_block_size - name_space_left);
    name_space_left -= n;
    std::memcpy(p, name, n);
    return p;
}
} // namespace

void *command::operator new(std::size_t)
{
    if (free_commands) {
        void *p = free_commands;
        free_commands = *static_cast<void **>(p);
        return p;
    }
    command_block *b = blocks;
    if (!b || b->used == b->capacity)
        b = new_block();
    return b->records() + b->used++;
}

void command::operator delete(void *p) noexcept
{
    if (!p)
        return;
    *static_cast<void **>(p) = free_commands;
    free_commands = p;
}

void init_commands()
{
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
    cmd->name = (name && *name) ? keep_name(name) : nullptr;
    commandcount++;
    cmd->pointer = nullptr;
    cmd->jump = nullptr;
    cmd->nextlink = nullptr;
    cmd->switch_id = current_switch_id();
    if (currlib && !currlib->firstdata && type == DATA)
        currlib->firstdata = currlib->datapointer = cmd;
    cmd->refhead = nullptr;
    if (name) {
        if (lastref) {
            lastref->nextref = cmd;
            cmd->refhead = firstref;
        }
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
