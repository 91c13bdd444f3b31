// The commands the fast loop carries out itself, on their common case only.
// Each makes every check its handler would make first and returns false,
// having changed nothing, when the command is not the common case (a slot to
// allocate, a kind that does not match, a symbol not yet resolved, a divisor
// of zero); the fast loop then runs the handler, which reports just as
// before. Each is given the command and the end of the list (the empty
// record there); on success `cmd` is the command to go on with.
//
// Only the fast loop (run.cpp) includes this header: every function must be
// inlined into it, where `cmd` stays in a register. They work on stackhead
// itself: a copy in a local, written back around the handlers, measured
// slower (the compiler spills it). They reach the entries below the top by
// their places in the array: a walk down that checks kinds stops at the root
// at the latest, or at the guard slot below it (see stack.h).
#pragma once

#include "core/command.h"
#include "core/function_codes.h"
#include "core/numbers.h"
#include "core/stack.h"
#include "runtime/arrays.h"
#include "runtime/frames.h"
#include "runtime/symbols.h"

namespace kob::fast {

#define KOB_INLINE [[gnu::always_inline]] inline

// The inline push: the slot above the top when it exists and holds no text
// (what push() takes without a call), else null.
KOB_INLINE stack_entry *free_slot()
{
    stack_entry *top = stackhead;
    return top + 1 < slots_made && !(top->pointer && owns_text(top->kind)) ? top : nullptr;
}

// The top entry, when the `n` topmost entries are all numbers; else null.
KOB_INLINE stack_entry *numbers_on_top(int n)
{
    stack_entry *top = stackhead - 1;
    stack_entry *e = top;
    for (int i = 0; i < n; i++, e--)
        if (e->kind != STK_NUMBER)
            return nullptr;
    return top;
}

// The common case done: on with the next command.
KOB_INLINE bool step_on(command *&cmd)
{
    cmd = cmd->next;
    return true;
}

KOB_INLINE void push_number_into(stack_entry *e, double value)
{
    stackhead = e + 1;
    e->kind = STK_NUMBER;
    e->value = value;
}

// ---- values and variables --------------------------------------------------

KOB_INLINE bool pushdbl(command *&cmd, const command *)
{
    stack_entry *e = free_slot();
    if (!e)
        return false;
    push_number_into(e, *static_cast<double *>(cmd->pointer));
    return step_on(cmd);
}

// A variable command of a SUB body whose cache the body's entry cleared
// finds a frame symbol by its place.
KOB_INLINE bool resolved_in_frame(command *cmd)
{
    if (cache_of(cmd))
        return true;
    symbol *sym = frame_symbol_untraced(cmd);
    if (!sym)
        return false;
    set_symcache(cmd, &sym->value);
    return true;
}

KOB_INLINE bool pushdblsym(command *&cmd, const command *)
{
    stack_entry *e = free_slot();
    if (!e || !resolved_in_frame(cmd))
        return false;
    push_number_into(e, *static_cast<double *>(cmd->symcache));
    return step_on(cmd);
}

KOB_INLINE bool popdblsym(command *&cmd, const command *)
{
    stack_entry *e = numbers_on_top(1);
    if (!e || !resolved_in_frame(cmd))
        return false;
    stackhead = e;
    *static_cast<double *>(cmd->symcache) = e->value;
    return step_on(cmd);
}

KOB_INLINE bool pushfree(command *&cmd, const command *)
{
    stack_entry *e = free_slot();
    if (!e)
        return false;
    stackhead = e + 1;
    e->kind = STK_FREE;
    return step_on(cmd);
}

KOB_INLINE bool pop_entry(command *&cmd, const command *)
{
    stack_entry *e = stackhead->down();
    if (!e)
        return false;
    stackhead = e;
    return step_on(cmd);
}

// ---- operators -------------------------------------------------------------

KOB_INLINE bool negate(command *&cmd, const command *)
{
    stack_entry *e = numbers_on_top(1);
    if (!e)
        return false;
    e->value = -e->value;
    return step_on(cmd);
}

KOB_INLINE bool not_(command *&cmd, const command *)
{
    stack_entry *e = numbers_on_top(1);
    if (!e)
        return false;
    e->value = truth_of(e->value) ? 0 : 1;
    return step_on(cmd);
}

// A binary operator: the result goes into the left operand's slot, which is
// where the handler's pop, pop, push puts it.
template <unsigned type> KOB_INLINE bool binary(command *&cmd, const command *)
{
    stack_entry *r = numbers_on_top(2);
    if (!r)
        return false;
    stack_entry *l = r - 1;
    double a = l->value, b = r->value, v;
    switch (type) {
    case DBLADD: v = sum_of(a, b); break;
    case DBLMIN: v = a - b; break;
    case DBLMUL: v = product_of(a, b); break;
    case DBLDIV:
        if (is_zero_divisor(b))
            return false;
        v = a / b;
        break;
    case EQ: v = a == b; break;
    case NE: v = a != b; break;
    case LT: v = a < b; break;
    case LE: v = a <= b; break;
    case GT: v = a > b; break;
    case GE: v = a >= b; break;
    case AND: v = truth_of(a) && truth_of(b); break;
    case OR: v = truth_of(a) || truth_of(b); break;
    }
    l->value = v;
    stackhead = r;
    return step_on(cmd);
}

// mod(a, b) of whole numbers; every other function goes to its handler.
KOB_INLINE bool function(command *&cmd, const command *)
{
    if (cmd->args != FN_MOD)
        return false;
    stack_entry *r = numbers_on_top(2);
    if (!r)
        return false;
    stack_entry *l = r - 1;
    if (!whole_mod(l->value, r->value, l->value))
        return false;
    stackhead = r;
    return step_on(cmd);
}

// Decided: a copy of the value for the final AND/OR, then the jump that
// follows; otherwise that jump is skipped.
template <unsigned type> KOB_INLINE bool shortcut(command *&cmd, const command *end)
{
    double v = (stackhead - 1)->value;
    if (shortcut_decides(type == ORSHORT, v)) {
        stack_entry *e = free_slot();
        if (!e)
            return false;
        push_number_into(e, v);
    } else if (cmd->next != end) {
        cmd = cmd->next;
    }
    return step_on(cmd);
}

// The truth test: a true condition skips the jump that follows.
KOB_INLINE bool decide(command *&cmd, const command *end)
{
    stack_entry *e = numbers_on_top(1);
    if (!e)
        return false;
    stackhead = e;
    if (condition_true(e->value) && cmd->next != end)
        cmd = cmd->next;
    return step_on(cmd);
}

// ---- jumps -----------------------------------------------------------------
// A pending signal goes to the handler, which lets the run loop act on it.

KOB_INLINE bool qgoto(command *&cmd, const command *)
{
    if (signal_arrived)
        return false;
    cmd = cmd->jump->next;
    return true;
}

KOB_INLINE bool qgosub(command *&cmd, const command *)
{
    stack_entry *e = free_slot();
    if (!e || signal_arrived)
        return false;
    stackhead = e + 1;
    e->kind = STK_GOSUB_RETURN;
    e->pointer = cmd;
    cmd = cmd->jump->next;
    return true;
}

KOB_INLINE bool return_(command *&cmd, const command *)
{
    stack_entry *e = stackhead - 1;
    if (e->kind != STK_GOSUB_RETURN)
        return false;
    stackhead = e;
    cmd = static_cast<command *>(e->pointer)->next;
    return true;
}

// ---- FOR: the stack holds start, end, step and (for the test) v ------------

KOB_INLINE bool skiponce(command *&cmd, const command *)
{
    if (cmd->tag) {
        cmd->tag = 0;
        cmd = cmd->next;
    }
    return step_on(cmd);
}

KOB_INLINE bool startfor(command *&cmd, const command *)
{
    stack_entry *e = free_slot();
    if (!e)
        return false;
    stack_entry *by = e->down();
    push_number_into(e, by->down()->down()->value - by->value);
    return step_on(cmd);
}

KOB_INLINE bool forincrement(command *&cmd, const command *)
{
    stack_entry *v = numbers_on_top(2);
    if (!v)
        return false;
    v->value += (v - 1)->value;
    return step_on(cmd);
}

KOB_INLINE bool forcheck(command *&cmd, const command *)
{
    stack_entry *v = numbers_on_top(4);
    if (!v)
        return false;
    stack_entry *by = v - 1, *last = v - 2, *first = v - 3;
    first->value = for_runs_on(first->value, last->value, by->value, v->value) ? 1 : 0;
    stackhead = last;
    return step_on(cmd);
}

// ---- arrays ----------------------------------------------------------------

// Reading or storing a number element with all indices in range.
KOB_INLINE bool doarray(command *&cmd, const command *)
{
    auto *sym = static_cast<symbol *>(cache_of(cmd));
    int count = cmd->args;
    int access = cmd->tag;
    if (!sym || count <= 0 || (access != ACC_PUSH_NUMBER && access != ACC_STORE_NUMBER))
        return false;
    auto *a = static_cast<array *>(sym->pointer);
    if (a->dimensions != count)
        return false;
    stack_entry *e = stackhead - 1;
    double number = 0;
    if (access == ACC_STORE_NUMBER) {
        if (!numbers_on_top(1))
            return false;
        number = e->value;
        e--;
    }
    element_offset at(a);
    for (int k = 0; k < count; k++, e--)
        if (e->kind != STK_NUMBER || !at.add(k, e->value))
            return false;
    if (e->kind != STK_FREE)
        return false;
    double *element = number_elements(a) + at.value();
    if (access == ACC_STORE_NUMBER) {
        *element = number;
        stackhead = e;
    } else {
        push_number_into(e, *element);
    }
    return step_on(cmd);
}

// ---- SWITCH over a number: the mark, then the value, stay on the stack -----

KOB_INLINE bool push_switch_mark(command *&cmd, const command *)
{
    stack_entry *e = free_slot();
    if (!e)
        return false;
    stackhead = e + 1;
    e->kind = STK_SWITCH_MARK;
    e->pointer = nullptr;
    return step_on(cmd);
}

// The CASE value is replaced by the result of the comparison.
KOB_INLINE bool switch_compare(command *&cmd, const command *)
{
    stack_entry *c = numbers_on_top(1);
    if (!c || !is_switch_number(c - 1))
        return false;
    c->value = case_matches((c - 1)->kind, (c - 1)->value, c->value) ? 1 : 0;
    return step_on(cmd);
}

// END SWITCH: the value and the mark go.
KOB_INLINE bool clean_switch_mark(command *&cmd, const command *)
{
    if (cmd->args != 0 || cmd->tag != 0)
        return false;
    stack_entry *value = stackhead - 1;
    if (!is_switch_number(value))
        return false;
    stack_entry *mark = value - 1;
    if (mark->kind != STK_SWITCH_MARK)
        return false;
    stackhead = mark;
    return step_on(cmd);
}

// ---- subroutines: the scope and the return, as their handlers do them on the
// common case (nothing to report, nothing to trace) -------------------------

// A SUB's entry: its frame made in one step, or the scope as the handler makes it.
KOB_INLINE bool pushsymlist_(command *&cmd, const command *)
{
    if (command *after = enter_frame(cmd)) {
        cmd = after;
        return true;
    }
    pushsymlist();
    return step_on(cmd);
}

KOB_INLINE bool popsymlist_(command *&cmd, const command *)
{
    popsymlist();
    return step_on(cmd);
}

// A return from a SUB, CLEARREFS, POPSYMLIST, RETVAL and RET_FROM_FUN, in
// one step when RETVAL and RET_FROM_FUN meet their common case.
KOB_INLINE bool sub_return(command *&cmd)
{
    command *pop_scope = cmd->next, *retval = pop_scope->next;
    if (pop_scope->type != POPSYMLIST || retval->type != RETVAL ||
        retval->next->type != RET_FROM_FUN || !retval->args || retval->args != retval->tag)
        return false;
    stack_entry *value = stackhead - 1;
    stack_entry *ret = value - 1;
    if (value <= stackroot || ret->kind != STK_SUB_RETURN)
        return false;
    clear_caches(chain_head(cmd));
    if (!pop_frame_scope())
        popsymlist();
    // The value takes the return entry's place, which RETVAL's swap and
    // RET_FROM_FUN's pop leave as the popped entry above it.
    auto *call = static_cast<command *>(ret->pointer);
    ret->kind = value->kind;
    ret->pointer = value->pointer;
    ret->value = value->value;
    value->kind = STK_SUB_RETURN;
    value->pointer = call;
    stackhead = value;
    cmd = call->next;
    return true;
}

KOB_INLINE bool clearrefs_(command *&cmd, const command *)
{
    if (sub_return(cmd))
        return true;
    clearrefs(cmd);
    return step_on(cmd);
}

KOB_INLINE bool require(command *&cmd, const command *)
{
    stack_entry *e = stackhead - 1;
    if (e->kind != cmd->tag)
        return false;
    return step_on(cmd);
}

// The value returned is of the declared kind: the return entry comes on top.
KOB_INLINE bool retval(command *&cmd, const command *)
{
    stack_entry *value = stackhead - 1;
    if (!cmd->args || cmd->args != cmd->tag || value <= stackroot)
        return false;
    swap();
    return step_on(cmd);
}

KOB_INLINE bool ret_from_fun(command *&cmd, const command *)
{
    stack_entry *e = stackhead - 1;
    if (e->kind != STK_SUB_RETURN)
        return false;
    stackhead = e;
    cmd = static_cast<command *>(e->pointer)->next;
    return true;
}

#undef KOB_INLINE

} // namespace kob::fast
