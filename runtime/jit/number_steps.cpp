// The JIT's steps over numbers: variables, constants, operations,
// comparisons (with the branch that uses them) and array elements.
#include "runtime/jit/compiler.h"

#include <cstddef>
#include <cstring>

#include "runtime/arrays.h"
#include "runtime/symbols.h"

namespace kob::jit {

namespace {

// Compiled code needs a plain function address to call: the command arrives in rdi and the result
// comes back in rax.
double *resolve_number(command *c) { return number_of(c); }
symbol *resolve_array(command *c) { return array_of(c); }

} // namespace

// Leaves the address of the variable's number in rax. Callers must treat rax, rcx and rdx as
// overwritten, and need a machine register of their own for anything kept across it, as the slow
// path calls into C++.
void run_compiler::variable(command *c)
{
    if (frame_in_rbx && c->frame_slot && c->refhead == frame_in_rbx->head)
        return frame_variable(c);
    Label slow = a.newLabel(), back = a.newLabel();
    // cache_bit counts from 1, with 0 for none. With a bit, the head's cached_slots decides
    // whether symcache may be used; without one, a null symcache means not yet looked up.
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
    // Queued in cold rather than emitted here, so the usual case runs on without a taken jump.
    // Both ways meet at back with the address in rax.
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
            a.add(rax, frame_value_at(static_cast<std::size_t>(c->frame_slot - 1)));
            cache_address(c, rax);
            a.jmp(back);
        }
        a.bind(by_name);
        // The call may overwrite the machine registers, hence the spill. The reload has to leave
        // rax alone, since it carries the result to back.
        spill();
        a.mov(rdi, address(c));
        call_function(function_address(resolve_number));
        reload();
        a.jmp(back);
    });
}

void run_compiler::frame_variable(command *c)
{
    a.lea(rax, ptr(rbx, frame_value_at(static_cast<std::size_t>(c->frame_slot - 1))));
    cache_address(c, rax);
}

// Sets byte to 1 when the magnitude of x is at least 1, so 0.5 counts as false and -1 as true. A
// NaN compares unordered, which sets the carry flag and gives 0.
void run_compiler::truth(const Xmm &x, const Gp &byte)
{
    a.movapd(scratch1, x);
    a.andpd(scratch1, magnitude_mask());
    a.ucomisd(scratch1, one());
    a.setae(byte);
}

// Puts x into value as an integer, or goes to fail unless x is whole and its magnitude is below
// 2^53. 2.5 truncates to 2, and 2.0 differs from it.
void run_compiler::whole(const Xmm &x, const Gp &value, Label fail)
{
    a.movapd(scratch1, x);
    a.andpd(scratch1, magnitude_mask());
    a.ucomisd(scratch1, number(9007199254740992.0));
    a.jae(fail);
    a.cvttsd2si(value, x);
    a.cvtsi2sd(scratch1, value);
    a.ucomisd(scratch1, x);
    a.jne(fail);
    // An unordered comparison looks equal to jne, so this jump is the one that stops a NaN.
    a.jp(fail);
}

// The storing forms repeat the operand kinds from form_set on, so the second modulo drops the
// store. The result may be the step's own register, which callers must not change.
Xmm run_compiler::right_operand(const fused_step &s)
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

// Joins a comparison to the branch that follows. A refusal comes before any code is emitted, so
// the caller can still compile the steps separately. On success the 0 or 1 is never written to
// s.dst.
bool run_compiler::compare_and_decide(const fused_step &s, const fused_step &next)
{
    if (!is_binary(s.op) || stores(s.op) || next.op != FO_DECIDE || next.a != s.dst)
        return false;
    auto base = static_cast<fused_op>(s.op - s.op % form_count);
    if (base < FO_EQ_R || base > FO_GE_R)
        return false;
    Xmm left = xmm(s.a), right = right_operand(s);
    Label truth_true = a.newLabel();
    switch (base) {
    // Unordered operands set the zero flag as well as the parity flag, so a NaN would pass for
    // equal without the parity test.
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
    // The operands are swapped so that "above" can be used: it fails on a NaN, where "below" would
    // succeed.
    case FO_LT_R: a.ucomisd(right, left); a.ja(truth_true); break;
    case FO_LE_R: a.ucomisd(right, left); a.jae(truth_true); break;
    case FO_GT_R: a.ucomisd(left, right); a.ja(truth_true); break;
    default: a.ucomisd(left, right); a.jae(truth_true); break; // GE
    }
    decide_ends(next, truth_true);
    return true;
}

// Works in the left operand's register and copies to s.dst afterwards, so s.a is overwritten even
// when the two differ. Every give-up has to come before that first write, while the operands are
// still intact.
void run_compiler::binary(const fused_step &s)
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
    // Greater-than is done as less-than with the operands exchanged, which keeps it false for a
    // NaN.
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

// cmpsd yields all ones or all zeros; masking with the bits of 1.0 turns that into 1.0 or 0.0.
void run_compiler::compare(const Xmm &left, const Xmm &right, int predicate)
{
    a.cmpsd(left, right, Imm(predicate));
    a.andpd(left, one());
}

void run_compiler::compare_swapped(const Xmm &left, const Xmm &right, int predicate)
{
    // Works on a copy, as right may be a live register of the run.
    a.movapd(scratch1, right);
    a.cmpsd(scratch1, left, Imm(predicate));
    a.andpd(scratch1, one());
    a.movapd(left, scratch1);
}

// rax holds the left integer, rcx the divisor, and r8 a copy of the left one for its sign and zero
// tests. Both ways of dividing leave the remainder in rdx.
void run_compiler::mod(const fused_step &s, const Xmm &left, const Xmm &right, bool divisor_known)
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
        // For d = 3 the shift is 2 and the multiplier 2^33 / 3 + 1 = 2863311531. A left operand of
        // -10 gives 10 * 2863311531 >> 33 = 3, then 10 - 9 = 1, negated to -1. The multiplier is
        // at most 2^32 and the magnitude below 2^31, so the product fits in 64 bits.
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
        // rax still holds the left operand here, as the shortcut only changed rdx and rsi.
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
    // A zero remainder of a nonzero operand becomes +0, also for -4 mod 2.
    a.xorps(left, left);
    a.jmp(done);
    a.bind(nonzero);
    a.cvtsi2sd(left, rdx);
    a.bind(done);
}

// Leaves the element's address in rax. The indices sit in registers s.dst + 1 to s.dst + s.b and
// are taken from the highest down.
void run_compiler::element(const fused_step &s)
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
        // Reloading comes before the null test because the give-up path, too, expects the values
        // in their registers.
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
        // The unsigned comparison also rejects an index too large to convert, which cvttsd2si
        // turns into the top bit alone. Fractions are cut off: 2.9 selects 2.
        a.cmp(rcx, rdx);
        a.jae(fail);
        if (k == 0) {
            a.mov(r8, rcx);
            a.mov(r9, rdx);
        } else {
            // r9 is the product of the bounds so far: with bounds 10 and 5, indices 3 and 2 give 3
            // + 2 * 10 = 23, and the final lea scales that by 8 bytes.
            a.imul(rcx, r9);
            a.add(r8, rcx);
            if (k + 1 < count)
                a.imul(r9, rdx);
        }
    }
    a.mov(rax, qword_ptr(rax, offsetof(array, pointer)));
    a.lea(rax, ptr(rax, r8, 3));
}

} // namespace kob::jit
