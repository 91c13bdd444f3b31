// Operators: arithmetic, negation, numeric and string comparisons, the logical
// operators with their short-circuit commands, concatenation and the truth
// test of conditional statements.
//
// Binary operators pop the right operand first. A popped entry keeps its text
// until the next push, so string operators finish reading both operands
// before they push the result into the left operand's slot.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include <malloc.h>

#include "core/command.h"
#include "core/diag.h"
#include "core/numbers.h"
#include "core/stack.h"
#include "runtime/string_append.h"

namespace kob {

static void dblbin(command *cmd)
{
    double right = pop(STK_NUMBER)->value;
    double left = pop(STK_NUMBER)->value;
    double result = 0;
    switch (cmd->type) {
    case DBLADD: result = sum_of(left, right); break;
    case DBLMIN: result = left - right; break;
    case DBLMUL: result = product_of(left, right); break;
    case DBLDIV:
        if (is_zero_divisor(right)) {
            result = DBL_MAX;
            errorf(NOTE, "Division by zero, set to %g", result);
        } else {
            result = left / right;
        }
        break;
    case DBLPOW:
        if ((left == 0 && right <= 0) ||
            (left < 0 && static_cast<double>(to_int(right)) != right)) {
            error(ERR, "result is not a real number");
            // The run stops after this command; the left operand stands in.
            result = left;
        } else {
            result = std::pow(left, right);
        }
        break;
    }
    push_number(result);
}

// Flips the sign of the top entry in place.
static void negate(command *) { top_entry()->value = -top_entry()->value; }

static void dblrelop(command *cmd)
{
    double right = pop(STK_NUMBER)->value;
    double left = pop(STK_NUMBER)->value;
    bool result = false;
    switch (cmd->type) {
    case EQ: result = left == right; break;
    case NE: result = left != right; break;
    case LT: result = left < right; break;
    case LE: result = left <= right; break;
    case GT: result = left > right; break;
    case GE: result = left >= right; break;
    }
    push_number(result ? 1 : 0);
}

static const char *text_of(const stack_entry *e)
{
    return e->pointer ? static_cast<const char *>(e->pointer) : "";
}

static void strrelop(command *cmd)
{
    const char *right = text_of(pop(STK_STRING));
    const char *left = text_of(pop(STK_STRING));
    // strcmp compares the bytes as unsigned characters.
    int order = std::strcmp(left, right);
    bool result = false;
    switch (cmd->type) {
    case STREQ: result = order == 0; break;
    case STRNE: result = order != 0; break;
    case STRLT: result = order < 0; break;
    case STRLE: result = order <= 0; break;
    case STRGT: result = order > 0; break;
    case STRGE: result = order >= 0; break;
    }
    push_number(result ? 1 : 0);
}

// Logical operators truncate their operands first: 0.5 is false here.

static void boole(command *cmd)
{
    if (cmd->type == NOT) {
        bool a = truth_of(pop(STK_NUMBER)->value);
        push_number(a ? 0 : 1);
        return;
    }
    bool right = truth_of(pop(STK_NUMBER)->value);
    bool left = truth_of(pop(STK_NUMBER)->value);
    bool result = cmd->type == AND ? (left && right) : (left || right);
    push_number(result ? 1 : 0);
}

// Skips the command after the current one; the run loop then steps past it.
// The empty record at the end of the list is never skipped over.
static void skip_next()
{
    if (current->next && current->next != cmdhead)
        current = current->next;
}

// Followed by a jump over the right operand's code. When the left operand
// (the exact top value) decides the result, a copy of it is pushed for the
// final AND/OR to combine with, and the jump runs; otherwise the jump is
// skipped and the right operand is evaluated.
static void logical_shortcut(command *cmd)
{
    double value = top_entry()->value;
    if (shortcut_decides(cmd->type == ORSHORT, value)) {
        error(DEBUG, "logical shortcut taken");
        push_number(value);
    } else {
        skip_next();
    }
}

static void concat(command *)
{
    if (stackhead[-2].kind == STK_APPEND_MARK)
        settle_append_mark(stackhead - 2);
    stack_entry *right_entry = pop(STK_STRING);
    const char *right = text_of(right_entry);
    stack_entry *left_entry = pop(STK_STRING);
    const char *left = text_of(left_entry);
    size_t l = std::strlen(left), r = std::strlen(right);
    if (l + r > max_string_length) {
        errorf(ERR, "string too long: %zu characters, at most %zu", l + r, max_string_length);
        push_string("");
        return;
    }
    // The left text is the entry's own, and the result goes into the same
    // slot: it grows in place (the common case of t$ = t$ + ...), into the
    // room its block already has or into a block twice as large.
    char *both = nullptr;
    char *own = left_entry->kind == STK_STRING ? static_cast<char *>(left_entry->pointer) : nullptr;
    if (own && own != right_entry->pointer) {
        if (malloc_usable_size(own) >= l + r + 1)
            both = own;
        else
            both = static_cast<char *>(
                std::realloc(own, std::max(l + r + 1, std::min(2 * l, max_string_length + 1)) + 4));
    }
    if (both) {
        left_entry->pointer = nullptr;
    } else {
        both = static_cast<char *>(my_malloc(l + r + 1));
        std::memcpy(both, left, l);
    }
    std::memcpy(both + l, right, r + 1);
    push_string_owned(both);
}

// The truth test of IF, WHILE, UNTIL and FOR: a true condition skips the jump
// to the false branch that follows.
static void decide(command *)
{
    if (condition_true(pop(STK_NUMBER)->value))
        skip_next();
}

void register_operator_handlers()
{
    for (unsigned t : {DBLADD, DBLMIN, DBLMUL, DBLDIV, DBLPOW})
        set_handler(t, dblbin);
    set_handler(NEGATE, negate);
    for (unsigned t : {EQ, NE, LT, LE, GT, GE})
        set_handler(t, dblrelop);
    for (unsigned t : {STREQ, STRNE, STRLT, STRLE, STRGT, STRGE})
        set_handler(t, strrelop);
    for (unsigned t : {AND, OR, NOT})
        set_handler(t, boole);
    set_handler(ANDSHORT, logical_shortcut);
    set_handler(ORSHORT, logical_shortcut);
    set_handler(CONCAT, concat);
    set_handler(DECIDE, decide);
}

} // namespace kob
