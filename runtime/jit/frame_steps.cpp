// The JIT's calls into frames and the SUB's common return, made in machine
// code in their common case as runtime/frames.cpp makes them.
#include "runtime/jit/compiler.h"

#include <cstddef>

#include "core/stack.h"
#include "runtime/fused_steps.h"
#include "runtime/symbols.h"

namespace kob::jit {

namespace {

// fo_CALL: the command to go on with, or null to give up.
command *call(command *origin, int mark, int count, const double *reg, unsigned free_mask)
{
    // The template and signal tests come before the write-back: when null is returned, give_up
    // writes the registers onto the stack itself, and they would land there twice.
    frame_template *shape = call_template(origin, mark, count);
    if (!shape || signal_arrived)
        return nullptr;
    fused::write_back(reg, mark, free_mask);
    // reg[mark] is the return entry's own place: with mark = 2, registers 0 and 1 go onto the
    // stack and the arguments start at reg[3].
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

} // namespace

// Picks one of two ways while compiling. If the target opens with a PUSHSYMLIST whose template has
// exactly s.b parameters, all of them numbers, call_into writes the call out in machine code. A
// string parameter, another count or no template leaves the call to call() at run time.
void run_compiler::call_step(const fused_step &s)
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
    // The function may have overwritten the xmm registers. Their values are in the spill area, and
    // the true argument keeps give_up from spilling over them.
    a.jz(give_up(s, true));
    enter_next_in_rax();
}

// The tests come first and change nothing, so both ways out find the stack untouched. After them
// the return entry, the scope and the arguments are written with no way back. rdx holds stackhead,
// r10 the template and rax the free frame, so code put in between must leave them alone.
void run_compiler::call_into(const fused_step &s, frame_template *t)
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
    // With s.a = 2 and s.b = 3 this is the address seven entries above stackhead, and it must
    // still lie below slots_made.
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
    // s is captured by reference and read only when emit runs the cold code, so the run's steps
    // must stay where they are until then. This path does not rejoin the code below: it goes on at
    // the command call_known returns.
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
    // cache_bit counts from 1, with 0 meaning none: a cache_bit of 5 sets bit 4, the value 16.
    for (const auto &p : t->parameters)
        if (p.store->cache_bit)
            store_bits |= std::uint64_t{1} << (p.store->cache_bit - 1);
    clear_caches_of(t->head, store_bits);
    // numparams, then the arguments.
    a.movsd(scratch1, number(static_cast<double>(t->parameters.size())));
    a.movsd(qword_ptr(rsi, frame_value_at(0)), scratch1);
    for (std::size_t j = 0; j < t->parameters.size(); j++) {
        int at = frame_value_at(j + 1);
        command *store = t->parameters[j].store;
        a.movsd(qword_ptr(rsi, at), xmm(mark + 1 + static_cast<int>(j)));
        a.lea(r8, ptr(rsi, at));
        if (store->cache_bit) {
            a.mov(r9, address(store));
            a.mov(qword_ptr(r9, offsetof(command, symcache)), r8);
        } else {
            cache_address(store, r8);
        }
    }
    // rbx outlives function calls, and frame_in_rbx notes while compiling which template's frame
    // has its first symbol there.
    a.mov(rbx, rsi);
    frame_in_rbx = t;
    enter_next(t->after);
}

// Empties the caches of the commands listed behind head through nextcached, then writes bits as
// the new cached_slots. Commands with a cache_bit are not put on that list by cache_address: their
// symcache is left alone and only their bit changes.
void run_compiler::clear_caches_of(command *head, std::uint64_t bits)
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
    // A 64-bit store takes a 32-bit immediate and extends its sign: 0x80000000 would be stored as
    // 0xffffffff80000000, so larger masks go through r9.
    if (bits <= 0x7fffffffu) {
        a.mov(qword_ptr(r8, offsetof(command, cached_slots)), static_cast<std::uint32_t>(bits));
    } else {
        a.mov(r9, bits);
        a.mov(qword_ptr(r8, offsetof(command, cached_slots)), r9);
    }
}

void run_compiler::cache_address(command *c, const Gp &where)
{
    Label listed = a.newLabel();
    const int cached = static_cast<int>(offsetof(command, nextcached));
    a.mov(r9, address(c));
    if (c->cache_bit) {
        a.mov(qword_ptr(r9, offsetof(command, symcache)), where);
        a.mov(r10, address(c->refhead));
        a.bts(qword_ptr(r10, offsetof(command, cached_slots)), c->cache_bit - 1);
        return;
    }
    // mov leaves the flags alone, so the jne further down still tests the symcache from before. A
    // command that had one is on the list already; linking it again would overwrite its nextcached
    // and cut off the commands behind it.
    a.cmp(qword_ptr(r9, offsetof(command, symcache)), 0);
    a.mov(qword_ptr(r9, offsetof(command, symcache)), where);
    if (command *head = c->refhead) {
        a.jne(listed);
        a.mov(r10, address(head));
        a.mov(r11, qword_ptr(r10, cached));
        a.mov(qword_ptr(r9, cached), r11);
        a.mov(qword_ptr(r10, cached), r9);
    }
    a.bind(listed);
}

void run_compiler::sub_return_step(const fused_step &s)
{
    Label generic = a.newLabel();
    command *head = chain_head(s.origin);
    command *open = head->prev;
    auto *t = const_cast<frame_template *>(
        open && open->type == PUSHSYMLIST ? template_of(open) : nullptr);
    if (t && !t->has_strings)
        return_from(t, head, generic);
    a.bind(generic);
    // spill only copies, so xmm0 still holds the value, which sub_return takes as its double
    // argument.
    spill();
    a.mov(rdi, address(s.origin));
    call_function(function_address(sub_return));
    a.test(rax, rax);
    a.jz(give_up(s, true));
    enter_next_in_rax();
}

// Every test stands before the first write, so a jump to generic finds stack and scope unchanged
// and sub_return can make the whole return.
void run_compiler::return_from(frame_template *t, command *head, Label generic)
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
    // The last of the template's symbols must end the chain: with three names, the symbol at index
    // 2 must have a null next. A longer chain holds more than the frame's own symbols and goes to
    // generic.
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
    // The frame goes to the front of the template's free list, where the next call_into takes it
    // first.
    a.mov(r8, qword_ptr(rsi, offsetof(frame_template, free)));
    a.mov(qword_ptr(rcx, offsetof(frame, next_free)), r8);
    a.mov(qword_ptr(rsi, offsetof(frame_template, free)), rcx);
    // RETVAL's swap and RET_FROM_FUN's pop leave the value where the
    // return entry was, the return entry left in the slot above.
    a.mov(rax, qword_ptr(rdx, pointer - entry));
    // stackhead does not move: the number replaces the return entry as the top, and the copy above
    // it lies outside the stack.
    a.mov(dword_ptr(rdx, kind - entry), STK_NUMBER);
    a.movsd(qword_ptr(rdx, value - entry), xmm0);
    a.mov(dword_ptr(rdx, kind), STK_SUB_RETURN);
    a.mov(qword_ptr(rdx, pointer), rax);
    a.mov(rax, qword_ptr(rax, offsetof(command, next)));
    enter_next_in_rax();
}

} // namespace kob::jit
