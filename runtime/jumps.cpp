// Labels, jumps and subroutines: the label list, GOTO, GOSUB, ON ... GOTO and
// ON ... GOSUB, subroutine calls with their parameters and return values.
#include "runtime/jumps.h"

#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/command.h"
#include "core/diag.h"
#include "runtime/jumps.h"
#include "core/library.h"
#include "runtime/arrays.h"
#include "core/stack.h"
#include "runtime/symbols.h"

namespace kob {

// The places (LABEL, USER_FUNCTION, cSUBLINK) by name, each name's places in
// creation order, so that a lookup finds the first one made without a walk.
// Nearly every name has one place, which needs no allocation of its own.
namespace {
struct places_of_name {
    command *first = nullptr;
    std::vector<command *> more;

    template <typename F> command *find(F matches) const
    {
        if (first && matches(first))
            return first;
        for (command *c : more)
            if (matches(c))
                return c;
        return nullptr;
    }
    void add(command *c)
    {
        if (!first)
            first = c;
        else
            more.push_back(c);
    }
};
using place_index = std::unordered_map<std::string, places_of_name>;
// Never torn down: taking apart the index of a large program at exit would
// cost more than running a short one.
place_index &places = *new place_index;
} // namespace

command *search_label(const char *name, int flags)
{
    if (!name)
        return nullptr;
    // With flag 8 only the part of the searched name before its "@" counts.
    std::string key = (flags & 8) ? std::string(name, std::strcspn(name, "@")) : std::string(name);
    auto found = places.find(key);
    if (found == places.end())
        return nullptr;
    command *c = found->second.find([flags](const command *p) {
        return ((flags & 1) && p->type == USER_FUNCTION) || ((flags & 2) && p->type == cSUBLINK) ||
               ((flags & 4) && p->type == LABEL);
    });
    if (!c)
        return nullptr;
    return c->type == cSUBLINK ? c->next : c;
}

void forget_labels() { places.clear(); }

void append_label(command *cmd)
{
    if (cmd->name)
        places[cmd->name].add(cmd);
}

command *create_label(const char *name, unsigned type)
{
    if (!name || !*name)
        return add_command(type, name);
    // Every place of the index is a label, subroutine or link: any place of
    // the name makes this one a duplicate.
    places_of_name &same = places[name];
    if (same.first) {
        errorf(ERR, "duplicate %s '%s'", type == LABEL ? "label" : "subroutine", strip(name));
        return nullptr;
    }
    command *cmd = add_command(type, name);
    same.add(cmd);
    return cmd;
}

command *create_goto(const char *name) { return add_command(GOTO, name); }
command *create_gosub(const char *name) { return add_command(GOSUB, name); }
command *create_call(const char *name) { return add_command(CALL, name); }

// ---------------------------------------------------------------------------
// Stack bookkeeping

namespace {
struct contents {
    int kind;
    void *pointer;
    double value;
};
} // namespace

static contents take(const stack_entry *e) { return {e->kind, e->pointer, e->value}; }

static void put(stack_entry *e, const contents &c)
{
    e->kind = c.kind;
    e->pointer = c.pointer;
    e->value = c.value;
}

void push_sub_return(command *caller)
{
    stack_entry *ret = push();
    ret->kind = STK_SUB_RETURN;
    ret->pointer = caller;

    stack_entry *mark = ret->down();
    while (mark && mark->kind != STK_FREE)
        mark = mark->down();
    if (!mark)
        return; // no argument list: the return entry simply stays on top

    // The slots keep their places; only what they hold is rearranged, so every
    // text still has exactly one owner: the contents from the mark up to the
    // return entry move one slot up, the return entry goes where the mark was,
    // and the arguments above the mark are reversed. Done in place, as this
    // runs on every call.
    contents ret_entry = take(ret);
    for (stack_entry *e = ret; e != mark; e = e->down())
        put(e, take(e->down()));
    put(mark, ret_entry);
    stack_entry *lo = mark->up()->up(), *hi = ret;
    while (lo != hi && lo->down() != hi) {
        contents c = take(lo);
        put(lo, take(hi));
        put(hi, c);
        lo = lo->up();
        if (lo == hi)
            break;
        hi = hi->down();
    }
}

void drop_entries(stack_entry *lowest, int keep)
{
    if (keep <= 0) {
        // Nothing moves (the common case, at every END SWITCH): the entries
        // stay in their slots above the new top.
        if (!lowest || lowest == stackhead)
            return;
        for (stack_entry *e = lowest; e && e != stackhead; e = e->up()) {
            if (e->kind == STK_SWITCH_STRING_HIT)
                e->kind = STK_STRING;
        }
        stackhead = lowest;
        return;
    }
    std::vector<contents> kept, dropped;
    std::vector<stack_entry *> slots;
    for (stack_entry *e = lowest; e && e != stackhead; e = e->up())
        slots.push_back(e);
    int total = static_cast<int>(slots.size());
    if (keep > total)
        keep = total;
    for (int i = 0; i < total - keep; i++) {
        contents c = take(slots[static_cast<std::size_t>(i)]);
        // A switch value owns its text in both of its kinds; as a plain string the
        // text is released when the slot is used again.
        if (c.kind == STK_SWITCH_STRING_HIT)
            c.kind = STK_STRING;
        dropped.push_back(c);
    }
    for (int i = total - keep; i < total; i++)
        kept.push_back(take(slots[static_cast<std::size_t>(i)]));
    std::size_t n = 0;
    for (const contents &c : kept)
        put(slots[n++], c);
    for (const contents &c : dropped)
        put(slots[n++], c);
    stackhead = keep < total ? slots[static_cast<std::size_t>(keep)] : stackhead;
}

bool drop_switch_entries()
{
    for (stack_entry *e = stackhead->down(); e && e != stackroot; e = e->down()) {
        if (e->kind == STK_SWITCH_MARK) {
            drop_entries(e, 0);
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------
// GOTO, GOSUB and CALL

// Looks up the target of a jump on its first execution; reports a missing one.
static command *find_target(command *cmd)
{
    const char *name = cmd->name ? cmd->name : "";
    command *target = search_label(name, 1 | 2 | 4);
    if (!target && cmd->type == CALL) {
        // A library's call of a name it does not define reaches any exported one.
        if (const char *dot = std::strchr(name, '.'))
            target = search_label((std::string("main") + dot).c_str(), 2);
    }
    if (!target)
        errorf(ERR, "can't find %s '%s'%s", cmd->type == CALL ? "subroutine" : "label", strip(name),
               std::strchr(name, '@') ? " (not in this sub)" : "");
    return target;
}

static void goto_command(command *cmd)
{
    command *target = find_target(cmd);
    if (!target)
        return;
    cmd->jump = target;
    cmd->type = QGOTO;
    int from = cmd->switch_id, to = target->switch_id;
    if (to && !from) {
        error(ERR, "cannot jump into switch-statement");
        return;
    }
    if (!to && from) {
        error(ERR, "cannot jump out of switch-statement");
        return;
    }
    if (to != from) {
        error(ERR, "cannot jump between switch statements");
        return;
    }
    current = target;
}

static void qgoto_command(command *cmd) { current = cmd->jump; }

static void push_gosub_return(command *cmd)
{
    stack_entry *e = push();
    e->kind = STK_GOSUB_RETURN;
    e->pointer = cmd;
}

static void gosub_command(command *cmd)
{
    push_gosub_return(cmd);
    command *target = find_target(cmd);
    if (!target)
        return;
    cmd->jump = target;
    cmd->type = QGOSUB;
    current = target;
}

static void qgosub_command(command *cmd)
{
    push_gosub_return(cmd);
    current = cmd->jump;
}

static void call_command(command *cmd)
{
    push_sub_return(cmd);
    command *target = find_target(cmd);
    if (!target)
        return;
    cmd->jump = target;
    cmd->type = QCALL;
    current = target;
}

static void qcall_command(command *cmd)
{
    push_sub_return(cmd);
    current = cmd->jump;
}

static void return_command(command *)
{
    stack_entry *e = pop(STK_ANY);
    if (e->kind != STK_GOSUB_RETURN) {
        error(ERR, "RETURN without GOSUB");
        return;
    }
    current = static_cast<command *>(e->pointer);
}

// ---------------------------------------------------------------------------
// ON ... GOTO and ON ... GOSUB: SKIPPER; GOTO a; FINDNOP; GOTO b; FINDNOP; ...; NOP

static void skipper_command(command *cmd)
{
    int n = to_int(pop(STK_NUMBER)->value);
    command *entry = cmd->next;
    // The selector is clamped to the list: below 2 the first entry, past the end the last.
    for (int i = 2; i <= n; i++) {
        command *after = entry->next ? entry->next->next : nullptr;
        if (!after || after->type == NOP || after == cmdhead)
            break;
        entry = after;
    }
    current = entry; // the run loop executes this entry next
}

// Reached only when a GOSUB of the list returns: continue after the statement.
static void findnop_command(command *cmd)
{
    if (!cmd->jump) {
        command *c = cmd;
        while (c->next && c->next != cmdhead && c->type != NOP)
            c = c->next;
        cmd->jump = c;
    }
    current = cmd->jump;
}

// ---------------------------------------------------------------------------
// Parameters and return values

static const char *argument_word(int kind)
{
    switch (kind) {
    case STK_STRING: return "string";
    case STK_NUMBER: return "number";
    case STK_STRING_ARRAY_REF: return "string array";
    case STK_NUMBER_ARRAY_REF: return "numeric array";
    case STK_FREE: return "nothing";
    default: return "something strange";
    }
}

static void require_command(command *cmd)
{
    int expected = cmd->tag;
    int found = stackhead->down()->kind;
    if (found == expected)
        return;
    if (found != STK_FREE) {
        errorf(ERR, "invalid subroutine call: %s expected, %s supplied", argument_word(expected),
               argument_word(found));
        return;
    }
    // The caller left this argument out: supply the default.
    switch (expected) {
    case STK_STRING: push_string(""); break;
    case STK_NUMBER: push_number(0); break;
    case STK_STRING_ARRAY_REF:
    case STK_NUMBER_ARRAY_REF: {
        stack_entry *e = push();
        e->kind = expected;
        e->pointer = nullptr; // a reference without a name
        break;
    }
    default:
        errorf(ERR, "invalid subroutine call: %s expected, %s supplied", argument_word(expected),
               argument_word(found));
        break;
    }
}

// Binds an array parameter: the local name becomes an alias of the caller's
// array, so that the subroutine works on the caller's elements.
static void arraylink_command(command *cmd)
{
    const char *name = cmd->name ? cmd->name : "";
    if (get_sym(name, SYM_ARRAY, LOOKUP_HERE)) {
        errorf(ERR, "'%s()' already defined within this subroutine", strip(name));
        return;
    }
    stack_entry *ref = pop(STK_ARRAY_REF);
    const char *passed = static_cast<const char *>(ref->pointer);
    symbol *target = passed ? get_sym(passed, SYM_ARRAY, LOOKUP_CALLER) : nullptr;
    symbol *local = get_sym(name, SYM_ARRAY, CREATE_LOCAL);
    if (target && target->pointer) {
        link_symbols(local, target);
        return;
    }
    // The caller left the argument out: any use reports the missing parameter.
    error(DEBUG, "creating dummy array");
    if (debugging())
        errorf(DEBUG, "creating 0-dimensional dummy array '%s()'", strip(name));
    local->pointer = new_dummy_array(cmd->tag == STK_STRING_ARRAY_REF ? 's' : 'd');
}

static const char *return_word(int kind) { return kind == 2 ? "a string" : "a number"; }

static void retval_command(command *cmd)
{
    int returned = cmd->args, expected = cmd->tag;
    if (returned && returned != expected) {
        errorf(ERR, "subroutine returns %s but should return %s", return_word(returned),
               return_word(expected));
        return;
    }
    if (!returned) {
        if (expected == 2)
            push_string("");
        else
            push_number(0);
    }
    if (debugging()) {
        stack_entry *top = stackhead->down();
        if (top->kind == STK_NUMBER)
            errorf(DEBUG, "subroutine returns number %g", top->value);
        else if (top->kind == STK_STRING)
            errorf(DEBUG, "subroutine returns string '%s'",
                   top->pointer ? static_cast<char *>(top->pointer) : "");
        else
            errorf(DEBUG, "subroutine returns something strange (%d)", top->kind);
    }
    swap(); // the return entry comes on top, the value stays as the call's result
}

static void ret_from_fun_command(command *)
{
    stack_entry *e = pop(STK_ANY);
    if (e->kind != STK_SUB_RETURN) {
        error(ERR, "RETURN from a subroutine without CALL");
        return;
    }
    current = static_cast<command *>(e->pointer);
}

void register_jump_handlers()
{
    set_handler(GOTO, goto_command);
    set_handler(QGOTO, qgoto_command);
    set_handler(GOSUB, gosub_command);
    set_handler(QGOSUB, qgosub_command);
    set_handler(CALL, call_command);
    set_handler(QCALL, qcall_command);
    set_handler(RETURN, return_command);
    set_handler(SKIPPER, skipper_command);
    set_handler(FINDNOP, findnop_command);
    set_handler(REQUIRE, require_command);
    set_handler(ARRAYLINK, arraylink_command);
    set_handler(RETVAL, retval_command);
    set_handler(RET_FROM_FUN, ret_from_fun_command);
}

} // namespace kob
