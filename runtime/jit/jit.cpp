// The template JIT (see jit.h): each fused step becomes a few x86-64
// instructions over machine registers, emitted with asmjit's assembler.
//
// Register plan, the same in every compiled run so that one run can jump
// straight into the next:
//   xmm0-xmm13  the run's registers 0-13 (a run using more stays with the steps)
//   xmm14/15    scratch
//   r12-r15     &signal_arrived, &stack_slots, &stackhead, &slots_made
//   [rsp]       the registers in memory (for write-back and around calls),
//               then the limits of a FOR pass that come from variables
// Every compiled run starts with the same prologue, which only run_fused
// calls; other runs jump past it to the body. The code returns an outcome
// in rax:rdx.
//
// A check that fails leaves through a stub of the step: the registers go to
// memory, fused::write_back puts them onto the stack as the step's own
// give-up does, and run_fused lets the step's first command run as it is.
// Everything that only the common case skips (a variable not yet cached, a
// frame call) calls the functions the steps call, so every effect is theirs.
#include "runtime/jit/jit.h"

#include <asmjit/x86.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "core/command.h"
#include "core/stack.h"
#include "runtime/arrays.h"
#include "runtime/fast_commands.h"
#include "runtime/frames.h"
#include "runtime/fused_steps.h"
#include "runtime/symbols.h"

namespace kob::jit {

namespace {

using namespace asmjit;
using namespace asmjit::x86;

// Registers kept in machine registers; the two above them are scratch.
constexpr int machine_registers = 14;
const Xmm scratch1 = xmm14, scratch2 = xmm15;
const Gp signal_base = r12, slots_base = r13, stackhead_base = r14, slots_made_base = r15;

// The frame below the saved registers: 16 registers, 3 limits, the address
// a FOR pass stored into (which also keeps calls aligned: 5 pushes and the
// return address make 48 bytes).
constexpr int limit_area = 16 * 8;
constexpr int frame_size = limit_area + 3 * 8 + 8;
static_assert((frame_size + 48) % 16 == 0, "calls from compiled code are 16-byte aligned");

// ---- what compiled code calls: exactly what the steps call ------------------

double *resolve_number(command *c) { return number_of(c); }
symbol *resolve_array(command *c) { return array_of(c); }
void write_back(const double *reg, int depth, unsigned free_mask)
{
    fused::write_back(reg, depth, free_mask);
}
// fo_CALL: the command to go on with, or null to give up.
command *call(command *origin, int mark, int count, const double *reg, unsigned free_mask)
{
    frame_template *shape = call_template(origin, mark, count);
    if (!shape || signal_arrived)
        return nullptr;
    fused::write_back(reg, mark, free_mask);
    return call_with_numbers(origin, shape, reg + mark + 1);
}
// The same for a template known to take the arguments, the checks made.
command *call_known(command *origin, frame_template *t, const double *reg, int mark,
                    unsigned free_mask)
{
    fused::write_back(reg, mark, free_mask);
    return call_with_numbers(origin, t, reg + mark + 1);
}
// fo_SUBRETURN: the same.
command *sub_return(command *origin, double value)
{
    stack_entry *ret = stackhead - 1;
    if (ret->kind != STK_SUB_RETURN || stackhead + 1 == slots_made)
        return nullptr;
    return return_number(origin, ret, value);
}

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

template <typename T> std::uint64_t address(T *p) { return reinterpret_cast<std::uint64_t>(p); }
template <typename F> std::uint64_t function_address(F *f)
{
    return reinterpret_cast<std::uint64_t>(reinterpret_cast<void *>(f));
}

// Any error of the assembler makes the run stay with the steps.
class note_errors : public ErrorHandler {
public:
    bool failed = false;
    void handleError(Error, const char *, BaseEmitter *) override { failed = true; }
};

class run_compiler {
public:
    run_compiler(const fused_run &r, CodeHolder &code) : run(r), a(&code) {}

    // False when the run has a shape the templates do not cover.
    bool fits() const { return fits(run); }
    static bool fits(const fused_run &r)
    {
        for (const fused_step &s : r.steps) {
            if (s.depth >= machine_registers)
                return false;
            // A branch out of the run past the end of the program: the end
            // may still move (COMPILE adds commands there).
            switch (s.op) {
            case FO_FORNEXT:
            case FO_CASE:
                if (s.branch->next == cmdhead)
                    return false;
                break;
            case FO_DECIDE:
                if (s.origin->next == cmdhead)
                    return false;
                break;
            default: break;
            }
        }
        return true;
    }

    void emit()
    {
        a.push(r12);
        a.push(r13);
        a.push(r14);
        a.push(r15);
        a.push(rbx);
        a.sub(rsp, frame_size);
        a.mov(signal_base, address(&signal_arrived));
        a.mov(slots_base, address(&stack_slots));
        a.mov(stackhead_base, address(&stackhead));
        a.mov(slots_made_base, address(&slots_made));
        body = a.newLabel();
        epilogue = a.newLabel();
        dispatch = a.newLabel();
        no_run = a.newLabel();
        not_compiled = a.newLabel();
        return_next = a.newLabel();
        no_entry = a.newLabel();
        no_entry_between = a.newLabel();
        a.bind(body);
        emit_run(run);
        emit_dispatch();
        a.bind(epilogue);
        a.add(rsp, frame_size);
        a.pop(rbx);
        a.pop(r15);
        a.pop(r14);
        a.pop(r13);
        a.pop(r12);
        a.ret();
        frame_in_rbx = nullptr; // (none of the code out of the way uses it)
        for (auto &c : cold)
            c();
        constants();
    }

    Label body_label() const { return body; }

private:
    // The steps of run `r`, where it begins. Whoever comes in, from run_fused
    // or from another run, finds room on the stack for the run's registers,
    // or goes on with the steps.
    void emit_run(const fused_run &r)
    {
        for (const fused_step &s : r.steps)
            if (s.depth + 1 > used)
                used = s.depth + 1;
        Label no_room = a.newLabel();
        a.cmp(qword_ptr(slots_base), stack_limit - fused::room_needed);
        a.jge(no_room);
        cold.push_back([this, no_room, start = r.start] {
            a.bind(no_room);
            a.mov(rax, address(start));
            a.jmp(return_next);
        });
        for (std::size_t i = 0; i < r.steps.size(); i++) {
            const fused_step &s = r.steps[i];
            if (i + 1 < r.steps.size() && compare_and_decide(s, r.steps[i + 1]))
                i++;
            else
                step(s);
        }
    }

    // The run that command `next` starts, when its steps may be emitted
    // right here instead of a jump into its own code: one end of a run
    // going on into the next is the common path, and what is known at the
    // end (the frame a call just made) is still known in the next. A few
    // runs deep, a few in all, so that loops and recursions are unrolled a
    // little and no more.
    const fused_run *run_to_inline(command *next) const
    {
#ifdef KOB_FUZZ
        (void)next;
        return nullptr; // run_fused counts every run against the budget
#else
        const fused_run *r = next ? next->fused : nullptr;
        if (!r || r == &no_fused_run || inline_depth >= 3 || inlined >= 8 || !fits(*r))
            return nullptr;
        return r;
#endif
    }
    void inline_run(const fused_run &r)
    {
        const frame_template *known = frame_in_rbx;
        inline_depth++;
        inlined++;
        emit_run(r);
        inline_depth--;
        frame_in_rbx = known;
    }
    int inline_depth = 0, inlined = 0;
    // The template whose frame is the current scope, its symbols' address in
    // rbx, where the code being emitted knows it (after a call into a frame).
    const frame_template *frame_in_rbx = nullptr;

    const fused_run &run;
    Assembler a;
    Label body, epilogue, dispatch, no_run, not_compiled, return_next, no_entry, no_entry_between;
    int used = 0;
    std::vector<std::function<void()>> cold; // code out of the straight path, emitted last
    struct constant {
        Label at;
        std::uint64_t bits[2];
    };
    std::vector<constant> pool;

    static Mem spilled(int r) { return qword_ptr(rsp, r * 8); }
    static Mem limit_slot(int i) { return qword_ptr(rsp, limit_area + i * 8); }
    static constexpr int just_stored = limit_area + 3 * 8; // a FOR pass's variable address

    Mem constant_of(std::uint64_t low, std::uint64_t high)
    {
        for (const constant &c : pool)
            if (c.bits[0] == low && c.bits[1] == high)
                return ptr(c.at);
        pool.push_back({a.newLabel(), {low, high}});
        return ptr(pool.back().at);
    }
    Mem number(double v)
    {
        std::uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        return constant_of(bits, 0);
    }
    Mem one() { return constant_of(0x3ff0000000000000u, 0x3ff0000000000000u); }
    Mem magnitude_mask() { return constant_of(0x7fffffffffffffffu, 0x7fffffffffffffffu); }
    Mem sign_mask() { return constant_of(0x8000000000000000u, 0x8000000000000000u); }
    void constants()
    {
        a.align(AlignMode::kData, 16);
        for (const constant &c : pool) {
            a.bind(c.at);
            a.embed(c.bits, sizeof c.bits);
        }
    }

    // The registers (and the scratch ones) to memory and back, around calls.
    void spill()
    {
        for (int r = 0; r < used; r++)
            a.movsd(spilled(r), xmm(r));
        a.movsd(spilled(14), scratch1);
        a.movsd(spilled(15), scratch2);
    }
    void reload()
    {
        for (int r = 0; r < used; r++)
            a.movsd(xmm(r), spilled(r));
        a.movsd(scratch1, spilled(14));
        a.movsd(scratch2, spilled(15));
    }
    void call_function(std::uint64_t f)
    {
        a.mov(rax, f);
        a.call(rax);
    }

    // rax = the address of the variable command `c` names, resolved as the
    // step resolves it when the cache is empty: a SUB body's command that
    // names a symbol of the current frame finds it by its place and caches
    // it as number_of does (set_symcache); any other asks number_of.
    void variable(command *c)
    {
        if (frame_in_rbx && c->frame_slot && c->refhead == frame_in_rbx->head)
            return frame_variable(c);
        Label slow = a.newLabel(), back = a.newLabel();
        if (c->cache_bit) {
            a.mov(rdx, address(c->refhead));
            a.bt(qword_ptr(rdx, offsetof(command, cached_slots)), c->cache_bit - 1);
            a.jnc(slow);
        }
        a.mov(rax, ptr_abs(address(&c->symcache), 8)); // one load from a 64-bit address
        if (!c->cache_bit) {
            a.test(rax, rax);
            a.jz(slow);
        }
        a.bind(back);
        cold.push_back([this, c, slow, back] {
            a.bind(slow);
            Label by_name = a.newLabel();
            if (c->frame_slot) {
                a.mov(rax, ptr_abs(address(&symhead), 8));
                a.mov(rcx, qword_ptr(rax, offsetof(symlist, made_from)));
                a.test(rcx, rcx);
                a.jz(by_name);
                if (!c->cache_bit) // (with one, rdx holds the head already)
                    a.mov(rdx, address(c->refhead));
                a.cmp(qword_ptr(rcx, offsetof(frame, head)), rdx);
                a.jne(by_name);
                // The scope is the frame's own list, which its symbols head.
                a.mov(rax, qword_ptr(rax, offsetof(symlist, first)));
                a.add(rax, static_cast<int>((c->frame_slot - 1) * sizeof(symbol) +
                                            offsetof(symbol, value)));
                if (c->cache_bit) {
                    a.mov(rcx, address(c));
                    a.mov(qword_ptr(rcx, offsetof(command, symcache)), rax);
                    a.bts(qword_ptr(rdx, offsetof(command, cached_slots)), c->cache_bit - 1);
                } else {
                    a.mov(r8, rax);
                    cache_address_in_r8(c);
                }
                a.jmp(back);
            }
            a.bind(by_name);
            spill();
            a.mov(rdi, address(c));
            call_function(function_address(resolve_number));
            reload();
            a.jmp(back);
        });
    }

    // The same for a command naming a symbol of the frame whose symbols rbx
    // holds, the current scope: its place there, cached as the frame's
    // lookup caches it (if it holds already, it holds this very place).
    void frame_variable(command *c)
    {
        a.lea(rax, ptr(rbx, static_cast<int>((c->frame_slot - 1) * sizeof(symbol) +
                                             offsetof(symbol, value))));
        if (!c->cache_bit) {
            a.mov(r8, rax);
            cache_address_in_r8(c);
            a.mov(rax, r8);
            return;
        }
        a.mov(rcx, address(c));
        a.mov(qword_ptr(rcx, offsetof(command, symcache)), rax);
        a.mov(rdx, address(c->refhead));
        a.bts(qword_ptr(rdx, offsetof(command, cached_slots)), c->cache_bit - 1);
    }

    // Where step `s` gives up: the registers as they were before it.
    // `in_memory`: they are in memory already.
    Label give_up(const fused_step &s, bool in_memory = false)
    {
        Label at = a.newLabel();
        const fused_step *step = &s;
        cold.push_back([this, step, at, in_memory] {
            a.bind(at);
            if (!in_memory)
                spill();
            store_onto_stack(step->depth, step->free_mask);
            a.mov(rax, address(step->origin));
            a.mov(edx, 1);
            a.jmp(epilogue);
        });
        return at;
    }

    // The registers below `depth`, in memory, onto the stack.
    void store_onto_stack(int depth, unsigned free_mask)
    {
        if (depth <= 0)
            return;
        a.mov(rdi, rsp);
        a.mov(esi, depth);
        a.mov(edx, free_mask);
        call_function(function_address(write_back));
    }
    // fused::write_back of the machine registers; a few inline, on the
    // common case of push() (the slots made, none holding a text).
    void write_registers_back(int depth, unsigned free_mask)
    {
        if (depth <= 0)
            return;
        if (depth > 4) {
            spill();
            store_onto_stack(depth, free_mask);
            return;
        }
        Label slow = a.newLabel(), done = a.newLabel();
        constexpr int entry = sizeof(stack_entry);
        a.mov(rax, qword_ptr(stackhead_base));
        a.lea(rdx, ptr(rax, depth * entry));
        a.cmp(rdx, qword_ptr(slots_made_base));
        a.jae(slow);
        for (int r = 0; r < depth; r++)
            slot_holds_no_text(rax, r * entry, slow);
        for (int r = 0; r < depth; r++) {
            int at = r * entry;
            bool free = (free_mask >> r) & 1u;
            a.mov(dword_ptr(rax, at + static_cast<int>(offsetof(stack_entry, kind))),
                  free ? STK_FREE : STK_NUMBER);
            if (!free)
                a.movsd(qword_ptr(rax, at + static_cast<int>(offsetof(stack_entry, value))), xmm(r));
        }
        a.mov(qword_ptr(stackhead_base), rdx);
        a.bind(done);
        cold.push_back([this, slow, done, depth, free_mask] {
            a.bind(slow);
            spill();
            store_onto_stack(depth, free_mask);
            a.jmp(done);
        });
    }

    // Goes to `fail` where push() would free a text: the slot at base +
    // offset has a pointer and a kind that owns it (owns_text). Uses ecx, edi.
    void slot_holds_no_text(const Gp &base, int offset, Label fail)
    {
        static_assert(STK_GOTO_MARK < 32 && STK_LABEL_MARK < 32, "the kinds fit a mask");
        constexpr unsigned owning = 1u << STK_STRING | 1u << STK_STRING_ARRAY_REF |
                                    1u << STK_NUMBER_ARRAY_REF | 1u << STK_LABEL_MARK |
                                    1u << STK_GOTO_MARK;
        Label free = a.newLabel();
        a.mov(ecx, dword_ptr(base, offset + static_cast<int>(offsetof(stack_entry, kind))));
        a.cmp(ecx, 31);
        a.ja(free); // no kind above 31 owns a text
        a.mov(edi, owning);
        a.bt(edi, ecx);
        a.jnc(free);
        a.cmp(qword_ptr(base, offset + static_cast<int>(offsetof(stack_entry, pointer))), 0);
        a.jne(fail);
        a.bind(free);
    }

    // The end of a run: on with command `next`, as run_fused goes on.
    void enter_next_in_rax() { chain_in_rax(); }
    void enter_next(command *next) { go_on_at(next, 0); }

    // On with command `next`, known now: the commands run_fused carries out
    // between runs that need no call (a resolved GOTO, the marks of a
    // SWITCH, a GOSUB and its RETURN) are carried out here, as
    // fast_commands.h does them; where one meets anything but its common
    // case, the dispatch gets the command and between() does or leaves it.
    void go_on_at(command *next, int hops)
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

    // Where every end of the run goes with the next command in rax: into
    // its compiled run where it has one and the stack has room; past the
    // commands run_fused carries out between runs (between()); else back to
    // run_fused with it, which looks at it again and goes on as the steps do.
    // The fuzz build goes back every time, so that run_fused counts the
    // runs against the budget as it does for the steps.
    void emit_dispatch()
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

    // Whether a command of this type is one between() may carry out, now
    // or once resolved (a GOTO, GOSUB or call becomes its quick form).
    static bool may_come_between(unsigned type)
    {
        switch (type) {
        case QGOTO: case PUSH_SWITCH_MARK: case CLEAN_SWITCH_MARK: case QGOSUB: case RETURN:
        case QCALL: case CLEARREFS: case GOTO: case GOSUB: case CALL: case FUNCTION_OR_ARRAY:
        case STRINGFUNCTION_OR_ARRAY:
            return true;
        default: return false;
        }
    }

    // Into the compiled run of the command in rax. Each end of the run has
    // this jump of its own, so that the processor learns where each goes.
    // `maybe_between`: without a run, the command may be one between() does.
    void chain_in_rax(bool maybe_between = true)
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

    void step(const fused_step &s)
    {
        if (is_binary(s.op))
            return binary(s);
        switch (s.op) {
        case FO_LOADK: a.movsd(xmm(s.dst), number(s.k)); break;
        case FO_LOADSYM:
            variable(s.sym);
            a.movsd(xmm(s.dst), qword_ptr(rax));
            break;
        case FO_STORESYM:
            variable(s.sym);
            a.movsd(qword_ptr(rax), xmm(s.a));
            break;
        case FO_NEGATE: a.xorpd(xmm(s.dst), sign_mask()); break;
        case FO_NOT:
            truth(xmm(s.dst), al);
            a.xor_(al, 1);
            a.movzx(eax, al);
            a.cvtsi2sd(xmm(s.dst), eax);
            break;
        case FO_ARRAY_LOAD:
            element(s);
            a.movsd(xmm(s.dst), qword_ptr(rax));
            break;
        case FO_ARRAY_STORE:
            element(s);
            a.movsd(qword_ptr(rax), xmm(s.dst + s.b + 1));
            break;
        case FO_FORNEXT: for_next(s); break;
        case FO_JUMP:
            a.cmp(dword_ptr(signal_base), 0);
            a.jne(give_up(s));
            break;
        case FO_CASE: case_step(s); break;
        case FO_DECIDE: decide(s); break;
        case FO_SHORTCUT: shortcut(s); break;
        case FO_CALL: call_step(s); break;
        case FO_SUBRETURN: sub_return_step(s); break;
        case FO_TAKE: take(s); break;
        case FO_EXIT: exit_step(s); break;
        default: break;
        }
    }

    // byte = truth_of(x): |x| >= 1 (false for NaN).
    void truth(const Xmm &x, const Gp &byte)
    {
        a.movapd(scratch1, x);
        a.andpd(scratch1, magnitude_mask());
        a.ucomisd(scratch1, one());
        a.setae(byte);
    }

    // Gives up unless x is whole and |x| < 2^53; its value then in `value`.
    void whole(const Xmm &x, const Gp &value, Label fail)
    {
        a.movapd(scratch1, x);
        a.andpd(scratch1, magnitude_mask());
        a.ucomisd(scratch1, number(9007199254740992.0));
        a.jae(fail);
        a.cvttsd2si(value, x);
        a.cvtsi2sd(scratch1, value);
        a.ucomisd(scratch1, x);
        a.jne(fail);
        a.jp(fail);
    }

    // The right operand of a binary step: its register, or scratch2.
    Xmm right_operand(const fused_step &s)
    {
        int source = s.op % form_count % form_set;
        if (source == 0)
            return xmm(s.b);
        if (source == form_k) {
            a.movsd(scratch2, number(s.k));
        } else {
            variable(s.sym);
            a.movsd(scratch2, qword_ptr(rax));
        }
        return scratch2;
    }

    // A comparison whose only use is the DECIDE right after it: the branch
    // on the comparison itself (NaN compares false, as the 0 the comparison
    // would give).
    bool compare_and_decide(const fused_step &s, const fused_step &next)
    {
        if (!is_binary(s.op) || stores(s.op) || next.op != FO_DECIDE || next.a != s.dst)
            return false;
        auto base = static_cast<fused_op>(s.op - s.op % form_count);
        if (base < FO_EQ_R || base > FO_GE_R)
            return false;
        Xmm left = xmm(s.a), right = right_operand(s);
        Label truth_true = a.newLabel();
        switch (base) {
        case FO_EQ_R: {
            Label untrue = a.newLabel();
            a.ucomisd(left, right);
            a.jne(untrue);
            a.jnp(truth_true);
            a.bind(untrue);
            break;
        }
        case FO_NE_R:
            a.ucomisd(left, right);
            a.jne(truth_true);
            a.jp(truth_true);
            break;
        case FO_LT_R: a.ucomisd(right, left); a.ja(truth_true); break;
        case FO_LE_R: a.ucomisd(right, left); a.jae(truth_true); break;
        case FO_GT_R: a.ucomisd(left, right); a.ja(truth_true); break;
        default: a.ucomisd(left, right); a.jae(truth_true); break; // GE
        }
        decide_ends(next, truth_true);
        return true;
    }

    void binary(const fused_step &s)
    {
        int form = s.op % form_count;
        auto base = static_cast<fused_op>(s.op - form);
        // (mod by a known whole divisor takes it as an integer)
        Xmm left = xmm(s.a), right = base == FO_MOD_WHOLE_R ? scratch2 : right_operand(s);
        switch (base) {
        case FO_ADD_R: a.addsd(left, right); break;
        case FO_SUB_R: a.subsd(left, right); break;
        case FO_MUL_R: a.mulsd(left, right); break;
        case FO_DIV_R:
            // Zero and subnormal divisors: the exponent bits are all 0.
            a.movq(rax, right);
            a.add(rax, rax);
            a.shr(rax, 53);
            a.jz(give_up(s));
            a.divsd(left, right);
            break;
        case FO_EQ_R: compare(left, right, 0); break;
        case FO_NE_R: compare(left, right, 4); break;
        case FO_LT_R: compare(left, right, 1); break;
        case FO_LE_R: compare(left, right, 2); break;
        case FO_GT_R: compare_swapped(left, right, 1); break;
        case FO_GE_R: compare_swapped(left, right, 2); break;
        case FO_AND_R:
        case FO_OR_R:
            truth(left, al);
            truth(right, cl);
            if (base == FO_AND_R)
                a.and_(al, cl);
            else
                a.or_(al, cl);
            a.movzx(eax, al);
            a.cvtsi2sd(left, eax);
            break;
        case FO_MOD_R:
        case FO_MOD_WHOLE_R: mod(s, left, right, base == FO_MOD_WHOLE_R); break;
        default: break;
        }
        if (s.dst != s.a)
            a.movapd(xmm(s.dst), left);
        if (form >= form_set) {
            variable(s.store_sym);
            a.movsd(qword_ptr(rax), xmm(s.dst));
        }
    }

    // left = (left pred right) as 1 or 0.
    void compare(const Xmm &left, const Xmm &right, int predicate)
    {
        a.cmpsd(left, right, Imm(predicate));
        a.andpd(left, one());
    }
    // left = (right pred left) as 1 or 0: greater as the other's less.
    void compare_swapped(const Xmm &left, const Xmm &right, int predicate)
    {
        a.movapd(scratch1, right);
        a.cmpsd(scratch1, left, Imm(predicate));
        a.andpd(scratch1, one());
        a.movapd(left, scratch1);
    }

    // whole_mod (or whole_mod_by, the divisor known to pass): the integer
    // remainder, a zero left operand keeping its sign.
    void mod(const fused_step &s, const Xmm &left, const Xmm &right, bool divisor_known)
    {
        Label fail = give_up(s), remainder = a.newLabel();
        if (!divisor_known) {
            whole(right, rcx, fail);
            a.test(rcx, rcx);
            a.jz(fail);
        }
        whole(left, rax, fail);
        a.mov(r8, rax);
        auto divisor = divisor_known ? static_cast<std::int64_t>(s.k) : 0;
        if (divisor_known && divisor > -0x80000000LL && divisor < 0x80000000LL) {
            // A constant divisor below 2^31 and a left operand too: the
            // quotient of the magnitudes by multiplying with a rounded-up
            // reciprocal, exact for every such operand, the remainder then
            // taking the left operand's sign as the integer one does.
            Label slow = a.newLabel(), positive = a.newLabel();
            std::uint64_t d = static_cast<std::uint64_t>(divisor < 0 ? -divisor : divisor);
            int shift = 0;
            while ((std::uint64_t{1} << shift) < d)
                shift++;
            std::uint64_t multiplier = (std::uint64_t{1} << (31 + shift)) / d + 1;
            a.mov(rdx, rax);
            a.neg(rdx);
            a.cmovs(rdx, rax); // |left|
            a.cmp(rdx, 0x7fffffff);
            a.ja(slow);
            a.mov(rsi, multiplier);
            a.imul(rsi, rdx);
            a.shr(rsi, 31 + shift);
            a.imul(rsi, rsi, static_cast<std::int64_t>(d));
            a.sub(rdx, rsi);
            a.test(r8, r8);
            a.jns(positive);
            a.neg(rdx);
            a.bind(positive);
            a.jmp(remainder);
            a.bind(slow);
        }
        if (divisor_known)
            a.mov(rcx, static_cast<std::int64_t>(s.k));
        a.cqo(rdx, rax);
        a.idiv(rdx, rax, rcx);
        a.bind(remainder);
        Label nonzero = a.newLabel(), done = a.newLabel();
        a.test(rdx, rdx);
        a.jnz(nonzero);
        a.test(r8, r8);
        a.jz(done); // the left operand itself: 0 or -0
        a.xorps(left, left);
        a.jmp(done);
        a.bind(nonzero);
        a.cvtsi2sd(left, rdx);
        a.bind(done);
    }

    // rax = the element's address, giving up as fused::element_at does.
    void element(const fused_step &s)
    {
        Label fail = give_up(s), slow = a.newLabel(), back = a.newLabel();
        command *named = s.sym;
        a.mov(rax, ptr_abs(address(&named->symcache), 8));
        a.test(rax, rax);
        a.jz(slow);
        a.bind(back);
        cold.push_back([this, named, slow, back, fail] {
            a.bind(slow);
            spill();
            a.mov(rdi, address(named));
            call_function(function_address(resolve_array));
            reload();
            a.test(rax, rax);
            a.jnz(back);
            a.jmp(fail);
        });
        a.mov(rax, qword_ptr(rax, offsetof(symbol, pointer)));
        a.test(rax, rax);
        a.jz(fail);
        int count = s.b;
        a.cmp(dword_ptr(rax, offsetof(array, dimensions)), count);
        a.jne(fail);
        a.xorps(scratch1, scratch1);
        for (int k = 0; k < count; k++) {
            Xmm index = xmm(s.dst + count - k);
            a.ucomisd(index, scratch1);
            a.jb(fail); // below 0, or NaN
            a.cvttsd2si(rcx, index);
            a.movsxd(rdx, dword_ptr(rax, static_cast<int>(offsetof(array, bounds) + 4 * k)));
            a.cmp(rcx, rdx);
            a.jae(fail);
            if (k == 0) {
                a.mov(r8, rcx);
                a.mov(r9, rdx);
            } else {
                a.imul(rcx, r9);
                a.add(r8, rcx);
                if (k + 1 < count)
                    a.imul(r9, rdx);
            }
        }
        a.mov(rax, qword_ptr(rax, offsetof(array, pointer)));
        a.lea(rax, ptr(rax, r8, 3));
    }
    // A limit of a FOR pass as an operand: its register, its constant, or
    // the variable's value, read now into the frame.
    Operand limit(const fused_step &s, int i)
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
    void ucomisd_with(const Xmm &x, const Operand &o)
    {
        if (o.isReg())
            a.ucomisd(x, o.as<Xmm>());
        else
            a.ucomisd(x, o.as<Mem>());
    }
    void addsd_with(const Xmm &x, const Operand &o)
    {
        if (o.isReg())
            a.addsd(x, o.as<Xmm>());
        else
            a.addsd(x, o.as<Mem>());
    }

    void for_next(const fused_step &s)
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

    void case_step(const fused_step &s)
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

    void decide(const fused_step &s)
    {
        Label truth_true = a.newLabel();
        a.xorps(scratch1, scratch1);
        a.ucomisd(xmm(s.a), scratch1);
        a.jne(truth_true);
        a.jp(truth_true);
        decide_ends(s, truth_true);
    }
    // The two ends of DECIDE `s`: on here when the value is false, at
    // truth_true when it is true.
    void decide_ends(const fused_step &s, Label truth_true)
    {
        write_registers_back(s.depth - 1, s.free_mask);
        enter_next(s.origin->next);
        a.bind(truth_true);
        write_registers_back(s.depth - 1, s.free_mask);
        enter_next(s.origin->next->next);
    }

    void shortcut(const fused_step &s)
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

    // A call into a frame: when the SUB's template is known by now (made at
    // its first call, never changed) and takes these arguments, the call is
    // made here, as call_with_numbers makes it, once the checks that depend
    // on the moment pass (what call_template checks: a signal, room on the
    // stack); a slot still holding a text or no frame ready in the template
    // leaves the making to call_known. Else call_template decides.
    void call_step(const fused_step &s)
    {
        command *open = s.origin->jump ? s.origin->jump->next : nullptr;
        auto *t = const_cast<frame_template *>(
            open && open->type == PUSHSYMLIST ? template_of(open) : nullptr);
        bool numbers_only = t && t->parameters.size() == s.b;
        for (std::size_t i = 0; numbers_only && i < t->parameters.size(); i++)
            numbers_only = t->parameters[i].kind == STK_NUMBER;
        if (numbers_only)
            return call_into(s, t);
        spill();
        a.mov(rdi, address(s.origin));
        a.mov(esi, static_cast<int>(s.a));
        a.mov(edx, static_cast<int>(s.b));
        a.mov(rcx, rsp);
        a.mov(r8d, static_cast<unsigned>(s.free_mask));
        call_function(function_address(call));
        a.test(rax, rax);
        a.jz(give_up(s, true));
        enter_next_in_rax();
    }

    void call_into(const fused_step &s, frame_template *t)
    {
        constexpr int entry = sizeof(stack_entry);
        const int kind = static_cast<int>(offsetof(stack_entry, kind));
        const int value = static_cast<int>(offsetof(stack_entry, value));
        const int pointer = static_cast<int>(offsetof(stack_entry, pointer));
        const int mark = s.a;
        Label fail = give_up(s), made_by_function = a.newLabel();
        a.cmp(dword_ptr(signal_base), 0);
        a.jne(fail);
        a.mov(rdx, qword_ptr(stackhead_base));
        a.lea(rcx, ptr(rdx, (s.a + s.b + 2) * entry));
        a.cmp(rcx, qword_ptr(slots_made_base));
        a.jae(fail);
        // The registers below the mark and the return entry go into slots
        // made already; push() would free a text one of them holds.
        for (int r = 0; r <= mark; r++)
            slot_holds_no_text(rdx, r * entry, made_by_function);
        a.mov(r10, address(t));
        a.mov(rax, qword_ptr(r10, offsetof(frame_template, free)));
        a.test(rax, rax);
        a.jz(made_by_function);
        cold.push_back([this, &s, t, made_by_function] {
            a.bind(made_by_function);
            spill();
            a.mov(rdi, address(s.origin));
            a.mov(rsi, address(t));
            a.mov(rdx, rsp);
            a.mov(ecx, static_cast<int>(s.a));
            a.mov(r8d, static_cast<unsigned>(s.free_mask));
            call_function(function_address(call_known));
            enter_next_in_rax();
        });
        // Everything checked: from here on the call is made.
        for (int r = 0; r < mark; r++) {
            bool free = (s.free_mask >> r) & 1u;
            a.mov(dword_ptr(rdx, r * entry + kind), free ? STK_FREE : STK_NUMBER);
            if (!free)
                a.movsd(qword_ptr(rdx, r * entry + value), xmm(r));
        }
        a.mov(dword_ptr(rdx, mark * entry + kind), STK_SUB_RETURN);
        a.mov(rcx, address(s.origin));
        a.mov(qword_ptr(rdx, mark * entry + pointer), rcx);
        a.lea(rdx, ptr(rdx, (mark + 1) * entry));
        a.mov(qword_ptr(stackhead_base), rdx);
        // The frame off the template's free list, its scope pushed.
        a.mov(rcx, qword_ptr(rax, offsetof(frame, next_free)));
        a.mov(qword_ptr(r10, offsetof(frame_template, free)), rcx);
        a.lea(rcx, ptr(rax, offsetof(frame, scope)));
        a.mov(rsi, qword_ptr(rcx, offsetof(symlist, first)));
        auto count = static_cast<int>(t->names.size());
        a.lea(rdi, ptr(rsi, (count - 1) * static_cast<int>(sizeof(symbol))));
        a.mov(qword_ptr(rcx, offsetof(symlist, last)), rdi);
        a.mov(qword_ptr(rcx, offsetof(symlist, next)), 0);
        a.mov(rdx, address(&symhead));
        a.mov(rdi, qword_ptr(rdx));
        a.mov(qword_ptr(rcx, offsetof(symlist, prev)), rdi);
        a.mov(qword_ptr(rdi, offsetof(symlist, next)), rcx);
        a.mov(qword_ptr(rdx), rcx);
        // The chain cleared, and the parameters' stores given their cache
        // (those with a cache bit have it set with the clearing).
        std::uint64_t store_bits = 0;
        for (const auto &p : t->parameters)
            if (p.store->cache_bit)
                store_bits |= std::uint64_t{1} << (p.store->cache_bit - 1);
        clear_caches_of(t->head, store_bits);
        // numparams, then the arguments.
        a.movsd(scratch1, number(static_cast<double>(t->parameters.size())));
        a.movsd(qword_ptr(rsi, offsetof(symbol, value)), scratch1);
        for (std::size_t j = 0; j < t->parameters.size(); j++) {
            int at = static_cast<int>((j + 1) * sizeof(symbol) + offsetof(symbol, value));
            command *store = t->parameters[j].store;
            a.movsd(qword_ptr(rsi, at), xmm(mark + 1 + static_cast<int>(j)));
            a.lea(r8, ptr(rsi, at));
            if (store->cache_bit) {
                a.mov(r9, address(store));
                a.mov(qword_ptr(r9, offsetof(command, symcache)), r8);
            } else {
                cache_address_in_r8(store);
            }
        }
        a.mov(rbx, rsi);
        frame_in_rbx = t;
        enter_next(t->after);
    }

    // clear_caches(head): every command on the list of those with a cache
    // loses it; the cache bits become `bits`. Uses rdi, r8, r9.
    void clear_caches_of(command *head, std::uint64_t bits = 0)
    {
        Label loop = a.newLabel(), done = a.newLabel();
        const int cached = static_cast<int>(offsetof(command, nextcached));
        a.mov(r8, address(head));
        a.mov(rdi, qword_ptr(r8, cached));
        a.test(rdi, rdi);
        a.jz(done);
        a.mov(qword_ptr(r8, cached), 0);
        a.bind(loop);
        a.mov(r9, qword_ptr(rdi, cached));
        a.mov(qword_ptr(rdi, cached), 0);
        a.mov(qword_ptr(rdi, offsetof(command, symcache)), 0);
        a.mov(rdi, r9);
        a.test(rdi, rdi);
        a.jnz(loop);
        a.bind(done);
        if (bits <= 0x7fffffffu) {
            a.mov(qword_ptr(r8, offsetof(command, cached_slots)), static_cast<std::uint32_t>(bits));
        } else {
            a.mov(r9, bits);
            a.mov(qword_ptr(r8, offsetof(command, cached_slots)), r9);
        }
    }

    // set_symcache(c, r8). Uses r9, r10, r11.
    void cache_address_in_r8(command *c)
    {
        Label listed = a.newLabel();
        const int cached = static_cast<int>(offsetof(command, nextcached));
        a.mov(r9, address(c));
        if (c->cache_bit) {
            a.mov(qword_ptr(r9, offsetof(command, symcache)), r8);
            a.mov(r10, address(c->refhead));
            a.bts(qword_ptr(r10, offsetof(command, cached_slots)), c->cache_bit - 1);
            return;
        }
        a.cmp(qword_ptr(r9, offsetof(command, symcache)), 0);
        a.mov(qword_ptr(r9, offsetof(command, symcache)), r8);
        if (command *head = c->refhead) {
            a.jne(listed);
            a.mov(r10, address(head));
            a.mov(r11, qword_ptr(r10, cached));
            a.mov(qword_ptr(r9, cached), r11);
            a.mov(qword_ptr(r10, cached), r9);
        }
        a.bind(listed);
    }

    // The SUB's common return of the number in register 0. Where the scope
    // is a frame of the SUB's template holding no texts and no LOCALs (what
    // pop_frame_scope takes), the return is made here as return_number makes
    // it; anything else is left to sub_return.
    void sub_return_step(const fused_step &s)
    {
        Label generic = a.newLabel();
        command *head = chain_head(s.origin);
        command *open = head->prev;
        auto *t = const_cast<frame_template *>(
            open && open->type == PUSHSYMLIST ? template_of(open) : nullptr);
        if (t && !t->has_strings)
            return_from(t, head, generic);
        a.bind(generic);
        spill();
        a.mov(rdi, address(s.origin));
        call_function(function_address(sub_return));
        a.test(rax, rax);
        a.jz(give_up(s, true));
        enter_next_in_rax();
    }

    void return_from(frame_template *t, command *head, Label generic)
    {
        constexpr int entry = sizeof(stack_entry);
        const int kind = static_cast<int>(offsetof(stack_entry, kind));
        const int value = static_cast<int>(offsetof(stack_entry, value));
        const int pointer = static_cast<int>(offsetof(stack_entry, pointer));
        auto count = static_cast<int>(t->names.size());
        a.mov(rdx, qword_ptr(stackhead_base));
        a.cmp(dword_ptr(rdx, kind - entry), STK_SUB_RETURN);
        a.jne(generic);
        a.lea(rcx, ptr(rdx, entry));
        a.cmp(rcx, qword_ptr(slots_made_base));
        a.jae(generic);
        slot_holds_no_text(rdx, 0, generic);
        a.mov(rax, ptr_abs(address(&symhead), 8));
        a.mov(rcx, qword_ptr(rax, offsetof(symlist, made_from)));
        a.test(rcx, rcx);
        a.jz(generic);
        a.mov(rsi, address(t));
        a.cmp(qword_ptr(rcx, offsetof(frame, shape)), rsi);
        a.jne(generic);
        a.mov(rdi, qword_ptr(rax, offsetof(symlist, first)));
        a.cmp(qword_ptr(rdi, (count - 1) * static_cast<int>(sizeof(symbol)) +
                                 static_cast<int>(offsetof(symbol, next))),
              0);
        a.jne(generic);
        // Everything checked: from here on the return is made.
        clear_caches_of(head);
        a.mov(rdi, qword_ptr(rax, offsetof(symlist, prev)));
        a.mov(r8, address(&symhead));
        a.mov(qword_ptr(r8), rdi);
        a.mov(qword_ptr(rdi, offsetof(symlist, next)), 0);
        a.mov(r8, qword_ptr(rsi, offsetof(frame_template, free)));
        a.mov(qword_ptr(rcx, offsetof(frame, next_free)), r8);
        a.mov(qword_ptr(rsi, offsetof(frame_template, free)), rcx);
        // RETVAL's swap and RET_FROM_FUN's pop leave the value where the
        // return entry was, the return entry left in the slot above.
        a.mov(rax, qword_ptr(rdx, pointer - entry));
        a.mov(dword_ptr(rdx, kind - entry), STK_NUMBER);
        a.movsd(qword_ptr(rdx, value - entry), xmm0);
        a.mov(dword_ptr(rdx, kind), STK_SUB_RETURN);
        a.mov(qword_ptr(rdx, pointer), rax);
        a.mov(rax, qword_ptr(rax, offsetof(command, next)));
        enter_next_in_rax();
    }

    // The numbers on top of the stack into the first registers.
    void take(const fused_step &s)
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

    void exit_step(const fused_step &s)
    {
        write_registers_back(s.depth, s.free_mask);
        // The command the run stopped before has been resolved since: the
        // run is compiled again, longer. (The commands carried out between
        // runs are never resolved into another type.)
        unsigned type = s.origin->type;
        if (type == s.exit_type && (type == QGOTO || type == QGOSUB || type == RETURN ||
                                    type == PUSH_SWITCH_MARK || type == CLEAN_SWITCH_MARK)) {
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
};

JitRuntime *runtime_or_null()
{
    static JitRuntime *runtime = [] {
        const char *setting = std::getenv("KOB_JIT");
        if (setting && std::strcmp(setting, "0") == 0)
            return static_cast<JitRuntime *>(nullptr);
        return new JitRuntime();
    }();
    return runtime;
}

} // namespace

bool enabled() { return runtime_or_null() != nullptr; }

bool compile(fused_run *r)
{
    r->jit_wait = 0;
    JitRuntime *runtime = runtime_or_null();
    if (!runtime)
        return false;
    CodeHolder code;
    note_errors errors;
    code.init(runtime->environment());
    code.setErrorHandler(&errors);
    run_compiler compiler(*r, code);
    if (!compiler.fits())
        return false;
    compiler.emit();
    if (errors.failed)
        return false;
    void *entry = nullptr;
    if (runtime->add(&entry, &code) != kErrorOk || !entry)
        return false;
    r->native_body = static_cast<char *>(entry) + code.labelOffsetFromBase(compiler.body_label());
    r->native = entry;
    r->start->native_entry = r->native_body;
    tally.compiled++;
    return true;
}

} // namespace kob::jit
