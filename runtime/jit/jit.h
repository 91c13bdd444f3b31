// The template JIT: a fused run (runtime/fuse.h) compiled into machine code,
// each step a small template over machine registers. run_fused enters the
// code instead of walking the steps; the code goes from one compiled run
// straight into the next and comes back where the steps would leave the
// executor: at a command no compiled run starts at (on with it), or where a
// step gives up (the registers written back onto the stack exactly as the
// step's own give-up writes them, the command to be run as it is). Like the
// fused runs, it runs only while nobody traces: it is entered from the fast
// loop only, which leaves at the first handler that switches the trace on.
//
// Built where CMake finds asmjit on x86-64 (option KOB_JIT); without it, with
// KOB_JIT=0 in the environment, or when no executable memory can be had,
// compile() refuses and the steps run as before.
#pragma once

#include <cstdint>

#include "runtime/fuse.h"

namespace kob::jit {

// How compiled code ended: on with `where` (the command after a run, to be
// looked at as run_fused looks at it), or, when `gave_up` is set, `where` is
// the command a step gave up at, to be run as it is.
struct outcome {
    command *where;
    std::uintptr_t gave_up;
};

// What the compiled code did so far, for the tests: runs compiled, entries
// into compiled code, and the times a step gave up there.
struct counts {
    long compiled = 0, entered = 0, gave_up = 0;
};
inline counts tally;

#ifdef KOB_JIT
// Compiles `run`: true when it now has its machine code. Runs it cannot
// compile (a register beyond those kept in machine registers, a branch to
// the end of the program) stay with the steps.
bool compile(fused_run *run);
// Whether compiled code may be made at all (the JIT is built, not switched
// off, and executable memory could be had).
bool enabled();
inline outcome run(const fused_run *r) { return reinterpret_cast<outcome (*)()>(r->native)(); }
#else
inline bool compile(fused_run *) { return false; }
inline bool enabled() { return false; }
inline outcome run(const fused_run *) { return {nullptr, 1}; }
#endif

// Whether `r` runs as machine code: compiled on its jit_wait-th entry.
inline bool ready(fused_run *r)
{
    if (r->native)
        return true;
    if (r->jit_wait <= 0 || --r->jit_wait > 0)
        return false;
    return compile(r);
}

} // namespace kob::jit
