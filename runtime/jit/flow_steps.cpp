// The JIT's steps that go from run to run: the command after a run (into
// its compiled code, or carried out here), branches, FOR passes, CASE and
// the run's ends.
#include "runtime/jit/compiler.h"

#include <cstddef>

#include "core/stack.h"
#include "runtime/fast_commands.h"
#include "runtime/fused_steps.h"

namespace kob::jit {

namespace {

// What run_fused carries out between two runs (a resolved GOTO, the marks
// of a SWITCH, a GOSUB and its RETURN, a call into a frame, a SUB's common
// return): the command to go on with, or null where run_fused would go back
// to the fast loop with `cmd`, which is then left as it was.
[[maybe_unused]] command *between(command *cmd)
{
    command *at = cmd;
    switch (cmd->type) {
    case QGOTO: return fast::qgoto(at, cmdhead) ? at : nullptr;
    case PUSH_SWITCH_MARK: return fast::push_switch_mark(at, cmdhead) ? at : nullptr;
    case CLEAN_SWITCH_MARK: return fast::clean_switch_mark(at, cmdhead) ? at : nullptr;
    case QGOSUB: return fast::qgosub(at, cmdhead) ? at : nullptr;
    case RETURN: return fast::return_(at, cmdhead) ? at : nullptr;
    case QCALL: return signal_arrived ? nullptr : call_into_frame(cmd);
    case CLEARREFS: return fast::sub_return(at) ? at : nullptr;
    default: return nullptr;
    }
}

} // namespace

void run_compiler::go_on_at(command *next, int hops)
{
    Label out = a.newLabel();
    constexpr int entry = sizeof(stack_entry);
    const int kind = static_cast<int>(offsetof(stack_entry, kind));
    const int pointer = static_cast<int>(offsetof(stack_entry, pointer));
    unsigned type = next ? next->type : 0;
    bool inline_here = hops < 4 && next && !next->fused &&
                       (type == PUSH_SWITCH_MARK || type == RETURN ||
                        (type == CLEAN_SWITCH_MARK && !next->args && !next->tag) ||
                        ((type == QGOTO || type == QGOSUB) && next->jump && next->jump->next));
#ifdef KOB_FUZZ
    inline_here = false; // run_fused counts what lies between runs against the budget
#endif
    if (!inline_here) {
        if (const fused_run *r = run_to_inline(next))
            return inline_run(*r);
        a.mov(rax, address(next));
        chain_in_rax(may_come_between(type));
        return;
    }
    // These types never change (only generic commands are resolved).
    if (type == QGOSUB)
        a.mov(rax, address(next));
    if (type != QGOTO)
        a.mov(rdx, qword_ptr(stackhead_base));
    switch (type) {
    case QGOTO:
        a.cmp(dword_ptr(signal_base), 0);
        a.jne(out);
        go_on_at(next->jump->next, hops + 1);
        break;
    case PUSH_SWITCH_MARK:
    case QGOSUB: {
        // free_slot(): a slot made above the top, holding no text.
        a.lea(rsi, ptr(rdx, entry));
        a.cmp(rsi, qword_ptr(slots_made_base));
        a.jae(out);
        slot_holds_no_text(rdx, 0, out);
        if (type == QGOSUB) {
            a.cmp(dword_ptr(signal_base), 0);
            a.jne(out);
        }
        a.mov(qword_ptr(stackhead_base), rsi);
        a.mov(dword_ptr(rdx, kind), type == QGOSUB ? STK_GOSUB_RETURN : STK_SWITCH_MARK);
        if (type == QGOSUB)
            a.mov(qword_ptr(rdx, pointer), rax);
        go_on_at(type == QGOSUB ? next->jump->next : next->next, hops + 1);
        break;
    }
    case CLEAN_SWITCH_MARK: {
        Label number = a.newLabel();
        a.mov(esi, dword_ptr(rdx, kind - entry));
        a.cmp(esi, STK_NUMBER);
        a.je(number);
        a.cmp(esi, STK_SWITCH_NUMBER_HIT);
        a.jne(out);
        a.bind(number);
        a.cmp(dword_ptr(rdx, kind - 2 * entry), STK_SWITCH_MARK);
        a.jne(out);
        a.lea(rsi, ptr(rdx, -2 * entry));
        a.mov(qword_ptr(stackhead_base), rsi);
        go_on_at(next->next, hops + 1);
        break;
    }
    case RETURN:
        a.cmp(dword_ptr(rdx, kind - entry), STK_GOSUB_RETURN);
        a.jne(out);
        a.lea(rsi, ptr(rdx, -entry));
        a.mov(qword_ptr(stackhead_base), rsi);
        a.mov(rax, qword_ptr(rsi, pointer));
        a.mov(rax, qword_ptr(rax, offsetof(command, next)));
        chain_in_rax();
        break;
    default: break;
    }
    a.bind(out);
    a.mov(rax, address(next));
    a.jmp(dispatch);
}

void run_compiler::emit_dispatch()
{
    a.bind(dispatch);
    chain_in_rax();
    // A command without machine code: no run, a run not compiled (yet),
    // or one where no run is worth it (no_fused_run).
    a.bind(no_entry_between);
    a.mov(rcx, qword_ptr(rax, offsetof(command, fused)));
    a.test(rcx, rcx);
    a.jz(no_run);
    a.jmp(not_compiled);
    a.bind(no_entry);
    a.mov(rcx, qword_ptr(rax, offsetof(command, fused)));
    a.test(rcx, rcx);
    a.jz(return_next);
    // A run that has no machine code (yet) is run_fused's to take.
    a.bind(not_compiled);
    a.mov(rdx, address(&no_fused_run));
    a.cmp(rcx, rdx);
    a.jne(return_next);
    a.bind(no_run);
#ifndef KOB_FUZZ
    a.mov(rbx, rax);
    a.mov(rdi, rax);
    call_function(function_address(between));
    a.test(rax, rax);
    a.jnz(dispatch);
    a.mov(rax, rbx);
#endif
    a.bind(return_next);
    a.xor_(edx, edx);
    a.jmp(epilogue);
}

bool run_compiler::may_come_between(unsigned type)
{
    switch (type) {
    case QGOTO: case PUSH_SWITCH_MARK: case CLEAN_SWITCH_MARK: case QGOSUB: case RETURN:
    case QCALL: case CLEARREFS: case GOTO: case GOSUB: case CALL: case FUNCTION_OR_ARRAY:
    case STRINGFUNCTION_OR_ARRAY:
        return true;
    default: return false;
    }
}

void run_compiler::chain_in_rax(bool maybe_between)
{
#ifndef KOB_FUZZ
    a.mov(rdx, qword_ptr(rax, offsetof(command, native_entry)));
    a.test(rdx, rdx);
    a.jz(maybe_between ? no_entry_between : no_entry);
    a.jmp(rdx);
#else
    (void)maybe_between;
    a.jmp(return_next);
#endif
}

Operand run_compiler::limit(const fused_step &s, int i)
{
    switch (s.limit_from[i]) {
    case LIMIT_CONSTANT: return number(s.limit_k[i]);
    case LIMIT_REGISTER: return xmm(s.dst + i);
    default:
        variable(s.limit_sym[i]);
        a.movsd(scratch1, qword_ptr(rax));
        a.movsd(limit_slot(i), scratch1);
        return limit_slot(i);
    }
}

void run_compiler::ucomisd_with(const Xmm &x, const Operand &o)
{
    if (o.isReg())
        a.ucomisd(x, o.as<Xmm>());
    else
        a.ucomisd(x, o.as<Mem>());
}

void run_compiler::addsd_with(const Xmm &x, const Operand &o)
{
    if (o.isReg())
        a.addsd(x, o.as<Xmm>());
    else
        a.addsd(x, o.as<Mem>());
}

void run_compiler::for_next(const fused_step &s)
{
    Label fail = give_up(s);
    a.mov(rax, address(s.skip));
    a.cmp(dword_ptr(rax, offsetof(command, tag)), 0);
    a.jne(fail);
    a.cmp(dword_ptr(signal_base), 0);
    a.jne(fail);
    Operand first = limit(s, 0), upto = limit(s, 1), by = limit(s, 2);
    variable(s.sym);
    a.movsd(scratch2, qword_ptr(rax));
    addsd_with(scratch2, by);
    variable(s.store_sym);
    a.movsd(qword_ptr(rax), scratch2);
    // The variable read again is nearly always the one just stored.
    Label same_variable = a.newLabel();
    a.mov(qword_ptr(rsp, just_stored), rax);
    variable(s.check_sym);
    a.cmp(rax, qword_ptr(rsp, just_stored));
    a.je(same_variable);
    a.movsd(scratch2, qword_ptr(rax));
    a.bind(same_variable);
    // for_runs_on: counting up (step >= 0, first <= v <= upto) or down
    // (step <= 0, upto <= v <= first). A constant step other than 0
    // tests its one direction.
    Label on = a.newLabel(), off = a.newLabel();
    bool constant_step = s.limit_from[2] == LIMIT_CONSTANT;
    double step_value = s.limit_k[2];
    if (constant_step && (step_value > 0 || step_value < 0)) {
        bool up = step_value > 0;
        ucomisd_with(scratch2, up ? first : upto);
        a.jb(off);
        ucomisd_with(scratch2, up ? upto : first);
        a.ja(off);
        a.jp(off);
    } else {
        Label down = a.newLabel();
        a.xorps(scratch1, scratch1);
        ucomisd_with(scratch1, by);
        a.ja(down);
        a.jp(down);
        ucomisd_with(scratch2, first);
        a.jb(down);
        ucomisd_with(scratch2, upto);
        a.ja(down);
        a.jp(down);
        a.jmp(on);
        a.bind(down);
        ucomisd_with(scratch1, by);
        a.jb(off);
        ucomisd_with(scratch2, upto);
        a.jb(off);
        ucomisd_with(scratch2, first);
        a.ja(off);
        a.jp(off);
    }
    a.bind(on);
    command *after = s.branch->next;
    write_registers_back(s.dst, s.free_mask);
    enter_next(after->next);
    a.bind(off);
    write_registers_back(s.dst, s.free_mask);
    enter_next(after);
}

void run_compiler::case_step(const fused_step &s)
{
    Label hit = a.newLabel(), miss = a.newLabel();
    if (s.a == on_stack) {
        Label fail = give_up(s);
        constexpr int below = -static_cast<int>(sizeof(stack_entry));
        a.mov(rax, qword_ptr(stackhead_base));
        a.mov(ecx, dword_ptr(rax, below + static_cast<int>(offsetof(stack_entry, kind))));
        a.cmp(ecx, STK_SWITCH_NUMBER_HIT);
        a.je(hit);
        a.cmp(ecx, STK_NUMBER);
        a.jne(fail);
        a.movsd(scratch1, qword_ptr(rax, below + static_cast<int>(offsetof(stack_entry, value))));
        a.ucomisd(scratch1, number(s.k));
    } else {
        a.ucomisd(xmm(s.a), number(s.k));
    }
    a.jne(miss);
    a.jp(miss);
    a.bind(hit);
    write_registers_back(s.depth, s.free_mask);
    enter_next(s.branch->next->next);
    a.bind(miss);
}

void run_compiler::decide(const fused_step &s)
{
    Label truth_true = a.newLabel();
    a.xorps(scratch1, scratch1);
    a.ucomisd(xmm(s.a), scratch1);
    a.jne(truth_true);
    a.jp(truth_true);
    decide_ends(s, truth_true);
}

void run_compiler::decide_ends(const fused_step &s, Label truth_true)
{
    write_registers_back(s.depth - 1, s.free_mask);
    enter_next(s.origin->next);
    a.bind(truth_true);
    write_registers_back(s.depth - 1, s.free_mask);
    enter_next(s.origin->next->next);
}

void run_compiler::shortcut(const fused_step &s)
{
    Label decided = a.newLabel(), undecided = a.newLabel();
    a.xorps(scratch1, scratch1);
    a.ucomisd(xmm(s.a), scratch1);
    if (s.b) { // OR: decided by anything but 0
        a.jne(decided);
        a.jp(decided);
        a.jmp(undecided);
    } else { // AND: decided by 0
        a.jne(undecided);
        a.jp(undecided);
    }
    a.bind(decided);
    spill();
    int depth = s.depth;
    a.movsd(scratch1, xmm(s.a));
    a.movsd(spilled(depth), scratch1);
    store_onto_stack(depth + 1, s.free_mask & ~(1u << depth));
    enter_next(s.origin->next);
    a.bind(undecided);
}

void run_compiler::take(const fused_step &s)
{
    Label fail = give_up(s);
    constexpr int entry = sizeof(stack_entry);
    a.mov(rax, qword_ptr(stackhead_base));
    for (int r = 0; r < s.b; r++) {
        a.cmp(dword_ptr(rax, -entry * (r + 1) + static_cast<int>(offsetof(stack_entry, kind))),
              STK_NUMBER);
        a.jne(fail);
    }
    for (int r = 0; r < s.b; r++)
        a.movsd(xmm(r),
                qword_ptr(rax, -entry * (s.b - r) + static_cast<int>(offsetof(stack_entry, value))));
    a.sub(rax, entry * s.b);
    a.mov(qword_ptr(stackhead_base), rax);
}

void run_compiler::exit_step(const fused_step &s)
{
    write_registers_back(s.depth, s.free_mask);
    // The command the run stopped before has been resolved since: the
    // run is compiled again, longer. (The commands carried out between
    // runs are never resolved into another type.) A copy of the run
    // compiled into another one goes on as it is: it would forget the
    // longer run each time it passes here.
    unsigned type = s.origin->type;
    if (inline_depth > 0 ||
        (type == s.exit_type && (type == QGOTO || type == QGOSUB || type == RETURN ||
                                 type == PUSH_SWITCH_MARK || type == CLEAN_SWITCH_MARK))) {
        enter_next(s.origin);
        return;
    }
    Label same = a.newLabel();
    a.mov(rax, address(s.origin));
    a.cmp(dword_ptr(rax, offsetof(command, type)), s.exit_type);
    a.je(same);
    a.mov(rcx, address(s.start));
    a.mov(qword_ptr(rcx, offsetof(command, fused)), 0);
    a.mov(qword_ptr(rcx, offsetof(command, native_entry)), 0);
    a.bind(same);
    enter_next(s.origin);
}

} // namespace kob::jit
