// Symbols and scopes: the list stack, lookups, scalar variable commands,
// LOCAL, STATIC, numparams and the per-command symbol caches.
//
// A command that names a variable resolves it on its first execution and keeps
// the address of the value (number) or text field (string) in `symcache`.
// Inside a subroutine those addresses point into the invocation's own list, so
// the subroutine's CLEARREFS commands wipe them at entry and before every
// POPSYMLIST; the next execution resolves again in the scope then current.
#include "runtime/symbols.h"

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "runtime/arrays.h"
#include "runtime/frames.h"
#include "core/command.h"
#include "core/diag.h"
#include "core/library.h"
#include "core/stack.h"

namespace kob {

symlist *symroot, *symhead;

static const char *array_suffix(int type) { return type == SYM_ARRAY ? "()" : ""; }

// Every subroutine call creates its locals and frees them on return, so freed
// symbols and lists are kept for reuse rather than given back to the heap. A
// reused symbol keeps its name buffer when the new name is the same, which is
// the common case of a subroutine called again.
static symbol *free_symbols;
static symlist *free_lists;

symbol *create_symbol(int type, const char *name)
{
    std::size_t length = name ? std::strlen(name) : 0;
    symbol *sym = free_symbols;
    if (sym) {
        free_symbols = sym->next;
        char *old_name = sym->name;
        bool same_name = old_name && name && sym->name_length == length &&
                         std::memcmp(old_name, name, length) == 0;
        *sym = symbol{};
        if (same_name) {
            sym->name = old_name;
        } else {
            my_free(old_name);
            sym->name = my_strdup(name);
        }
    } else {
        sym = new symbol;
        sym->name = my_strdup(name);
    }
    sym->name_length = length;
    sym->type = type;
    return sym;
}

static void append_symbol(symlist *list, symbol *sym)
{
    if (list->last)
        list->last->next = sym;
    else
        list->first = sym;
    list->last = sym;
}

// Names of one scope mostly share their library prefix, so the length
// decides most comparisons.
static symbol *search_list(const symlist *list, const char *name, std::size_t length, int type,
                           int &compared)
{
    for (symbol *s = list->first; s; s = s->next) {
        compared++;
        if (s->type == type && s->name_length == length && std::memcmp(s->name, name, length) == 0)
            return s;
    }
    return nullptr;
}

static symbol *create_local(symlist *list, const char *name, int type)
{
    symbol *s = create_symbol(type, name);
    append_symbol(list, s);
    if (debugging())
        errorf(DEBUG, "created local symbol %s%s", name, array_suffix(type));
    return s;
}

symbol *get_sym(const char *name, int type, int mode)
{
    if (!name)
        return nullptr;
    symlist *start = (mode == LOOKUP_CALLER && symhead->prev) ? symhead->prev : symhead;
    symlist *list = start;
    int compared = 0, lists = 0;
    std::size_t length = std::strlen(name);
    for (;;) {
        lists++;
        if (symbol *s = search_list(list, name, length, type, compared)) {
            if (debugging()) {
                if (s->link)
                    errorf(DEBUG,
                           "found symbol '%s%s', linked to %s after searching %d symbol(s) in %d "
                           "stack(s)",
                           name, array_suffix(type), s->link->name, compared, lists);
                else
                    errorf(DEBUG, "found symbol '%s%s' after searching %d symbol(s) in %d stack(s)",
                           name, array_suffix(type), compared, lists);
            }
            return s->link ? s->link : s;
        }
        if (mode == LOOKUP_HERE)
            return nullptr;
        if (mode == CREATE_LOCAL || list == symroot)
            break;
        list = symroot;
    }
    if (mode == CREATE_LOCAL)
        return create_local(start, name, type);
    if (mode == CREATE_GLOBAL) {
        symbol *s = create_symbol(type, name);
        append_symbol(symroot, s);
        if (debugging())
            errorf(DEBUG, "created global symbol %s%s", name, array_suffix(type));
        return s;
    }
    return nullptr;
}

void link_symbols(symbol *sym, symbol *target)
{
    if (debugging())
        errorf(DEBUG, "linking symbol '%s' to '%s'", sym->name, target->name);
    sym->link = target;
}

void pushsymlist()
{
    symlist *list = free_lists;
    if (list) {
        free_lists = list->next;
        *list = symlist{};
    } else {
        list = new symlist;
    }
    list->prev = symhead;
    symhead->next = list;
    symhead = list;
}

// Releases what the symbol owns; the record itself goes to the pool.
static void release_symbol(symbol *sym)
{
    if (sym->link) {
        if (debugging())
            errorf(DEBUG, "removing linked symbol '%s'", sym->name);
    } else if (sym->type == SYM_STRING) {
        if (debugging())
            errorf(DEBUG, "removing string symbol '%s'", sym->name);
        my_free(sym->pointer);
    } else if (sym->type == SYM_ARRAY) {
        if (debugging())
            errorf(DEBUG, "removing array symbol '%s()'", sym->name);
        free_array(static_cast<array *>(sym->pointer));
    } else if (sym->type == SYM_NUMBER) {
        if (debugging())
            errorf(DEBUG, "removing numeric symbol '%s'", sym->name);
    }
    sym->pointer = nullptr;
    sym->link = nullptr; // the name stays with the pooled symbol
}

void freesym(symbol *sym)
{
    release_symbol(sym);
    sym->next = free_symbols;
    free_symbols = sym;
}

void popsymlist()
{
    // The global list lives for the whole run.
    if (symhead == symroot || !symhead->prev)
        return;
    if (!debugging() && pop_frame_scope())
        return;
    symlist *list = symhead;
    int count = 0;
    for (symbol *s = list->first; s; s = s->next) {
        release_symbol(s);
        count++;
    }
    // The whole list goes to the pool in its order, so that the next call of
    // the same subroutine gets back its symbols with their names; a frame's
    // symbols and list go back with their frame.
    frame *f = list->made_from;
    symbol *pooled = f ? f->symbols.back().next : list->first;
    if (pooled) {
        list->last->next = free_symbols;
        free_symbols = pooled;
    }
    if (debugging())
        errorf(DEBUG, "removed symbol list with %d symbols", count);
    symhead = list->prev;
    symhead->next = nullptr;
    if (f) {
        give_back_frame(f);
    } else {
        list->next = free_lists;
        free_lists = list;
    }
}

// The CLEARREFS that opens a subroutine body (right after its PUSHSYMLIST) is
// itself the head of the body's chain; the others carry that head in their
// `pointer`. The head keeps the list of the chain's commands that have a
// cache, so that clearing costs what was cached rather than the chain's length.
void clearrefs(command *cmd)
{
    command *head = chain_head(cmd);
    if (!debugging()) {
        clear_caches(head);
        return;
    }
    int count = std::popcount(head->cached_slots);
    for (const command *c = head->nextcached; c; c = c->nextcached)
        count++;
    clear_caches(head);
    errorf(DEBUG, "removed references from %d symbols", count);
}

void dump_sym()
{
    error(DUMP, "head of symbol stack");
    for (symlist *list = symhead; list; list = list->prev) {
        char line[message_size];
        size_t n = 0;
        line[0] = '\0';
        for (symbol *s = list->first; s && n < sizeof line - 1; s = s->next) {
            const char *kind;
            switch (s->type) {
            case SYM_STRING: kind = " STRING:"; break;
            case SYM_NUMBER: kind = " NUMBER:"; break;
            case SYM_FREE: kind = " FREE:"; break;
            case SYM_ARRAY: kind = " ARRAY:"; break;
            default: kind = " UNKNOWN:"; break;
            }
            int w = std::snprintf(line + n, sizeof line - n, "%s%s", kind, s->name);
            if (w < 0)
                break;
            n += static_cast<size_t>(w);
        }
        error(DUMP, line);
    }
    error(DUMP, "root of symbol stack");
}

void init_symbols()
{
    symroot = symhead = new symlist;
    symbol *os = get_sym("main.kobos$", SYM_STRING, CREATE_GLOBAL);
    os->pointer = my_strdup("BeOS");
}

// ---- the commands ---------------------------------------------------------

static const char *name_of(const command *cmd) { return cmd->name ? cmd->name : ""; }

double *number_of(command *cmd)
{
    if (void *cache = cache_of(cmd))
        return static_cast<double *>(cache);
    symbol *sym = frame_symbol(cmd);
    if (!sym)
        sym = get_sym(name_of(cmd), SYM_NUMBER, CREATE_GLOBAL);
    set_symcache(cmd, &sym->value);
    return &sym->value;
}

char **variable_text(command *cmd)
{
    if (void *cache = cache_of(cmd))
        return static_cast<char **>(cache);
    symbol *sym = frame_symbol(cmd);
    if (!sym)
        sym = get_sym(name_of(cmd), SYM_STRING, CREATE_GLOBAL);
    void *text = &sym->pointer;
    set_symcache(cmd, text);
    return static_cast<char **>(text);
}

static void pushdblsym(command *cmd) { push_number(*number_of(cmd)); }

static void popdblsym(command *cmd)
{
    double value = pop(STK_NUMBER)->value;
    *number_of(cmd) = value;
}

static void pushstrsym(command *cmd) { push_string(*variable_text(cmd)); }

static void popstrsym(command *cmd)
{
    stack_entry *e = pop(STK_STRING);
    char **text = variable_text(cmd);
    // The variable takes the entry's text over; if that text is already the
    // variable's own, the entry just lets go of it.
    char *value = static_cast<char *>(e->pointer);
    e->pointer = nullptr;
    if (value && value == *text)
        return;
    my_free(*text);
    *text = value ? value : my_strdup("");
}

// Pushes the variable's own text for the statements that change it in place;
// they clear the entry's pointer before they finish, so the variable keeps it.
static void pushstrptr(command *cmd)
{
    char **text = variable_text(cmd);
    // An unassigned variable gets its empty text now, so that the text handed
    // out is owned by the variable like any other.
    if (!*text)
        *text = my_strdup("");
    stack_entry *e = push();
    e->kind = STK_STRING;
    e->pointer = *text;
}

static void makelocal(command *cmd)
{
    if (get_sym(name_of(cmd), cmd->tag, LOOKUP_HERE)) {
        errorf(ERR, "local variable '%s' already defined within this subroutine",
               strip(name_of(cmd)));
        return;
    }
    // Not in this scope, as just seen: made here without a second search.
    symbol *sym = create_local(symhead, name_of(cmd), cmd->tag);
    // A parameter: the assignment that follows stores into this very symbol,
    // which its own lookup would find (it reports that lookup when debugging).
    command *next = cmd->next;
    if (!debugging() && cmd->tag == SYM_NUMBER && next->type == POPDBLSYM && !cache_of(next) &&
        next->name && std::strcmp(next->name, name_of(cmd)) == 0)
        set_symcache(next, &sym->value);
}

static void makestatic(command *cmd)
{
    const char *full = name_of(cmd);
    const char *at = std::strchr(full, '@');
    char *plain = at ? my_strndup(full, static_cast<size_t>(at - full)) : my_strdup(full);
    if (get_sym(plain, cmd->tag, LOOKUP_HERE)) {
        errorf(ERR, "static variable '%s' already defined within this subroutine", strip(plain));
        my_free(plain);
        return;
    }
    symbol *storage = get_sym(full, cmd->tag, CREATE_GLOBAL);
    symbol *alias = get_sym(plain, cmd->tag, CREATE_LOCAL);
    // Without an "@" part the alias and the storage would be the same global.
    if (alias != storage)
        link_symbols(alias, storage);
    my_free(plain);
}

static void numparam(command *cmd)
{
    symbol *sym = get_sym(name_of(cmd), SYM_NUMBER, CREATE_LOCAL);
    sym->value = std::abs(count_args(false));
}

static void pushsymlist_command(command *) { pushsymlist(); }
static void popsymlist_command(command *) { popsymlist(); }
static void clearrefs_command(command *cmd) { clearrefs(cmd); }

void register_symbol_handlers()
{
    set_handler(PUSHDBLSYM, pushdblsym);
    set_handler(POPDBLSYM, popdblsym);
    set_handler(PUSHSTRSYM, pushstrsym);
    set_handler(POPSTRSYM, popstrsym);
    set_handler(PUSHSTRPTR, pushstrptr);
    set_handler(MAKELOCAL, makelocal);
    set_handler(MAKESTATIC, makestatic);
    set_handler(NUMPARAM, numparam);
    set_handler(PUSHSYMLIST, pushsymlist_command);
    set_handler(POPSYMLIST, popsymlist_command);
    set_handler(CLEARREFS, clearrefs_command);
}

} // namespace kob
