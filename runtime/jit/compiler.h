// The compiler of the template JIT (see jit.h): each fused step becomes a few
// x86-64 instructions over machine registers, emitted with asmjit's
// assembler. One run_compiler emits one run (and the runs it goes on into);
// its steps are emitted in four files by kind.
//
// Register plan, the same in every compiled run so that one run can jump
// straight into the next:
//   xmm0-xmm13  the run's registers 0-13 (a run using more stays with the steps)
//   xmm14/15    scratch
//   r12-r15     &signal_arrived, &stack_slots, &stackhead, &slots_made
//   rbx         the symbols of the frame a call just made, where that is known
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
#pragma once

#include <asmjit/x86.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/command.h"
#include "runtime/frames.h"
#include "runtime/fuse.h"
#include "runtime/symbols.h"

namespace kob::jit {

// Only the JIT's own files include this header.
using namespace asmjit;
using namespace asmjit::x86;

// Registers kept in machine registers; the two above them are scratch.
constexpr int machine_registers = 14;
inline const Xmm scratch1 = xmm14, scratch2 = xmm15;
inline const Gp signal_base = r12, slots_base = r13, stackhead_base = r14, slots_made_base = r15;

// The frame below the saved registers: 16 registers, 3 limits, the address
// a FOR pass stored into (which also keeps calls aligned: 5 pushes and the
// return address make 48 bytes).
constexpr int limit_area = 16 * 8;
constexpr int frame_size = limit_area + 3 * 8 + 8;
static_assert((frame_size + 48) % 16 == 0, "calls from compiled code are 16-byte aligned");

// Where the value of a frame's symbol `place` (0 for numparams) lies from
// the frame's first symbol.
inline int frame_value_at(std::size_t place)
{
    return static_cast<int>(place * sizeof(symbol) + offsetof(symbol, value));
}

template <typename T> std::uint64_t address(T *p) { return reinterpret_cast<std::uint64_t>(p); }
template <typename F> std::uint64_t function_address(F *f)
{
    return reinterpret_cast<std::uint64_t>(reinterpret_cast<void *>(f));
}

class run_compiler {
public:
    run_compiler(const fused_run &r, CodeHolder &code) : run(r), a(&code) {}

    // False when the run has a shape the templates do not cover.
    bool fits() const { return fits(run); }
    static bool fits(const fused_run &r);

    void emit();

    Label body_label() const { return body; }

private:
    const fused_run &run;
    Assembler a;
    Label body, epilogue, dispatch, no_run, not_compiled, return_next, no_entry, no_entry_between;
    int used = 0;                            // registers the runs emitted so far use
    std::vector<std::function<void()>> cold; // code out of the straight path, emitted last
    struct constant {
        Label at;
        std::uint64_t bits[2];
    };
    std::vector<constant> pool;
    int inline_depth = 0, inlined = 0; // runs emitted in place, nested and in all
    // The template whose frame is the current scope, its symbols' address in
    // rbx, where the code being emitted knows it (after a call into a frame).
    const frame_template *frame_in_rbx = nullptr;

    static Mem spilled(int r) { return qword_ptr(rsp, r * 8); }
    static Mem limit_slot(int i) { return qword_ptr(rsp, limit_area + i * 8); }
    static constexpr int just_stored = limit_area + 3 * 8; // a FOR pass's variable address

    Mem one() { return constant_of(0x3ff0000000000000u, 0x3ff0000000000000u); }
    Mem magnitude_mask() { return constant_of(0x7fffffffffffffffu, 0x7fffffffffffffffu); }
    Mem sign_mask() { return constant_of(0x8000000000000000u, 0x8000000000000000u); }

    // ---- around the steps: frame, constants, spills, give-ups (jit.cpp)

    // The steps of run `r`, where it begins. Whoever comes in, from run_fused
    // or from another run, finds room on the stack for the run's registers,
    // or goes on with the steps.
    void emit_run(const fused_run &r);

    // The run that command `next` starts, when its steps may be emitted
    // right here instead of a jump into its own code: one end of a run
    // going on into the next is the common path, and what is known at the
    // end (the frame a call just made) is still known in the next. A few
    // runs deep, a few in all, so that loops and recursions are unrolled a
    // little and no more.
    const fused_run *run_to_inline(command *next) const;
    void inline_run(const fused_run &r);

    // Constants in a pool after the code.
    Mem constant_of(std::uint64_t low, std::uint64_t high);
    Mem number(double v);
    void constants();

    // The registers (and the scratch ones) to memory and back, around calls.
    void spill();
    void reload();
    void call_function(std::uint64_t f);

    // Where step `s` gives up: the registers as they were before it.
    // `in_memory`: they are in memory already.
    Label give_up(const fused_step &s, bool in_memory = false);

    // The registers below `depth`, in memory, onto the stack.
    void store_onto_stack(int depth, unsigned free_mask);

    // fused::write_back of the machine registers; a few inline, on the
    // common case of push() (the slots made, none holding a text).
    void write_registers_back(int depth, unsigned free_mask);

    // Goes to `fail` where push() would free a text: the slot at base +
    // offset has a pointer and a kind that owns it (owns_text). Uses ecx, edi.
    void slot_holds_no_text(const Gp &base, int offset, Label fail);

    void step(const fused_step &s);

    // ---- from run to run: branches, FOR passes, CASE, the ends (flow_steps.cpp)

    // The end of a run: on with command `next`, as run_fused goes on.
    void enter_next_in_rax() { chain_in_rax(); }
    void enter_next(command *next) { go_on_at(next, 0); }

    // On with command `next`, known now: the commands run_fused carries out
    // between runs that need no call (a resolved GOTO, the marks of a
    // SWITCH, a GOSUB and its RETURN) are carried out here, as
    // fast_commands.h does them; where one meets anything but its common
    // case, the dispatch gets the command and between() does or leaves it.
    void go_on_at(command *next, int hops);

    // Where every end of the run goes with the next command in rax: into
    // its compiled run where it has one and the stack has room; past the
    // commands run_fused carries out between runs (between()); else back to
    // run_fused with it, which looks at it again and goes on as the steps do.
    // The fuzz build goes back every time, so that run_fused counts the
    // runs against the budget as it does for the steps.
    void emit_dispatch();

    // Whether a command of this type is one between() may carry out, now
    // or once resolved (a GOTO, GOSUB or call becomes its quick form).
    static bool may_come_between(unsigned type);

    // Into the compiled run of the command in rax. Each end of the run has
    // this jump of its own, so that the processor learns where each goes.
    // `maybe_between`: without a run, the command may be one between() does.
    void chain_in_rax(bool maybe_between = true);

    void for_next(const fused_step &s);

    // A limit of a FOR pass as an operand: its register, its constant, or
    // the variable's value, read now into the frame.
    Operand limit(const fused_step &s, int i);
    void ucomisd_with(const Xmm &x, const Operand &o);
    void addsd_with(const Xmm &x, const Operand &o);

    void case_step(const fused_step &s);

    void decide(const fused_step &s);
    // The two ends of DECIDE `s`: on here when the value is false, at
    // truth_true when it is true.
    void decide_ends(const fused_step &s, Label truth_true);

    void shortcut(const fused_step &s);

    // The numbers on top of the stack into the first registers.
    void take(const fused_step &s);

    void exit_step(const fused_step &s);

    // ---- variables, operations, comparisons, elements (number_steps.cpp)

    // rax = the address of the variable command `c` names, resolved as the
    // step resolves it when the cache is empty: a SUB body's command that
    // names a symbol of the current frame finds it by its place and caches
    // it as number_of does (set_symcache); any other asks number_of.
    void variable(command *c);

    // The same for a command naming a symbol of the frame whose symbols rbx
    // holds, the current scope: its place there, cached as the frame's
    // lookup caches it (if it holds already, it holds this very place).
    void frame_variable(command *c);

    // byte = truth_of(x): |x| >= 1 (false for NaN).
    void truth(const Xmm &x, const Gp &byte);

    // Gives up unless x is whole and |x| < 2^53; its value then in `value`.
    void whole(const Xmm &x, const Gp &value, Label fail);

    // The right operand of a binary step: its register, or scratch2.
    Xmm right_operand(const fused_step &s);

    // A comparison whose only use is the DECIDE right after it: the branch
    // on the comparison itself (NaN compares false, as the 0 the comparison
    // would give).
    bool compare_and_decide(const fused_step &s, const fused_step &next);

    void binary(const fused_step &s);

    // left = (left pred right) as 1 or 0.
    void compare(const Xmm &left, const Xmm &right, int predicate);
    // left = (right pred left) as 1 or 0: greater as the other's less.
    void compare_swapped(const Xmm &left, const Xmm &right, int predicate);

    // whole_mod (or whole_mod_by, the divisor known to pass): the integer
    // remainder, a zero left operand keeping its sign.
    void mod(const fused_step &s, const Xmm &left, const Xmm &right, bool divisor_known);

    // rax = the element's address, giving up as fused::element_at does.
    void element(const fused_step &s);

    // ---- calls into frames and the common return (frame_steps.cpp)

    // A call into a frame: when the SUB's template is known by now (made at
    // its first call, never changed) and takes these arguments, the call is
    // made here, as call_with_numbers makes it, once the checks that depend
    // on the moment pass (what call_template checks: a signal, room on the
    // stack); a slot still holding a text or no frame ready in the template
    // leaves the making to call_known. Else call_template decides.
    void call_step(const fused_step &s);
    void call_into(const fused_step &s, frame_template *t);

    // clear_caches(head): every command on the list of those with a cache
    // loses it; the cache bits become `bits`. Uses rdi, r8, r9.
    void clear_caches_of(command *head, std::uint64_t bits = 0);

    // set_symcache(c, where), `where` none of r9, r10, r11, which it uses.
    void cache_address(command *c, const Gp &where);

    // The SUB's common return of the number in register 0. Where the scope
    // is a frame of the SUB's template holding no texts and no LOCALs (what
    // pop_frame_scope takes), the return is made here as return_number makes
    // it; anything else is left to sub_return.
    void sub_return_step(const fused_step &s);
    void return_from(frame_template *t, command *head, Label generic);
};

} // namespace kob::jit
