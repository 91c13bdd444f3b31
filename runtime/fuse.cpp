// Compiles fused runs (see fuse.h). Only the shape of the commands is looked
// at here; every check that depends on values is made by the steps.
#include "runtime/fuse.h"

#include <algorithm>
#include <memory>

#include "core/command.h"
#include "core/function_codes.h"
#include "core/numbers.h"
#include "runtime/arrays.h"

namespace kob {

fused_run no_fused_run;

// Runs live as long as the program; kept here, so that a command record given
// back to its pool never loses one.
static std::vector<std::unique_ptr<fused_run>> all_runs;

namespace {

// Runs longer than this end with an exit; so do runs that would need more
// registers than there are.
constexpr std::size_t max_steps = 96;

fused_op binary_op(const command *c)
{
    switch (c->type) {
    case DBLADD: return FO_ADD_R;
    case DBLMIN: return FO_SUB_R;
    case DBLMUL: return FO_MUL_R;
    case DBLDIV: return FO_DIV_R;
    case EQ: return FO_EQ_R;
    case NE: return FO_NE_R;
    case LT: return FO_LT_R;
    case LE: return FO_LE_R;
    case GT: return FO_GT_R;
    case GE: return FO_GE_R;
    case AND: return FO_AND_R;
    case OR: return FO_OR_R;
    case FUNCTION: return c->args == FN_MOD ? FO_MOD_R : FO_COUNT;
    default: return FO_COUNT;
    }
}

class run_builder {
public:
    explicit run_builder(command *first) : start(first), at(first) {}

    fused_run *build()
    {
        take_operands();
        while (take(at)) {
        }
        if (at) {
            fused_step &exit = emit(FO_EXIT, at);
            exit.start = start;
            exit.exit_type = at->type;
        }
        // A run of one step saves nothing over the command itself.
        if (work < 2)
            return &no_fused_run;
        mark_taken_from_last();
        auto &run = all_runs.emplace_back(std::make_unique<fused_run>());
        run->start = start;
        run->steps = std::move(steps);
        return run.get();
    }

private:
    std::vector<fused_step> steps;
    std::vector<command *> taken;
    command *start;
    command *at;
    int depth = 0;
    unsigned free_mask = 0;
    int work = 0;

    // The register a step reads as its first operand.
    static int first_operand(const fused_step &s)
    {
        return s.op == FO_NEGATE || s.op == FO_NOT ? s.dst : s.a;
    }

    // Steps run in order from the first, so the register the step before
    // computed is known at each; a JUMP leaves it as it is.
    void mark_taken_from_last()
    {
        int last = -1;
        for (fused_step &s : steps) {
            auto op = static_cast<fused_op>(s.op);
            if (last >= 0 && may_take_last(op, from_last_first) && first_operand(s) == last)
                s.from_last = from_last_first;
            else if (last >= 0 && may_take_last(op, from_last_second) && s.b == last)
                s.from_last = from_last_second;
            if (computes(op))
                last = s.dst;
            else if (op != FO_JUMP)
                last = -1;
        }
    }

    bool number_at(int r) const { return r >= 0 && r < depth && !((free_mask >> r) & 1u); }
    bool numbers_on_top(int n) const
    {
        for (int i = 1; i <= n; i++)
            if (!number_at(depth - i))
                return false;
        return true;
    }
    bool room_for(int n) const { return depth + n <= fused_registers; }

    fused_step &emit(fused_op op, command *origin)
    {
        fused_step &s = steps.emplace_back();
        s.op = op;
        s.origin = origin;
        s.depth = static_cast<std::uint8_t>(depth);
        s.free_mask = static_cast<std::uint16_t>(free_mask);
        if (op != FO_EXIT && op != FO_JUMP)
            work++;
        return s;
    }

    void push_number() { free_mask &= ~(1u << depth), depth++; }

    // Goes on with `next`.
    bool go_on(command *next)
    {
        at = next;
        return true;
    }

    // Takes command `c` into the run; false ends the run before `c` (or, for a
    // branch, with it: `at` is then null).
    bool take(command *c)
    {
        if (steps.size() >= max_steps || c == cmdhead ||
            std::find(taken.begin(), taken.end(), c) != taken.end())
            return false;
        taken.push_back(c);
        unsigned t = c->type;
        if (is_marker(t))
            return go_on(c->next);
        fused_op binary = binary_op(c);
        if (binary != FO_COUNT)
            return take_binary(c, binary);
        switch (t) {
        case PUSHDBL: return take_load(c, FO_LOADK);
        case PUSHDBLSYM: return take_load(c, FO_LOADSYM);
        case POPDBLSYM: return take_store(c);
        case PUSHFREE: return take_free(c);
        case POP: return take_pop(c);
        case NEGATE: return take_unary(c, FO_NEGATE);
        case NOT: return take_unary(c, FO_NOT);
        case DOARRAY: return take_array(c);
        case SKIPONCE:
            // A FOR pass, whose head has one shape; the first pass is left to
            // the commands.
            take_for_next(c);
            return false;
        case QGOTO: return take_jump(c);
        case SWITCH_COMPARE: return take_case(c);
        case DECIDE: take_decide(c); return false;
        case QCALL: take_call(c); return false;
        case CLEARREFS: take_sub_return(c); return false;
        case ANDSHORT:
        case ORSHORT: return take_shortcut(c);
        default: return false;
        }
    }

    // A run that starts at an operation takes its operands, numbers the
    // commands before it left on the stack (the value of a call, say), into
    // its registers; written back, they are the same entries again.
    void take_operands()
    {
        if (!at || binary_op(at) == FO_COUNT)
            return;
        fused_step &s = emit(FO_TAKE, at);
        work--; // only a move
        s.b = 2;
        free_mask = 0;
        depth = 2;
    }

    // A constant or a variable pushed.
    bool take_load(command *c, fused_op op)
    {
        if (!room_for(1))
            return false;
        fused_step &s = emit(op, c);
        if (op == FO_LOADK)
            s.k = *static_cast<double *>(c->pointer);
        else
            s.sym = c;
        s.dst = static_cast<std::uint8_t>(depth);
        push_number();
        return go_on(c->next);
    }

    // An assignment: joined to the operation that computed its value, or a
    // step of its own.
    bool take_store(command *c)
    {
        if (!numbers_on_top(1))
            return false;
        if (!store_into_last(c)) {
            fused_step &s = emit(FO_STORESYM, c);
            s.sym = c;
            s.a = static_cast<std::uint8_t>(--depth);
        }
        return go_on(c->next);
    }

    // The mark below an index list and a POP only move the top.
    bool take_free(command *c)
    {
        if (!room_for(1))
            return false;
        free_mask |= 1u << depth;
        depth++;
        return go_on(c->next);
    }
    bool take_pop(command *c)
    {
        if (depth < 1)
            return false;
        depth--;
        return go_on(c->next);
    }

    bool take_unary(command *c, fused_op op)
    {
        if (!numbers_on_top(1))
            return false;
        emit(op, c).dst = static_cast<std::uint8_t>(depth - 1);
        return go_on(c->next);
    }

    // A resolved GOTO: the run follows it.
    bool take_jump(command *c)
    {
        command *target = c->jump ? c->jump->next : nullptr;
        if (!target)
            return false;
        emit(FO_JUMP, c);
        return go_on(target);
    }

    // The truth test: the branch ends the run.
    void take_decide(command *c)
    {
        if (!numbers_on_top(1))
            return;
        emit(FO_DECIDE, c).a = static_cast<std::uint8_t>(depth - 1);
        at = nullptr;
    }

    // A call whose arguments are the numbers above the topmost free entry
    // (its argument mark) ends the run: the step makes the frame itself.
    void take_call(command *c)
    {
        int mark = depth - 1;
        while (mark >= 0 && !((free_mask >> mark) & 1u))
            mark--;
        if (mark < 0)
            return;
        fused_step &s = emit(FO_CALL, c);
        s.a = static_cast<std::uint8_t>(mark);
        s.b = static_cast<std::uint8_t>(depth - 1 - mark);
        at = nullptr;
    }

    // The return of a number that is the run's only register, the return
    // entry below it: CLEARREFS, POPSYMLIST, RETVAL and RET_FROM_FUN.
    void take_sub_return(command *clear)
    {
        command *pop_scope = clear->next, *retval = pop_scope->next;
        if (depth != 1 || !numbers_on_top(1) || pop_scope->type != POPSYMLIST ||
            retval->type != RETVAL || retval->next->type != RET_FROM_FUN || retval->args != 1 ||
            retval->tag != 1)
            return;
        emit(FO_SUBRETURN, clear);
        at = nullptr;
    }

    // An AND/OR shortcut: the run follows the path past the jump, where the
    // other operand is computed.
    bool take_shortcut(command *c)
    {
        if (!numbers_on_top(1) || c->next == cmdhead)
            return false;
        fused_step &s = emit(FO_SHORTCUT, c);
        s.a = static_cast<std::uint8_t>(depth - 1);
        s.b = c->type == ORSHORT;
        return go_on(c->next->next);
    }

    // The head of every FOR pass after the first: SKIPONCE; the GOTO over the
    // start; v + step into v; v again; FORCHECK; DECIDE. Start, end and step
    // are the three registers on top. Of another shape, the run ends before
    // the SKIPONCE.
    void take_for_next(command *skip)
    {
        command *jump = skip->next;
        if (!numbers_on_top(3) || jump->type != QGOTO || !jump->jump)
            return;
        command *load = jump->jump->next;
        command *increment = load->next;
        command *store = increment ? increment->next : nullptr;
        command *reload = store ? store->next : nullptr;
        command *check = reload ? reload->next : nullptr;
        command *decide = check ? check->next : nullptr;
        if (!decide || load->type != PUSHDBLSYM || increment->type != FORINCREMENT ||
            store->type != POPDBLSYM || reload->type != PUSHDBLSYM || check->type != FORCHECK ||
            decide->type != DECIDE)
            return;
        // Limits loaded just before (constants and variables) are read by the
        // step itself, in the same order; the step then starts where the
        // first of those loads started.
        auto base = static_cast<std::uint8_t>(depth - 3);
        std::size_t keep = steps.size();
        while (keep > 0 && (steps[keep - 1].op == FO_LOADK || steps[keep - 1].op == FO_LOADSYM) &&
               steps[keep - 1].dst >= base)
            keep--;
        std::vector<fused_step> loads(steps.begin() + static_cast<std::ptrdiff_t>(keep), steps.end());
        steps.resize(keep);
        fused_step &s = emit(FO_FORNEXT, loads.empty() ? skip : loads.front().origin);
        if (!loads.empty()) {
            s.depth = loads.front().depth;
            s.free_mask = loads.front().free_mask;
        }
        for (const fused_step &l : loads) {
            int i = l.dst - base;
            s.limit_from[i] = l.op == FO_LOADK ? LIMIT_CONSTANT : LIMIT_VARIABLE;
            s.limit_k[i] = l.k;
            s.limit_sym[i] = l.sym;
        }
        s.dst = base;
        s.skip = skip;
        s.sym = load;
        s.store_sym = store;
        s.check_sym = reload;
        s.branch = decide;
        at = nullptr; // the branch ends the run
    }

    // CASE k: the constant just loaded, SWITCH_COMPARE and DECIDE become one
    // step, which leaves the run on a match and goes on along the path to the
    // next CASE otherwise. The SWITCH value is the register below the
    // constant, or the stack's top when the constant is the only register.
    bool take_case(command *compare)
    {
        command *decide = compare->next;
        if (steps.empty() || decide->type != DECIDE)
            return false;
        fused_step &last = steps.back();
        if (last.op != FO_LOADK || last.dst != depth - 1 || !numbers_on_top(1))
            return false;
        if (depth >= 2 && !number_at(depth - 2))
            return false;
        last.op = FO_CASE;
        last.a = depth >= 2 ? static_cast<std::uint8_t>(depth - 2) : on_stack;
        last.branch = decide;
        depth--;
        return go_on(decide->next);
    }

    // An assignment right after the operation that computed its value.
    bool store_into_last(command *c)
    {
        if (steps.empty())
            return false;
        fused_step &last = steps.back();
        if (!is_binary(last.op) || stores(last.op) || last.dst != depth - 1)
            return false;
        last.op = with_store(last.op);
        last.store_sym = c;
        depth--;
        return true;
    }

    bool take_binary(command *c, fused_op op)
    {
        if (!numbers_on_top(2))
            return false;
        auto r = static_cast<std::uint8_t>(depth - 2);
        // The right operand just loaded becomes part of the operation; the
        // step then starts with the load's command.
        fused_step *last = steps.empty() ? nullptr : &steps.back();
        if (last && (last->op == FO_LOADK || last->op == FO_LOADSYM) && last->dst == depth - 1) {
            if (op == FO_MOD_R && last->op == FO_LOADK && is_whole_divisor(last->k))
                op = FO_MOD_WHOLE_R;
            last->op = with_form(op, last->op == FO_LOADK ? form_k : form_s);
            last->dst = last->a = r;
            work++;
        } else {
            fused_step &s = emit(op, c);
            s.dst = s.a = r;
            s.b = static_cast<std::uint8_t>(depth - 1);
        }
        depth--;
        return go_on(c->next);
    }

    // A number element read or stored with every index on the stack above
    // the free entry the element takes (read) or leaves (store).
    bool take_array(command *c)
    {
        int count = c->args;
        bool store = c->tag == ACC_STORE_NUMBER;
        if (count <= 0 || count > max_dimensions || (!store && c->tag != ACC_PUSH_NUMBER))
            return false;
        int slot = depth - 1 - count - (store ? 1 : 0);
        if (slot < 0 || !((free_mask >> slot) & 1u) || !numbers_on_top(count + (store ? 1 : 0)))
            return false;
        fused_step &s = emit(store ? FO_ARRAY_STORE : FO_ARRAY_LOAD, c);
        s.sym = c;
        s.dst = static_cast<std::uint8_t>(slot);
        s.b = static_cast<std::uint8_t>(count);
        depth = slot;
        if (!store)
            push_number();
        return go_on(c->next);
    }
};

} // namespace

std::size_t fused_runs_made() { return all_runs.size(); }

fused_run *compile_fused_run(command *start)
{
    run_builder builder(start);
    return builder.build();
}

} // namespace kob
