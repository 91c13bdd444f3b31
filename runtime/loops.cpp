// FOR loops, SWITCH statements, BREAK and CONTINUE.
//
// The grammar lays loops and SWITCHes out as plain commands and generated labels,
// with BREAK_MARK commands where a block or a CASE begins and ends. BREAK and
// CONTINUE find their destinations by walking the command list over those marks
// on their first execution, and keep the result.
#include <cstring>

#include "core/command.h"
#include "core/diag.h"
#include "runtime/jumps.h"
#include "core/numbers.h"
#include "core/stack.h"

namespace kob {

// ---------------------------------------------------------------------------
// FOR v = start TO end STEP step
//
// start, end and step are pushed again on every pass; only the first pass, which
// SKIPONCE lets through to STARTFOR, initialises the variable.

// Entering the loop from above arms the SKIPONCE of this loop.
static void resetskiponce_command(command *cmd)
{
    if (!cmd->jump) {
        command *c = cmd->next;
        while (c && c != cmdhead && c->type != SKIPONCE)
            c = c->next;
        if (!c || c == cmdhead)
            return;
        cmd->jump = c;
    }
    cmd->jump->tag = 1;
}

static void skiponce_command(command *cmd)
{
    if (cmd->tag) {
        cmd->tag = 0;
        current = cmd->next; // step over the jump that skips the initialisation
    }
}

// Pushes start - step; the increment that follows brings it back to start.
static void startfor_command(command *)
{
    stack_entry *step = stackhead->down();
    stack_entry *start = step->down()->down();
    push_number(start->value - step->value);
}

// v += step, in place: the stack holds start, end, step, v.
static void forincrement_command(command *)
{
    stack_entry *v = stackhead->down();
    v->value += v->down()->value;
}

// Pops v, step and end and turns start into the result of the loop test.
static void forcheck_command(command *)
{
    double v = pop(STK_NUMBER)->value;
    double step = pop(STK_NUMBER)->value;
    double end = pop(STK_NUMBER)->value;
    stack_entry *s = stackhead->down();
    bool run = for_runs_on(s->value, end, step, v);
    s->kind = STK_NUMBER;
    s->value = run ? 1 : 0;
}

// ---------------------------------------------------------------------------
// SWITCH: the mark, then the switch value, stay on the stack for the whole statement.

static void push_switch_mark_command(command *)
{
    stack_entry *e = push();
    e->kind = STK_SWITCH_MARK;
    e->pointer = nullptr;
}

static void switch_compare_command(command *)
{
    stack_entry *c = pop(STK_ANY);
    stack_entry *s = stackhead->down();
    bool hit = false;
    bool strings = (s->kind == STK_STRING || s->kind == STK_SWITCH_STRING_HIT) && c->kind == STK_STRING;
    bool numbers = is_switch_number(s) && c->kind == STK_NUMBER;
    if (strings) {
        const char *a = s->pointer ? static_cast<const char *>(s->pointer) : "";
        const char *b = c->pointer ? static_cast<const char *>(c->pointer) : "";
        hit = s->kind == STK_SWITCH_STRING_HIT || std::strcmp(a, b) == 0;
    } else if (numbers) {
        hit = case_matches(s->kind, s->value, c->value);
    } else {
        error(ERR, "Cannot mix strings and numbers in a single switch statement");
    }
    push_number(hit ? 1 : 0);
}

// After a CASE's statements: every later CASE matches, so control falls through.
static void next_case_command(command *)
{
    stack_entry *s = stackhead->down();
    if (s->kind == STK_STRING)
        s->kind = STK_SWITCH_STRING_HIT;
    else if (s->kind == STK_NUMBER)
        s->kind = STK_SWITCH_NUMBER_HIT;
}

// Which return entry the RETURN after this clean-up will pop.
static int return_kind_after(command *cmd)
{
    for (command *c = cmd->next; c && c != cmdhead; c = c->next) {
        if (c->type == RETURN)
            return STK_GOSUB_RETURN;
        if (c->type == RET_FROM_FUN)
            return STK_SUB_RETURN;
    }
    return STK_SUB_RETURN;
}

// args: entries to keep on top; tag: 0 up to and including the switch mark,
// 1 up to (not including) the return entry.
static void clean_switch_mark_command(command *cmd)
{
    int keep = cmd->args;
    bool return_mode = cmd->tag != 0;
    int wanted = return_mode ? return_kind_after(cmd) : STK_SWITCH_MARK;

    stack_entry *e = stackhead->down();
    for (int i = 0; i < keep && e && e != stackroot; i++)
        e = e->down();
    while (e && e != stackroot && e->kind != wanted)
        e = e->down();
    if (!e)
        return;
    stack_entry *lowest = (return_mode || e == stackroot) ? e->up() : e;
    drop_entries(lowest, keep);
}

// ---------------------------------------------------------------------------
// BREAK, MINOR_BREAK and CONTINUE

static void convert_to_qgoto(command *cmd, command *target, const char *what)
{
    if (debugging())
        errorf(DEBUG, "converting %s to cQGOTO", what);
    cmd->type = QGOTO;
    cmd->jump = target;
    current = target;
}

// BREAK leaves the innermost loop or SWITCH; MINOR_BREAK (a CASE that did not
// match) goes on to the next CASE boundary of its own SWITCH.
static void mybreak(command *cmd)
{
    int level = cmd->type == BREAK ? 1 : 0;
    int total = 0;
    for (command *c = cmd; c && c != cmdhead; c = c->next) {
        if (c->type == BREAK_MARK) {
            if (level == 0)
                total += case_delta(c);
            level += block_delta(c);
            if (debugging())
                errorf(DEBUG, "searching break-mark: diff(%d,%d), total(%d,%d)", case_delta(c),
                       block_delta(c), total, level);
        } else if (c->type == BREAK_HERE && level == 0 && total == 0) {
            convert_to_qgoto(cmd, c, "cBREAK");
            return;
        }
    }
    error(FATAL, "break has left program");
}

// CONTINUE goes to the top of the innermost loop. A SWITCH is transparent: its
// start mark is followed by a CONTINUE_CORRECTION, which counts only for a SWITCH
// that encloses the CONTINUE, not for one the walk passes over whole. Leaving a
// SWITCH this way skips its END SWITCH, so the jump removes that SWITCH's
// entries from the stack itself, once for every SWITCH it leaves.
static void mycontinue(command *cmd)
{
    if (!cmd->jump) {
        int counter = -1, switches = 0;
        command *c = cmd;
        for (; c; c = c->prev) {
            if (c->type == BREAK_MARK) {
                counter += block_delta(c);
            } else if (c->type == CONTINUE_CORRECTION && counter == -1) {
                counter--;
                switches++;
            } else if (c->type == CONTINUE_HERE && counter == 0) {
                break;
            }
        }
        if (!c) {
            error(FATAL, "continue has left program");
            return;
        }
        if (!switches) {
            convert_to_qgoto(cmd, c, "cCONTINUE");
            return;
        }
        cmd->jump = c;
        cmd->args = switches;
    }
    for (int i = 0; i < cmd->args; i++)
        drop_switch_entries();
    current = cmd->jump;
}

void register_loop_handlers()
{
    set_handler(RESETSKIPONCE, resetskiponce_command);
    set_handler(SKIPONCE, skiponce_command);
    set_handler(STARTFOR, startfor_command);
    set_handler(FORINCREMENT, forincrement_command);
    set_handler(FORCHECK, forcheck_command);
    set_handler(PUSH_SWITCH_MARK, push_switch_mark_command);
    set_handler(SWITCH_COMPARE, switch_compare_command);
    set_handler(NEXT_CASE, next_case_command);
    set_handler(CLEAN_SWITCH_MARK, clean_switch_mark_command);
    set_handler(BREAK, mybreak);
    set_handler(MINOR_BREAK, mybreak);
    set_handler(CONTINUE, mycontinue);
}

} // namespace kob
