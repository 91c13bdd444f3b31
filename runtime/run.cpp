// The run loop and the commands it owns: END, EXIT, ERROR and EXCEPTION.
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <initializer_list>

#include "core/command.h"
#include "core/diag.h"
#include "core/host.h"
#include "runtime/fuse.h"
#include "core/function_codes.h"
#include "runtime/arrays.h"
#include "runtime/jumps.h"
#include "core/numbers.h"
#include "core/stack.h"
#include "runtime/symbols.h"

namespace kob {

static void not_implemented(command *cmd)
{
    unsigned t = cmd->type;
    errorf(ERR, "Command %s (%d, right before '%s') not implemented", diag_name(t),
           static_cast<int>(t), diag_name(t + 1));
}

static handler_fn handlers[command_type_count];
// Commands whose handlers leave `current` where the next step must start.
static bool keeps_current[command_type_count];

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
    for (stack_entry *e = stackhead->down; e; e = e->down) {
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
    for (auto &h : handlers)
        h = not_implemented;
    // Markers the loop just steps over.
    for (unsigned t : marker_types)
        handlers[t] = do_nothing;
    handlers[END] = end_command;
    handlers[EXIT] = exit_command;
    handlers[ERROR] = error_command;
    for (unsigned t : {SKIPPER, FUNCTION_OR_ARRAY, STRINGFUNCTION_OR_ARRAY, END, EXIT})
        keeps_current[t] = true;
}


#ifdef KOB_FUZZ
// Only in the fuzz build: the run stops quietly after this many commands (0: no
// limit), so that a fuzzed program with an endless loop ends.
long long fuzz_command_budget = 0;
#endif

#ifdef KOB_FUZZ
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

// ---------------------------------------------------------------------------
// The fast loop runs while nobody is watching (no DEBUG trace). It keeps the
// command in a local variable and carries out the most frequent commands right
// here, on their common case only: every check a handler would make is made
// first, and whatever is not the common case (a slot to allocate, a kind that
// does not match, a symbol not yet resolved, a divisor of zero) goes to the
// handler itself, which reports just as before. Handlers that run from here see
// `current` set to their command, and the loop takes it back afterwards, so
// the jumps, calls and errors of the other commands work unchanged. Only a
// handler can switch the trace on (POKE "infolevel"), so the loop looks at
// the level after each one and hands over to the traced loop.

static inline bool is_number(const stack_entry *e) { return e && e->kind == STK_NUMBER; }

// The registers of a fused run go onto the stack as the entries the commands
// would have pushed.
static inline void write_back(const double *reg, int depth, unsigned free_mask)
{
    for (int r = 0; r < depth; r++) {
        stack_entry *e = push();
        if ((free_mask >> r) & 1u) {
            e->kind = STK_FREE;
        } else {
            e->kind = STK_NUMBER;
            e->value = reg[r];
        }
    }
}

// A variable a fused step reads or stores: resolved there, as the command
// itself would at that point, when its cache is empty.
static inline double *variable_of(command *cmd)
{
    void *cache = cmd->symcache;
    return cache ? static_cast<double *>(cache) : number_of(cmd);
}

// Start (0), end (1) or step (2) of a FOR pass.
static inline double limit_of(const fused_step *step, const double *reg, int i)
{
    std::uint8_t from = step->limit_from[i];
    if (from == LIMIT_CONSTANT)
        return step->limit_k[i];
    if (from == LIMIT_REGISTER)
        return reg[step->dst + i];
    return *variable_of(step->limit_sym[i]);
}

static fused_run *fuse_at(command *cmd, void *const *step_code)
{
    fused_run *run = compile_fused_run(cmd);
    for (fused_step &s : run->steps)
        s.code = step_code[s.op];
    cmd->fused = run;
    return run;
}

// Reading or storing a number element: the element's address, or null when
// the array, its dimensions or an index is not the common case.
static inline double *element_at(const fused_step *step, const double *reg)
{
    void *cache = step->sym->symcache;
    symbol *sym = cache ? static_cast<symbol *>(cache) : array_of(step->sym);
    if (!sym)
        return nullptr;
    auto *a = static_cast<array *>(sym->pointer);
    int count = step->b;
    if (!a || a->dimensions != count)
        return nullptr;
    // The first stored dimension is the index pushed last.
    const double *index = reg + step->dst + count;
    if (count == 1) {
        if (!(*index >= 0 && *index < a->bounds[0]))
            return nullptr;
        return number_elements(a) + static_cast<std::size_t>(*index);
    }
    std::size_t offset = 0, stride = 1;
    for (int k = 0; k < count; k++, index--) {
        if (!(*index >= 0 && *index < a->bounds[k]))
            return nullptr;
        offset += static_cast<std::size_t>(*index) * stride;
        stride *= static_cast<std::size_t>(a->bounds[k]);
    }
    return number_elements(a) + offset;
}

// Each inline command ends by going straight on to the next one's code (a
// jump through the table, no return to a loop head). `sp` is only a short
// name for stackhead: a copy in a local, written back around the handlers,
// measured slower (the compiler spills it).
static void run_fast()
{
    static void *dispatch[command_type_count];
    // The same without the look for a fused run: where a step bails.
    static void *plain[command_type_count];
    static void *step_code[FO_COUNT];
    if (!dispatch[0]) {
        for (auto &d : dispatch)
            d = &&slow;
        // The empty record at the end of the list has this type too.
        dispatch[FIRST_COMMAND] = &&first_command;
        for (unsigned m : marker_types)
            dispatch[m] = &&marker;
        dispatch[PUSHDBL] = &&pushdbl;
        dispatch[PUSHDBLSYM] = &&pushdblsym;
        dispatch[POPDBLSYM] = &&popdblsym;
        dispatch[PUSHFREE] = &&pushfree;
        dispatch[POP] = &&pop;
        dispatch[NEGATE] = &&negate;
        for (unsigned b : {DBLADD, DBLMIN, DBLMUL, DBLDIV, EQ, NE, LT, LE, GT, GE, AND, OR})
            dispatch[b] = &&binary;
        dispatch[NOT] = &&not_;
        dispatch[ANDSHORT] = &&shortcut;
        dispatch[ORSHORT] = &&shortcut;
        dispatch[DECIDE] = &&decide;
        dispatch[QGOTO] = &&qgoto;
        dispatch[QGOSUB] = &&qgosub;
        dispatch[RETURN] = &&return_;
        dispatch[SKIPONCE] = &&skiponce;
        dispatch[STARTFOR] = &&startfor;
        dispatch[FORINCREMENT] = &&forincrement;
        dispatch[FORCHECK] = &&forcheck;
        dispatch[FUNCTION] = &&function;
        dispatch[DOARRAY] = &&doarray;
        dispatch[PUSH_SWITCH_MARK] = &&push_switch_mark;
        dispatch[SWITCH_COMPARE] = &&switch_compare;
        dispatch[CLEAN_SWITCH_MARK] = &&clean_switch_mark;
        dispatch[QCALL] = &&qcall;
        dispatch[PUSHSYMLIST] = &&pushsymlist_;
        dispatch[POPSYMLIST] = &&popsymlist_;
        dispatch[CLEARREFS] = &&clearrefs_;
        dispatch[REQUIRE] = &&require;
        dispatch[RETVAL] = &&retval;
        dispatch[RET_FROM_FUN] = &&ret_from_fun;
        for (int i = 0; i < command_type_count; i++)
            plain[i] = dispatch[i];
        for (unsigned m : marker_types)
            plain[m] = &&marker_plain;
        plain[PUSHDBL] = &&pushdbl_plain;
        plain[PUSHDBLSYM] = &&pushdblsym_plain;
        plain[PUSHFREE] = &&pushfree_plain;
#define FUSED_FORMS(name)                                                                          \
    step_code[FO_##name##_R] = &&fo_##name##_R;                                                    \
    step_code[FO_##name##_K] = &&fo_##name##_K;                                                    \
    step_code[FO_##name##_S] = &&fo_##name##_S;                                                    \
    step_code[FO_##name##_R_SET] = &&fo_##name##_R_SET;                                            \
    step_code[FO_##name##_K_SET] = &&fo_##name##_K_SET;                                            \
    step_code[FO_##name##_S_SET] = &&fo_##name##_S_SET;
        KOB_FUSED_BINARY(FUSED_FORMS)
#undef FUSED_FORMS
        step_code[FO_LOADK] = &&fo_loadk;
        step_code[FO_LOADSYM] = &&fo_loadsym;
        step_code[FO_STORESYM] = &&fo_storesym;
        step_code[FO_NEGATE] = &&fo_negate;
        step_code[FO_NOT] = &&fo_not;
        step_code[FO_ARRAY_LOAD] = &&fo_array_load;
        step_code[FO_ARRAY_STORE] = &&fo_array_store;
        step_code[FO_FORNEXT] = &&fo_fornext;
        step_code[FO_JUMP] = &&fo_jump;
        step_code[FO_CASE] = &&fo_case;
        step_code[FO_DECIDE] = &&fo_decide;
        step_code[FO_SHORTCUT] = &&fo_shortcut;
        step_code[FO_EXIT] = &&fo_exit;
    }

    command *cmd = current;
    command *end = cmdhead;
    stack_entry *&sp = stackhead;
    unsigned t;
    double reg[fused_registers + 1]; // one more for the copy an AND/OR shortcut pushes
    const fused_step *step = nullptr;

// The inline push: a slot that exists and holds no text.
#define FAST_SLOT(e) stack_entry *e = (sp->up && !(sp->pointer && owns_text(sp->kind))) ? sp : nullptr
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
        t = cmd->type;                                                                             \
        if (t >= command_type_count)                                                               \
            goto slow;                                                                             \
        goto *dispatch[t];                                                                         \
    } while (0)
#define NEXT()                                                                                     \
    do {                                                                                           \
        cmd = cmd->next;                                                                           \
        DISPATCH();                                                                                \
    } while (0)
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
            run = fuse_at(cmd, step_code);                                                         \
            if (run == &no_fused_run)                                                              \
                goto plain_label;                                                                  \
        }                                                                                          \
        if (!stack_has_room(fused_registers + 2))                                                  \
            goto plain_label;                                                                      \
        step = run->steps.data();                                                                  \
        goto *step->code;                                                                          \
    } while (0)
// Where a run ends: straight into the run of the next command, if it has one.
#define ENTER_NEXT()                                                                               \
    do {                                                                                           \
        fused_run *next_run = cmd->fused;                                                          \
        if (next_run && next_run != &no_fused_run && stack_has_room(fused_registers + 2)) {        \
            FUZZ_BUDGET()                                                                          \
            step = next_run->steps.data();                                                         \
            goto *step->code;                                                                      \
        }                                                                                          \
        DISPATCH();                                                                                \
    } while (0)
#define STEP()                                                                                     \
    do {                                                                                           \
        step++;                                                                                    \
        goto *step->code;                                                                          \
    } while (0)

    DISPATCH();

first_command:
    if (cmd == end)
        goto done;
    goto slow;

marker:
    TRY_FUSED(marker_plain);
marker_plain:
    NEXT();

pushdbl:
    TRY_FUSED(pushdbl_plain);
pushdbl_plain: {
    FAST_SLOT(e);
    if (!e)
        goto slow;
    sp = e->up;
    e->kind = STK_NUMBER;
    e->value = *static_cast<double *>(cmd->pointer);
    NEXT();
}
pushdblsym:
    TRY_FUSED(pushdblsym_plain);
pushdblsym_plain: {
    FAST_SLOT(e);
    if (!e || !cmd->symcache)
        goto slow;
    sp = e->up;
    e->kind = STK_NUMBER;
    e->value = *static_cast<double *>(cmd->symcache);
    NEXT();
}
popdblsym: {
    stack_entry *e = sp->down;
    if (!is_number(e) || !cmd->symcache)
        goto slow;
    sp = e;
    *static_cast<double *>(cmd->symcache) = e->value;
    NEXT();
}
pushfree:
    TRY_FUSED(pushfree_plain);
pushfree_plain: {
    FAST_SLOT(e);
    if (!e)
        goto slow;
    sp = e->up;
    e->kind = STK_FREE;
    NEXT();
}
pop: {
    stack_entry *e = sp->down;
    if (!e)
        goto slow;
    sp = e;
    NEXT();
}
negate: {
    stack_entry *e = sp->down;
    if (!is_number(e))
        goto slow;
    e->value = -e->value;
    NEXT();
}

// Binary operators: the result goes into the left operand's slot, which is
// where the handler's pop, pop, push puts it.
binary: {
    stack_entry *r = sp->down;
    if (!is_number(r))
        goto slow;
    stack_entry *l = r->down;
    if (!is_number(l))
        goto slow;
    double a = l->value, b = r->value, v;
    switch (t) {
    case DBLADD: v = a + b; break;
    case DBLMIN: v = a - b; break;
    case DBLMUL: v = a * b; break;
    case DBLDIV:
        if (std::fabs(b) < DBL_MIN)
            goto slow;
        v = a / b;
        break;
    case EQ: v = a == b; break;
    case NE: v = a != b; break;
    case LT: v = a < b; break;
    case LE: v = a <= b; break;
    case GT: v = a > b; break;
    case GE: v = a >= b; break;
    case AND: v = truth_of(a) && truth_of(b); break;
    default: v = truth_of(a) || truth_of(b); break;
    }
    l->value = v;
    sp = r;
    NEXT();
}
not_: {
    stack_entry *e = sp->down;
    if (!is_number(e))
        goto slow;
    e->value = truth_of(e->value) ? 0 : 1;
    NEXT();
}
shortcut: {
    // Decided: a copy of the value for the final AND/OR, then the jump that
    // follows; otherwise that jump is skipped.
    double v = sp->down->value;
    bool decided = t == ORSHORT ? v != 0 : v == 0;
    if (decided) {
        FAST_SLOT(e);
        if (!e)
            goto slow;
        sp = e->up;
        e->kind = STK_NUMBER;
        e->value = v;
    } else if (cmd->next != end) {
        cmd = cmd->next;
    }
    NEXT();
}

// The truth test: a true condition skips the jump that follows.
decide: {
    stack_entry *e = sp->down;
    if (!is_number(e))
        goto slow;
    sp = e;
    if (e->value != 0 && cmd->next != end)
        cmd = cmd->next;
    NEXT();
}
qgoto:
    if (signal_arrived)
        goto slow;
    cmd = cmd->jump->next;
    DISPATCH();
qgosub: {
    FAST_SLOT(e);
    if (!e || signal_arrived)
        goto slow;
    sp = e->up;
    e->kind = STK_GOSUB_RETURN;
    e->pointer = cmd;
    cmd = cmd->jump->next;
    DISPATCH();
}
return_: {
    stack_entry *e = sp->down;
    if (!e || e->kind != STK_GOSUB_RETURN)
        goto slow;
    sp = e;
    cmd = static_cast<command *>(e->pointer)->next;
    DISPATCH();
}

// FOR: the stack holds start, end, step and (for the test) v.
skiponce:
    if (cmd->tag) {
        cmd->tag = 0;
        cmd = cmd->next;
    }
    NEXT();
startfor: {
    FAST_SLOT(e);
    if (!e)
        goto slow;
    stack_entry *by = e->down;
    double v = by->down->down->value - by->value;
    sp = e->up;
    e->kind = STK_NUMBER;
    e->value = v;
    NEXT();
}
forincrement: {
    stack_entry *v = sp->down;
    if (!is_number(v) || !is_number(v->down))
        goto slow;
    v->value += v->down->value;
    NEXT();
}
forcheck: {
    stack_entry *ev = sp->down;
    if (!is_number(ev))
        goto slow;
    stack_entry *es = ev->down;
    if (!is_number(es))
        goto slow;
    stack_entry *ee = es->down;
    if (!is_number(ee))
        goto slow;
    stack_entry *start = ee->down;
    if (!is_number(start))
        goto slow;
    start->value = for_runs_on(start->value, ee->value, es->value, ev->value) ? 1 : 0;
    sp = ee;
    NEXT();
}

function: {
    if (cmd->args != FN_MOD)
        goto slow;
    stack_entry *r = sp->down;
    if (!is_number(r))
        goto slow;
    stack_entry *l = r->down;
    if (!is_number(l))
        goto slow;
    if (!whole_mod(l->value, r->value, l->value))
        goto slow;
    sp = r;
    NEXT();
}

doarray: {
    // Reading or storing a number element with all indices in range.
    auto *sym = static_cast<symbol *>(cmd->symcache);
    int count = cmd->args;
    int access = cmd->tag;
    if (!sym || count <= 0 || (access != ACC_PUSH_NUMBER && access != ACC_STORE_NUMBER))
        goto slow;
    auto *a = static_cast<array *>(sym->pointer);
    if (a->dimensions != count)
        goto slow;
    stack_entry *e = sp->down;
    double number = 0;
    if (access == ACC_STORE_NUMBER) {
        if (!is_number(e))
            goto slow;
        number = e->value;
        e = e->down;
    }
    std::size_t offset = 0, stride = 1;
    for (int k = 0; k < count; k++, e = e->down) {
        if (!is_number(e))
            goto slow;
        double index = e->value;
        if (!(index >= 0 && index < a->bounds[k]))
            goto slow;
        offset += static_cast<std::size_t>(index) * stride;
        stride *= static_cast<std::size_t>(a->bounds[k]);
    }
    if (!e || e->kind != STK_FREE)
        goto slow;
    double *elements = number_elements(a);
    if (access == ACC_STORE_NUMBER) {
        elements[offset] = number;
        sp = e;
    } else {
        e->kind = STK_NUMBER;
        e->value = elements[offset];
        sp = e->up;
    }
    NEXT();
}

// SWITCH over a number: the mark, then the value, stay on the stack.
push_switch_mark: {
    FAST_SLOT(e);
    if (!e)
        goto slow;
    sp = e->up;
    e->kind = STK_SWITCH_MARK;
    e->pointer = nullptr;
    NEXT();
}
switch_compare: {
    // The CASE value is replaced by the result of the comparison.
    stack_entry *c = sp->down;
    if (!is_number(c))
        goto slow;
    stack_entry *v = c->down;
    if (!v || (v->kind != STK_NUMBER && v->kind != STK_SWITCH_NUMBER_HIT))
        goto slow;
    c->value = (v->kind == STK_SWITCH_NUMBER_HIT || v->value == c->value) ? 1 : 0;
    NEXT();
}
// END SWITCH over a number: the value and the mark go.
clean_switch_mark: {
    if (cmd->args != 0 || cmd->tag != 0)
        goto slow;
    stack_entry *value = sp->down;
    if (!value || (value->kind != STK_NUMBER && value->kind != STK_SWITCH_NUMBER_HIT))
        goto slow;
    stack_entry *mark = value->down;
    if (!mark || mark->kind != STK_SWITCH_MARK)
        goto slow;
    sp = mark;
    NEXT();
}

// A subroutine call, its scope and its return, as their handlers do them on
// the common case (nothing to report, nothing to trace).
qcall:
    if (signal_arrived)
        goto slow;
    current = cmd; // a stack overflow names the call
    push_sub_return(cmd);
    cmd = cmd->jump->next;
    if (endreason != END_NONE) {
        current = cmd;
        return;
    }
    DISPATCH();
pushsymlist_:
    pushsymlist();
    NEXT();
popsymlist_:
    popsymlist();
    NEXT();
clearrefs_:
    clearrefs(cmd);
    NEXT();
require: {
    stack_entry *e = sp->down;
    if (!e || e->kind != cmd->tag)
        goto slow;
    NEXT();
}
retval: {
    // The value returned is of the declared kind: the return entry comes on top.
    stack_entry *value = sp->down;
    if (!cmd->args || cmd->args != cmd->tag || !value || !value->down)
        goto slow;
    swap();
    NEXT();
}
ret_from_fun: {
    stack_entry *e = sp->down;
    if (!e || e->kind != STK_SUB_RETURN)
        goto slow;
    sp = e;
    cmd = static_cast<command *>(e->pointer)->next;
    DISPATCH();
}

// ---- the steps of fused runs ----------------------------------------------
// Operands in registers; a step that meets anything but the common case bails.
#define FUSED_FORM(label, right, compute, finish)                                                  \
    label : {                                                                                      \
        double a = reg[step->a], b = right, r;                                                     \
        compute;                                                                                   \
        reg[step->dst] = r;                                                                        \
        finish;                                                                                    \
        STEP();                                                                                    \
    }
#define FUSED_STORE *variable_of(step->store_sym) = r
#define FUSED_LABELS(name, compute)                                                                \
    FUSED_FORM(fo_##name##_R, reg[step->b], compute, (void)0)                                      \
    FUSED_FORM(fo_##name##_K, step->k, compute, (void)0)                                           \
    FUSED_FORM(fo_##name##_S, *variable_of(step->sym), compute, (void)0)                           \
    FUSED_FORM(fo_##name##_R_SET, reg[step->b], compute, FUSED_STORE)                              \
    FUSED_FORM(fo_##name##_K_SET, step->k, compute, FUSED_STORE)                                   \
    FUSED_FORM(fo_##name##_S_SET, *variable_of(step->sym), compute, FUSED_STORE)
    FUSED_LABELS(ADD, r = a + b)
    FUSED_LABELS(SUB, r = a - b)
    FUSED_LABELS(MUL, r = a * b)
    FUSED_LABELS(DIV, if (std::fabs(b) < DBL_MIN) goto bail; r = a / b)
    FUSED_LABELS(EQ, r = a == b)
    FUSED_LABELS(NE, r = a != b)
    FUSED_LABELS(LT, r = a < b)
    FUSED_LABELS(LE, r = a <= b)
    FUSED_LABELS(GT, r = a > b)
    FUSED_LABELS(GE, r = a >= b)
    FUSED_LABELS(AND, r = truth_of(a) && truth_of(b))
    FUSED_LABELS(OR, r = truth_of(a) || truth_of(b))
    FUSED_LABELS(MOD, if (!whole_mod(a, b, r)) goto bail)
#undef FUSED_LABELS
#undef FUSED_STORE
#undef FUSED_FORM

fo_loadk:
    reg[step->dst] = step->k;
    STEP();
fo_loadsym: {
    reg[step->dst] = *variable_of(step->sym);
    STEP();
}
fo_storesym: {
    *variable_of(step->sym) = reg[step->a];
    STEP();
}
fo_negate:
    reg[step->dst] = -reg[step->dst];
    STEP();
fo_not:
    reg[step->dst] = truth_of(reg[step->dst]) ? 0 : 1;
    STEP();
fo_array_load: {
    double *element = element_at(step, reg);
    if (!element)
        goto bail;
    reg[step->dst] = *element;
    STEP();
}
fo_array_store: {
    double *element = element_at(step, reg);
    if (!element)
        goto bail;
    *element = reg[step->dst + step->b + 1];
    STEP();
}
fo_fornext: {
    if (step->skip->tag || signal_arrived)
        goto bail;
    double first = limit_of(step, reg, 0), last = limit_of(step, reg, 1), by = limit_of(step, reg, 2);
    *variable_of(step->store_sym) = *variable_of(step->sym) + by;
    bool run = for_runs_on(first, last, by, *variable_of(step->check_sym));
    write_back(reg, step->dst, step->free_mask);
    cmd = step->branch->next;
    if (run && cmd != end)
        cmd = cmd->next;
    ENTER_NEXT();
}
fo_case: {
    bool hit;
    if (step->a == on_stack) {
        stack_entry *value = sp->down;
        if (!value || (value->kind != STK_NUMBER && value->kind != STK_SWITCH_NUMBER_HIT))
            goto bail;
        hit = value->kind == STK_SWITCH_NUMBER_HIT || value->value == step->k;
    } else {
        hit = reg[step->a] == step->k;
    }
    if (!hit)
        STEP();
    write_back(reg, step->depth, step->free_mask);
    cmd = step->branch->next;
    if (cmd != end)
        cmd = cmd->next;
    ENTER_NEXT();
}
fo_jump:
    if (signal_arrived)
        goto bail;
    STEP();
fo_decide: {
    double value = reg[step->a];
    write_back(reg, step->depth - 1, step->free_mask);
    cmd = step->origin->next;
    if (value != 0 && cmd != end)
        cmd = cmd->next;
    ENTER_NEXT();
}
fo_shortcut: {
    // Undecided, the run goes on with the other operand; decided, it ends
    // with a copy of the value for the final AND/OR and the jump to it.
    double value = reg[step->a];
    if (!(step->b ? value != 0 : value == 0))
        STEP();
    int depth = step->depth;
    reg[depth] = value;
    write_back(reg, depth + 1, step->free_mask & ~(1u << depth));
    cmd = step->origin->next;
    ENTER_NEXT();
}
fo_exit:
    write_back(reg, step->depth, step->free_mask);
    cmd = step->origin;
    // The command the run stopped before has been resolved since (a GOTO
    // became a QGOTO, say): the run is compiled again, longer.
    if (cmd->type != step->exit_type)
        step->start->fused = nullptr;
    ENTER_NEXT();
bail:
    write_back(reg, step->depth, step->free_mask);
    cmd = step->origin;
    t = cmd->type; // the inline code of some commands serves several types
    goto *plain[t];

slow:
    t = cmd->type;
    current = cmd;
    if (t < 1 || t > 266) {
        not_implemented(cmd);
        return;
    }
    handlers[t](cmd);
    after_handler(t);
    if (!keeps_current[t])
        current = current->next;
    cmd = current;
    end = cmdhead;
    if (endreason != END_NONE || debugging())
        return;
    DISPATCH();

done:
    current = cmd;
#undef STEP
#undef ENTER_NEXT
#undef TRY_FUSED
#undef NEXT
#undef DISPATCH
#undef FUZZ_BUDGET
#undef FAST_SLOT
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
    unsigned t = cmd->type;
    if (t < 1 || t > 266) {
        not_implemented(cmd);
        return false;
    }
    handlers[t](cmd);
    after_handler(t);
    if (!keeps_current[t])
        current = current->next;
    return true;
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
