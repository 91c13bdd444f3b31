// The run loop, traced and fast, and the commands it owns: END, EXIT and ERROR.
#include <algorithm>
#include <iterator>

#include "core/command.h"
#include "core/diag.h"
#include "core/host.h"
#include "core/stack.h"
#include "runtime/fast_commands.h"
#include "runtime/frames.h"
#include "runtime/fuse.h"
#include "runtime/fused_steps.h"
#include "runtime/jit/jit.h"
#include "runtime/jumps.h"
#include "runtime/string_append.h"

namespace kob {

static void not_implemented(command *cmd)
{
    unsigned t = cmd->type;
    errorf(ERR, "Command %s (%d, right before '%s') not implemented", diag_name(t),
           static_cast<int>(t), diag_name(t + 1));
}

static handler_fn handlers[command_type_count];

void set_handler(unsigned type, handler_fn fn)
{
    if (type < command_type_count)
        handlers[type] = fn;
}

static void do_nothing(command *) {}

static void end_command(command *) { endreason = END_END; }

static void exit_command(command *)
{
    exitcode = to_int(pop(STK_NUMBER)->value);
    endreason = END_EXIT;
}

static void error_command(command *cmd)
{
    // Name the line of the statement that called the subroutine, if any.
    for (stack_entry *e = stackhead->down(); e; e = e->down()) {
        if (e->kind == STK_SUB_RETURN && e->pointer) {
            auto *call = static_cast<command *>(e->pointer);
            cmd->line = call->line;
            cmd->lib = call->lib;
            break;
        }
    }
    stack_entry *s = pop(STK_STRING);
    error(ERR, s->pointer ? static_cast<char *>(s->pointer) : "");
}

void register_run_handlers()
{
    // Markers the loop just steps over.
    for (unsigned t = 0; t < command_type_count; t++)
        handlers[t] = is_marker(t) ? do_nothing : not_implemented;
    handlers[END] = end_command;
    handlers[EXIT] = exit_command;
    handlers[ERROR] = error_command;
}

#ifdef KOB_FUZZ
// Only in the fuzz build: the run stops quietly after this many commands (0: no
// limit), so that a fuzzed program with an endless loop ends.
long long fuzz_command_budget = 0;
static long long fuzz_steps = 0;
// Whether the fuzz build's command budget is spent.
static bool budget_spent() { return fuzz_command_budget > 0 && ++fuzz_steps > fuzz_command_budget; }
#endif

// An interrupt lets the PRINT or INPUT statement in progress (between
// cPUSHSTREAM and cPOPSTREAM) finish, so that files keep whole lines; it waits
// no longer than a few thousand commands for that.
static int open_selections = 0, signal_delay = 0;

static inline void after_handler(unsigned t)
{
    if (t == cPUSHSTREAM)
        open_selections++;
    else if (t == cPOPSTREAM && open_selections > 0)
        open_selections--;
    if (signal_arrived && (open_selections == 0 || ++signal_delay > 5000)) {
        signal_delay = 0;
        check_signal();
    }
}

// Runs the handler of `cmd` as both loops do: `current` is the command while
// it runs and the command to go on with afterwards. False when the type has
// no handler (reported; the run ends).
static inline bool run_handler(command *cmd)
{
    unsigned t = cmd->type;
    current = cmd;
    if (!is_command_type(t)) {
        not_implemented(cmd);
        return false;
    }
    handlers[t](cmd);
    after_handler(t);
    if (!keeps_current(t))
        current = current->next;
    return true;
}

// ---------------------------------------------------------------------------
// The fast loop runs while nobody is watching (no DEBUG trace). It keeps the
// command in a local variable and carries out the most frequent commands
// itself (fast_commands.h), on their common case only; whatever is not the
// common case goes to the handler, which reports just as before. Handlers
// that run from here see `current` set to their command, and the loop takes
// it back afterwards, so the jumps, calls and errors of the other commands
// work unchanged. Only a handler can switch the trace on (POKE "infolevel"),
// so the loop looks at the level after each one and hands over to the traced
// loop. Where a stretch of number commands starts, its fused run (fuse.h)
// runs instead, in run_fused.

// The commands carried out here: the type and its function in
// fast_commands.h. The label of each is fast_<type>.
#define KOB_INLINE_COMMANDS(X)                                                                     \
    X(POPDBLSYM, popdblsym) X(POP, pop_entry) X(NEGATE, negate) X(NOT, not_)                       \
    X(DBLDIV, binary<DBLDIV>) X(EQ, binary<EQ>) X(NE, binary<NE>) X(LT, binary<LT>)                \
    X(LE, binary<LE>) X(GT, binary<GT>) X(GE, binary<GE>) X(AND, binary<AND>) X(OR, binary<OR>)    \
    X(ANDSHORT, shortcut<ANDSHORT>) X(ORSHORT, shortcut<ORSHORT>)                                  \
    X(DECIDE, decide) X(QGOTO, qgoto) X(QGOSUB, qgosub) X(RETURN, return_)                         \
    X(SKIPONCE, skiponce) X(STARTFOR, startfor) X(FORINCREMENT, forincrement)                      \
    X(FORCHECK, forcheck) X(DOARRAY, doarray) X(PUSH_SWITCH_MARK, push_switch_mark)                \
    X(SWITCH_COMPARE, switch_compare) X(CLEAN_SWITCH_MARK, clean_switch_mark)                      \
    X(PUSHSYMLIST, pushsymlist_) X(POPSYMLIST, popsymlist_) X(CLEARREFS, clearrefs_)               \
    X(REQUIRE, require) X(RETVAL, retval) X(RET_FROM_FUN, ret_from_fun)
// The same for the commands where a fused run may start (markers too):
// fast_<type> looks for the run, plain_<type> is the command itself. A run
// may start at a sum, difference or product of numbers left on the stack
// (the values of two calls).
#define KOB_RUN_STARTS(X)                                                                          \
    X(PUSHDBL, pushdbl) X(PUSHDBLSYM, pushdblsym) X(PUSHFREE, pushfree)                            \
    X(DBLADD, binary<DBLADD>) X(DBLMIN, binary<DBLMIN>) X(DBLMUL, binary<DBLMUL>)

// The fast loop's moves.
// Each command or step ends by going straight on to the next one's code (a
// jump through a table, no return to a loop head).
#ifdef KOB_FUZZ
#define FUZZ_BUDGET()                                                                              \
    if (budget_spent())                                                                            \
        goto done;
#else
#define FUZZ_BUDGET()
#endif
#define DISPATCH()                                                                                 \
    do {                                                                                           \
        FUZZ_BUDGET()                                                                              \
        unsigned t = cmd->type;                                                                    \
        if (t >= command_type_count)                                                               \
            goto slow;                                                                             \
        goto *dispatch[t];                                                                         \
    } while (0)
// The commands often found between two runs, carried out by run_fused as the
// fast loop would, which spares a return to it: a resolved GOTO, the marks of
// a SWITCH, a GOSUB and its RETURN, the string commands below. False for any
// other and where it is not the common case. (Taking all the fast loop's
// inline commands here made every run slower: the executor's registers are
// its point.)
static inline bool between_runs(command *&cmd, const command *end);

// A call into a frame and a SUB's return, which run_fused carries out too:
// out of line, and given the command rather than the executor's variable,
// which stays in a register (taken at its address, it would live in memory
// for every step). The command to go on with, or null.
[[gnu::noinline]] static command *call_or_return_between_runs(command *cmd)
{
    if (cmd->type == CLEARREFS)
        return fast::sub_return(cmd) ? cmd : nullptr;
    return signal_arrived ? nullptr : call_into_frame(cmd);
}

// The string commands the fast loop carries out out of line
// (string_append.h), carried out between runs too: a text pushed where it
// is, an append in place, a short text of chr$, left$, right$ or mid$, a
// PRINT statement to a file written at once, a LINE INPUT from one.
[[gnu::noinline]] static command *text_step_between_runs(command *cmd)
{
    switch (cmd->type) {
    case PUSHSTRSYM: return push_variable(cmd);
    case PUSHSTR: return push_constant(cmd);
    case CONCAT: return finish_append(cmd);
    case cPUSHSTREAM: return stream_statement_at_once(cmd);
    default: return call_text_function(cmd);
    }
}

static inline bool text_step(command *&cmd)
{
    unsigned t = cmd->type;
    if (t != PUSHSTRSYM && t != PUSHSTR && t != CONCAT && t != FUNCTION && t != cPUSHSTREAM)
        return false;
    command *next = text_step_between_runs(cmd);
    if (!next)
        return false;
    cmd = next;
    return true;
}

static inline bool between_runs(command *&cmd, const command *end)
{
    switch (cmd->type) {
    case QGOTO: return fast::qgoto(cmd, end);
    case PUSH_SWITCH_MARK: return fast::push_switch_mark(cmd, end);
    case CLEAN_SWITCH_MARK: return fast::clean_switch_mark(cmd, end);
    case QGOSUB: return fast::qgosub(cmd, end);
    case RETURN: return fast::return_(cmd, end);
    default: return text_step(cmd);
    }
}

// How a stretch of fused runs ended: on with the command at `cmd`, that
// command as it is (a step bailed), or out of the fuzzing budget.
enum class fused_end { next, bailed, budget };

// The steps' labels in run_fused, by the operand the value just computed
// stands for (fused_step::from_last) and the step.
static const void *const *fused_step_code;

// Carries out fused runs from `run` on, each into the next, in a function of
// their own: so the value a step computes can stay in a machine register
// (`last`) for the step after it, while nothing else of the fast loop's
// competes for the registers. A run compiled into machine code (jit.h) runs
// as that instead. Called with null, it only sets fused_step_code.
static fused_end run_fused(fused_run *run, command *&where)
{
    static const void *code[from_last_count][FO_COUNT];
    if (!run) {
#define STEP_LABEL(name) &&fo_##name,
#define STEP_LABELS(name) KOB_FUSED_FORMS(STEP_LABEL, name)
        const void *plain_code[] = {KOB_FUSED_BINARY(STEP_LABELS) KOB_FUSED_OTHER(STEP_LABEL)};
#undef STEP_LABELS
#undef STEP_LABEL
        static_assert(std::size(plain_code) == FO_COUNT, "a label for every step");
        std::copy(std::begin(plain_code), std::end(plain_code), code[0]);
#define FIRST_LABEL(name) code[from_last_first][FO_##name] = &&fl_##name;
#define FIRST_LABELS(name)                                                                         \
    KOB_FUSED_FORMS(FIRST_LABEL, name)                                                             \
    code[from_last_second][FO_##name##_R] = &&sl_##name##_R;                                       \
    code[from_last_second][FO_##name##_R_SET] = &&sl_##name##_R_SET;
        KOB_FUSED_BINARY(FIRST_LABELS)
        FIRST_LABEL(STORESYM) FIRST_LABEL(NEGATE) FIRST_LABEL(NOT) FIRST_LABEL(DECIDE)
#undef FIRST_LABELS
#undef FIRST_LABEL
        fused_step_code = &code[0][0];
        return fused_end::next;
    }

    command *cmd = where;
    command *const end = cmdhead;
    const fused_step *step;
    double reg[fused_registers + 1]; // one more for the copy an AND/OR shortcut pushes
    double last = 0;                 // the value the step before computed
#define FINISH(how)                                                                                \
    do {                                                                                           \
        where = cmd;                                                                               \
        return fused_end::how;                                                                     \
    } while (0)
#ifdef KOB_FUZZ
#define FUSED_BUDGET()                                                                             \
    if (budget_spent())                                                                            \
        FINISH(budget);
#else
#define FUSED_BUDGET()
#endif
// A run starts: as machine code once compiled, else its first step.
#define ENTER_RUN(entered)                                                                         \
    do {                                                                                           \
        if (jit::ready(entered)) {                                                                 \
            run = entered;                                                                         \
            goto native;                                                                           \
        }                                                                                          \
        step = (entered)->steps.data();                                                            \
        goto *step->code;                                                                          \
    } while (0)
// Where a run ends: straight into the run of the next command, if it has one,
// past the commands between_runs carries out (at `between`, shared by all).
#define TAKE_NEXT_RUN()                                                                            \
    do {                                                                                           \
        fused_run *next_run = cmd->fused;                                                          \
        if (next_run && next_run != &no_fused_run && stack_has_room(fused::room_needed)) {         \
            FUSED_BUDGET()                                                                         \
            ENTER_RUN(next_run);                                                                   \
        }                                                                                          \
    } while (0)
#define ENTER_NEXT()                                                                               \
    do {                                                                                           \
        TAKE_NEXT_RUN();                                                                           \
        goto between;                                                                              \
    } while (0)
#define STEP()                                                                                     \
    do {                                                                                           \
        step++;                                                                                    \
        goto *step->code;                                                                          \
    } while (0)

    ENTER_RUN(run);
#include "runtime/fused_steps.inc"
native: {
    // The compiled code goes on from run to run itself and comes back where
    // the steps would leave the executor or give up.
    jit::tally.entered++;
    jit::outcome out = jit::run(run);
    cmd = out.where;
    if (out.gave_up) {
        jit::tally.gave_up++;
        FINISH(bailed);
    }
    ENTER_NEXT();
}
between:
    FUSED_BUDGET()
    if (!between_runs(cmd, end)) {
        if (cmd->type != QCALL && cmd->type != CLEARREFS)
            FINISH(next);
        command *went_on = call_or_return_between_runs(cmd);
        if (!went_on)
            FINISH(next);
        cmd = went_on;
    }
    TAKE_NEXT_RUN();
    goto between;
#undef TAKE_NEXT_RUN
#undef ENTER_RUN
#undef STEP
#undef ENTER_NEXT
#undef FUSED_BUDGET
#undef FINISH
}

// Where a fused run may start: the run is compiled on the command's third
// execution and taken while the stack has room for its registers.
#define TRY_FUSED(plain_label)                                                                     \
    do {                                                                                           \
        fused_run *run = cmd->fused;                                                               \
        if (run == &no_fused_run)                                                                  \
            goto plain_label;                                                                      \
        if (!run) {                                                                                \
            if (++cmd->hits < fuse_after_hits)                                                     \
                goto plain_label;                                                                  \
            run = fused::compile_at(cmd, fused_step_code);                                         \
            if (run == &no_fused_run)                                                              \
                goto plain_label;                                                                  \
        }                                                                                          \
        if (!stack_has_room(fused::room_needed))                                                   \
            goto plain_label;                                                                      \
        switch (run_fused(run, cmd)) {                                               \
        case fused_end::next: DISPATCH();                                                          \
        case fused_end::bailed: goto *plain[cmd->type];                                            \
        case fused_end::budget: goto done;                                                         \
        }                                                                                          \
    } while (0)
// A command carried out here: on its common case straight on, else its handler.
#define CARRY_OUT(function)                                                                        \
    if (!fast::function(cmd, end))                                                                 \
        goto slow;                                                                                 \
    DISPATCH();
#define INLINE_LABEL(type, function)                                                               \
    fast_##type:                                                                                   \
    CARRY_OUT(function)
#define RUN_START_LABEL(type, function)                                                            \
    fast_##type:                                                                                   \
    TRY_FUSED(plain_##type);                                                                       \
    plain_##type:                                                                                  \
    CARRY_OUT(function)

static void run_fast()
{
    static void *dispatch[command_type_count];
    // The same without the look for a fused run: where a step bailed.
    static void *plain[command_type_count];
    if (!dispatch[0]) {
        for (unsigned t = 0; t < command_type_count; t++) {
            dispatch[t] = is_marker(t) ? &&marker : &&slow;
            plain[t] = is_marker(t) ? &&plain_marker : &&slow;
        }
        // The empty record at the end of the list has this type too.
        dispatch[FIRST_COMMAND] = plain[FIRST_COMMAND] = &&first_command;
        dispatch[QCALL] = plain[QCALL] = &&fast_QCALL;
        dispatch[PUSHSTRSYM] = plain[PUSHSTRSYM] = &&fast_PUSHSTRSYM;
        dispatch[CONCAT] = plain[CONCAT] = &&fast_CONCAT;
        dispatch[PUSHSTR] = plain[PUSHSTR] = &&fast_PUSHSTR;
        dispatch[FUNCTION] = plain[FUNCTION] = &&fast_FUNCTION;
        dispatch[cPUSHSTREAM] = plain[cPUSHSTREAM] = &&fast_cPUSHSTREAM;
#define TABLE_ENTRY(type, function) dispatch[type] = plain[type] = &&fast_##type;
        KOB_INLINE_COMMANDS(TABLE_ENTRY)
#undef TABLE_ENTRY
#define TABLE_ENTRY(type, function)                                                                \
    dispatch[type] = &&fast_##type;                                                                \
    plain[type] = &&plain_##type;
        KOB_RUN_STARTS(TABLE_ENTRY)
#undef TABLE_ENTRY
        command *none = nullptr;
        run_fused(nullptr, none);
    }

    command *cmd = current;
    command *end = cmdhead;

    DISPATCH();

first_command:
    if (cmd == end)
        goto done;
    goto slow;

marker:
    TRY_FUSED(plain_marker);
plain_marker:
    cmd = cmd->next;
    DISPATCH();

    KOB_RUN_STARTS(RUN_START_LABEL)
    KOB_INLINE_COMMANDS(INLINE_LABEL)

// A subroutine call, as its handler makes it on the common case; a stack
// overflow names the call and ends the run.
fast_QCALL:
    if (signal_arrived)
        goto slow;
    if (command *body = call_into_frame(cmd)) {
        cmd = body;
        DISPATCH();
    }
    current = cmd;
    push_sub_return(cmd);
    cmd = cmd->jump->next;
    if (endreason != END_NONE) {
        current = cmd;
        return;
    }
    DISPATCH();

// Texts read where they are, `v$ = v$ + e` in place, whole stream
// statements (string_append.h), out of line: each gives the command to go
// on with, or null for the plain command.
#define OUT_OF_LINE(type, step)                                                                    \
    fast_##type:                                                                                   \
    if (command *next = step(cmd)) {                                                               \
        cmd = next;                                                                                \
        DISPATCH();                                                                                \
    }                                                                                              \
    goto slow;
    OUT_OF_LINE(PUSHSTRSYM, push_variable)
    OUT_OF_LINE(PUSHSTR, push_constant)
    OUT_OF_LINE(CONCAT, finish_append)
    OUT_OF_LINE(cPUSHSTREAM, stream_statement_at_once)
#undef OUT_OF_LINE
// mod of whole numbers here, short texts out of line.
fast_FUNCTION:
    if (fast::function(cmd, end))
        DISPATCH();
    if (command *next = call_text_function(cmd)) {
        cmd = next;
        DISPATCH();
    }
    goto slow;

slow:
    if (!run_handler(cmd))
        return;
    cmd = current;
    end = cmdhead;
    if (endreason != END_NONE || debugging())
        return;
    DISPATCH();

done:
    current = cmd;
#undef RUN_START_LABEL
#undef INLINE_LABEL
#undef CARRY_OUT
#undef TRY_FUSED
#undef DISPATCH
#undef FUZZ_BUDGET
}

// One step with the trace line; returns false when the run must stop.
static bool traced_step()
{
#ifdef KOB_FUZZ
    if (budget_spent())
        return false;
#endif
    command *cmd = current;
    if (infolevel >= DEBUG)
        std_diag("executing", cmd->type, cmd->name);
    return run_handler(cmd);
}

void run_it()
{
    current = cmdroot;
    if (print_docu) {
        print_documentation();
        return;
    }
    while (current != cmdhead && endreason == END_NONE) {
        if (!debugging()) {
            run_fast();
            if (current == cmdhead || endreason != END_NONE || !debugging())
                break;
        }
        if (!traced_step())
            break;
    }
    program_state = STATE_FINISHED;
    if (errorlevel == FATAL)
        error_with_line(FATAL, "Program terminated due to FATAL error", position::none);
    else if (errorlevel == ERR)
        error_with_line(ERR, "Program stopped due to an error", position::none);
    else if (errorlevel == WARNING)
        error_with_line(WARNING, "Program ended with a warning", position::none);
    else if (errorlevel >= NOTE)
        error_with_line(NOTE, "Program ended normally.", position::none);
}

} // namespace kob
