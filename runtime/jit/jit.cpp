// The template JIT (see jit.h and compiler.h): compiling a run, and the code
// around its steps.
#include "runtime/jit/jit.h"
#include "runtime/jit/compiler.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "core/stack.h"
#include "runtime/fused_steps.h"

namespace kob::jit {

namespace {

void write_back(const double *reg, int depth, unsigned free_mask)
{
    fused::write_back(reg, depth, free_mask);
}

// Any error of the assembler makes the run stay with the steps.
class note_errors : public ErrorHandler {
public:
    bool failed = false;
    void handleError(Error, const char *, BaseEmitter *) override { failed = true; }
};

// The setting is read once, on the first call. Only the exact text 0 turns the JIT off: no
// setting, or 00, leaves it on. The runtime is not deleted here, so compiled code stays valid to
// the end of the process.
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

// for_next and case_step follow branch->next->next while compiling, and decide_ends follows
// origin->next->next, so the command in between has to exist already.
bool run_compiler::fits(const fused_run &r)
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

void run_compiler::emit()
{
    a.push(r12);
    a.push(r13);
    a.push(r14);
    a.push(r15);
    a.push(rbx);
    // At entry rsp is 8 bytes off a multiple of 16, and the five pushes of 8 bytes bring it onto
    // one. frame_size must be a multiple of 16 too, so that functions called from the steps find
    // the stack aligned.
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
    // Other runs jump to this label through native_entry, with the prologue's frame already on the
    // stack. All compiled runs must therefore agree on the saved registers, frame_size and the
    // base registers.
    a.bind(body);
    emit_run(run);
    emit_dispatch();
    // Reached with the command to go on with in rax and, in edx, 1 from give_up or 0 from
    // return_next.
    a.bind(epilogue);
    a.add(rsp, frame_size);
    a.pop(rbx);
    a.pop(r15);
    a.pop(r14);
    a.pop(r13);
    a.pop(r12);
    a.ret();
    frame_in_rbx = nullptr; // (none of the code out of the way uses it)
    // (Code out of the way may itself put more out of the way.)
    for (std::size_t i = 0; i < cold.size(); i++) {
        // Moved out first, since emit_cold may append to cold and so move its elements while it
        // runs.
        std::function<void()> emit_cold = std::move(cold[i]);
        emit_cold();
    }
    // The labels of the pool are bound here, so no code that asks for a constant may be emitted
    // later.
    constants();
}

void run_compiler::emit_run(const fused_run &r)
{
    // used only grows, and inlined runs count too: depths 0, 3 and 1 make it 4, and spill then
    // saves registers 0 to 3.
    for (const fused_step &s : r.steps)
        if (s.depth + 1 > used)
            used = s.depth + 1;
    Label no_room = a.newLabel();
    // Tested on each entry, inlined copies included, before any step has run, so leaving with the
    // run's start in rax loses nothing.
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

const fused_run *run_compiler::run_to_inline(command *next) const
{
#ifdef KOB_FUZZ
    (void)next;
    return nullptr; // run_fused counts every run against the budget
#else
    const fused_run *r = next ? next->fused : nullptr;
    // The limits also put an end to a run that leads back to itself: copies nest at most three
    // deep, and one compilation makes at most eight.
    if (!r || r == &no_fused_run || inline_depth >= 3 || inlined >= 8 || !fits(*r))
        return nullptr;
    return r;
#endif
}

void run_compiler::inline_run(const fused_run &r)
{
    // What the copy learns about rbx holds on its own path only; code emitted after it is reached
    // without passing through the copy.
    const frame_template *known = frame_in_rbx;
    inline_depth++;
    inlined++;
    emit_run(r);
    inline_depth--;
    frame_in_rbx = known;
}

Mem run_compiler::constant_of(std::uint64_t low, std::uint64_t high)
{
    for (const constant &c : pool)
        if (c.bits[0] == low && c.bits[1] == high)
            return ptr(c.at);
    pool.push_back({a.newLabel(), {low, high}});
    return ptr(pool.back().at);
}

// Constants are matched by their bits and not by ==, so 0 and -0 get entries of their own and a
// NaN finds its earlier one.
Mem run_compiler::number(double v)
{
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return constant_of(bits, 0);
}

void run_compiler::constants()
{
    a.align(AlignMode::kData, 16);
    for (const constant &c : pool) {
        a.bind(c.at);
        a.embed(c.bits, sizeof c.bits);
    }
}

void run_compiler::spill()
{
    for (int r = 0; r < used; r++)
        a.movsd(spilled(r), xmm(r));
    a.movsd(spilled(14), scratch1);
    a.movsd(spilled(15), scratch2);
}

void run_compiler::reload()
{
    for (int r = 0; r < used; r++)
        a.movsd(xmm(r), spilled(r));
    a.movsd(scratch1, spilled(14));
    a.movsd(scratch2, spilled(15));
}

void run_compiler::call_function(std::uint64_t f)
{
    a.mov(rax, f);
    a.call(rax);
}

// Returns the label to jump to when s cannot be done in machine code. The code behind it puts
// s.depth registers on the stack, then sets rax and edx, in that order because the function call
// would overwrite both. s is kept by pointer until the cold code is emitted.
Label run_compiler::give_up(const fused_step &s, bool in_memory)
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

void run_compiler::store_onto_stack(int depth, unsigned free_mask)
{
    if (depth <= 0)
        return;
    a.mov(rdi, rsp);
    a.mov(esi, depth);
    a.mov(edx, free_mask);
    call_function(function_address(write_back));
}

// Up to four registers are stored in place, more of them through the function. Neither call is
// followed by a reload, so the registers count as lost after this.
void run_compiler::write_registers_back(int depth, unsigned free_mask)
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
    // All slots are tested before the first is written, and stackhead moves last, so the slow path
    // starts from an untouched stack.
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

void run_compiler::slot_holds_no_text(const Gp &base, int offset, Label fail)
{
    static_assert(STK_GOTO_MARK < 32 && STK_LABEL_MARK < 32, "the kinds fit a mask");
    constexpr unsigned owning = 1u << STK_STRING | 1u << STK_STRING_ARRAY_REF |
                                1u << STK_NUMBER_ARRAY_REF | 1u << STK_LABEL_MARK |
                                1u << STK_GOTO_MARK;
    Label free = a.newLabel();
    a.mov(ecx, dword_ptr(base, offset + static_cast<int>(offsetof(stack_entry, kind))));
    // bt takes the bit number modulo 32, so without this test kind 33 would be looked up as kind
    // 1.
    a.cmp(ecx, 31);
    a.ja(free); // no kind above 31 owns a text
    a.mov(edi, owning);
    a.bt(edi, ecx);
    a.jnc(free);
    a.cmp(qword_ptr(base, offset + static_cast<int>(offsetof(stack_entry, pointer))), 0);
    a.jne(fail);
    a.bind(free);
}

void run_compiler::step(const fused_step &s)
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
        // The conversion reads all 32 bits of eax, so whatever lies above al has to be cleared
        // first.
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
    // native begins with the prologue and is there to be called; native_body lies behind it and is
    // there for jumps from other runs. Both are set only once add has succeeded, so a failed
    // compilation leaves them as they were.
    r->native_body = static_cast<char *>(entry) + code.labelOffsetFromBase(compiler.body_label());
    r->native = entry;
    r->start->native_entry = r->native_body;
    tally.compiled++;
    return true;
}

} // namespace kob::jit
