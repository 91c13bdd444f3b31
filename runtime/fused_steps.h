// The step executor's helpers: what the steps of fused runs (fused_steps.inc,
// carried out by run_fused in run.cpp) share.
#pragma once

#include "core/command.h"
#include "core/numbers.h"
#include "core/stack.h"
#include "runtime/arrays.h"
#include "runtime/frames.h"
#include "runtime/fuse.h"
#include "runtime/symbols.h"

namespace kob::fused {

// Stack slots a run must have room for: its registers, the copy an AND/OR
// shortcut pushes, and one to spare.
constexpr int room_needed = fused_registers + 2;

// The registers go onto the stack as the entries the commands would have
// pushed.
inline void write_back(const double *reg, int depth, unsigned free_mask)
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

// The run at `start` is given up, to be compiled again (longer).
inline void forget_run(command *start)
{
    start->fused = nullptr;
    start->native_entry = nullptr;
}

// A variable a step reads or stores: resolved there, as the command itself
// would at that point, when its cache is empty.
inline double *variable_of(command *cmd)
{
    void *cache = cache_of(cmd);
    return cache ? static_cast<double *>(cache) : number_of(cmd);
}

// Start (0), end (1) or step (2) of a FOR pass.
inline double limit_of(const fused_step *step, const double *reg, int i)
{
    std::uint8_t from = step->limit_from[i];
    if (from == LIMIT_CONSTANT)
        return step->limit_k[i];
    if (from == LIMIT_REGISTER)
        return reg[step->dst + i];
    return *variable_of(step->limit_sym[i]);
}

// Reading or storing a number element: the element's address, or null when
// the array, its dimensions or an index is not the common case.
inline double *element_at(const fused_step *step, const double *reg)
{
    void *cache = cache_of(step->sym);
    symbol *sym = cache ? static_cast<symbol *>(cache) : array_of(step->sym);
    if (!sym)
        return nullptr;
    auto *a = static_cast<array *>(sym->pointer);
    int count = step->b;
    if (!a || a->dimensions != count)
        return nullptr;
    // The first stored dimension is the index pushed last.
    const double *index = reg + step->dst + count;
    element_offset at(a);
    for (int k = 0; k < count; k++, index--)
        if (!at.add(k, *index))
            return nullptr;
    return number_elements(a) + at.value();
}

// The run starting at `cmd`, compiled now, its steps pointing at the labels
// of `step_code` (one per fused_op, each once for every from_last).
inline fused_run *compile_at(command *cmd, const void *const *step_code)
{
    fused_run *run = compile_fused_run(cmd);
    for (fused_step &s : run->steps)
        s.code = step_code[s.from_last * FO_COUNT + s.op];
    cmd->fused = run;
    return run;
}

} // namespace kob::fused
