// Variables live in symbols, grouped into a stack of scopes: the global list at
// the bottom and one list per active subroutine invocation above it.
#pragma once

#include <cstddef>

#include "core/command.h"

namespace kob {

struct frame;

enum sym_type { SYM_STRING = 0, SYM_NUMBER = 1, SYM_FREE = 2, SYM_ARRAY = 3 };
enum lookup_mode { LOOKUP = 0, LOOKUP_CALLER = 1, CREATE_LOCAL = 2, CREATE_GLOBAL = 3, LOOKUP_HERE = 4 };

struct symbol {
    int type = SYM_NUMBER;
    symbol *link = nullptr;   // alias: lookups yield the linked symbol
    symbol *next = nullptr;
    char *name = nullptr;     // qualified name
    std::size_t name_length = 0;
    void *pointer = nullptr;  // string value (owned) or array record
    double value = 0;
};

struct symlist {
    symbol *first = nullptr;
    symbol *last = nullptr;   // new symbols are appended at the tail
    symlist *next = nullptr;  // list pushed above this one
    symlist *prev = nullptr;  // list below, towards the global list
    frame *made_from = nullptr; // the frame whose symbols head the list, if any
};

extern symlist *symroot, *symhead;

// Finds (or, in the CREATE_ modes, makes) the symbol of that name and type;
// a symbol that is a link yields its target. A null name yields null.
symbol *get_sym(const char *name, int type, int mode);
symbol *create_symbol(int type, const char *name);
void link_symbols(symbol *sym, symbol *target);
void pushsymlist();
void popsymlist();
void freesym(symbol *sym);
// Clears the cached symbol of every command on the reference chain that
// starts after the chain's first command (see symbols.cpp for which one).
void clearrefs(command *cmd);
// The head of the chain a CLEARREFS clears: the one opening a body (right
// after its PUSHSYMLIST) is the head; the others carry it in `pointer`.
inline command *chain_head(command *clear)
{
    if (!(clear->prev && clear->prev->type == PUSHSYMLIST) && clear->pointer)
        return static_cast<command *>(clear->pointer);
    return clear;
}
// What clearrefs does to the chain of `head` (its CLEARREFS), without a word.
inline void clear_caches(command *head)
{
    for (command *c = head->nextcached, *next; c; c = next) {
        next = c->nextcached;
        c->nextcached = nullptr;
        c->symcache = nullptr;
    }
    head->nextcached = nullptr;
    head->cached_slots = 0;
}
// The symbol address a command cached, or null. A command with a cache bit
// (a SUB's frame names its symbol) keeps the address and has its head's bit
// say whether it holds: clearing the chain clears the bits at once. The other
// commands of a chain are listed by the head while they have a cache.
inline void *cache_of(const command *cmd)
{
    unsigned bit = cmd->cache_bit;
    if (!bit || (cmd->refhead->cached_slots >> (bit - 1)) & 1u)
        return cmd->symcache;
    return nullptr;
}
// Gives a command its cached symbol address; the command's CLEARREFS clears
// it.
inline void set_symcache(command *cmd, void *cache)
{
    command *head = cmd->refhead;
    if (unsigned bit = cmd->cache_bit) {
        std::uint64_t mask = std::uint64_t{1} << (bit - 1);
        cmd->symcache = cache;
        head->cached_slots = cache ? head->cached_slots | mask : head->cached_slots & ~mask;
        return;
    }
    bool listed = cmd->symcache != nullptr;
    cmd->symcache = cache;
    if (head && cache && !listed) {
        cmd->nextcached = head->nextcached;
        head->nextcached = cmd;
    }
}
// The number variable a named command reads or stores, resolved and cached
// on first use in the scope then current (made global when it is new).
double *number_of(command *cmd);
// The same for a string variable: the address of its text (null while unassigned).
char **variable_text(command *cmd);
void dump_sym();

// Start-up: the global list and the main program's kobos$.
void init_symbols();

} // namespace kob
