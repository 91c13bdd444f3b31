// Fused runs: a straight stretch of number commands compiled, for the fast
// loop only, into steps over a few local registers instead of stack slots.
//
// A run starts at a command executed often enough and follows the commands
// as the fast loop would (through resolved GOTOs, over markers, past an
// undecided AND/OR shortcut) until one that is not a number operation, a
// branch (DECIDE, a FOR pass, a matching CASE), a command already taken in,
// or the register limit. The registers stand for the stack entries the
// commands would push, so at any step the state can be written back: the
// registers go onto the stack and the unfused loop goes on at the step's
// first command. A step does that ("bails") instead of anything the common
// case does not cover (a divisor of zero, an index out of range, a value of
// the wrong kind, the first pass of a FOR, an interrupt), so every message and
// every effect stays the same; the command list itself is never changed.
#pragma once

#include <cstdint>
#include <vector>

namespace kob {

struct command;

// Binary operations have three forms, the right operand in a register (_R), a
// constant (_K) or a variable (_S), and each once more storing its result
// into a variable as well (_SET: the assignment that follows).
#define KOB_FUSED_BINARY(X) X(ADD) X(SUB) X(MUL) X(DIV) X(EQ) X(NE) X(LT) X(LE) X(GT) X(GE) X(AND) X(OR) X(MOD)

enum fused_op : std::uint8_t {
#define KOB_FUSED_FORMS(name)                                                                      \
    FO_##name##_R, FO_##name##_K, FO_##name##_S, FO_##name##_R_SET, FO_##name##_K_SET,             \
        FO_##name##_S_SET,
    KOB_FUSED_BINARY(KOB_FUSED_FORMS)
#undef KOB_FUSED_FORMS
    FO_LOADK,       // dst = k
    FO_LOADSYM,     // dst = variable
    FO_STORESYM,    // variable = a
    FO_NEGATE,      // dst = -dst
    FO_NOT,         // dst = !dst
    FO_ARRAY_LOAD,  // dst = element: dst stands for the free entry, the b indices above it
    FO_ARRAY_STORE, // element = the register above the indices
    FO_FORNEXT,     // the end: a FOR's step, store, test and branch in one
    FO_JUMP,        // a GOTO followed: bails when a signal waits
    FO_CASE,        // a CASE k of a number SWITCH: on a match the end, else on
                    // (the value in register a or, if a is on_stack, below the run)
    FO_DECIDE,      // the end: branch on register a
    FO_SHORTCUT,    // AND/OR shortcut on register a: decided, the end
    FO_EXIT,        // the end: continue unfused at origin
    FO_COUNT
};

constexpr int fused_registers = 16;
constexpr std::uint8_t on_stack = 0xff;
enum fused_limit : std::uint8_t { LIMIT_REGISTER, LIMIT_CONSTANT, LIMIT_VARIABLE };

// The forms of a binary operation follow each other in this order.
constexpr int fused_form_k = 1, fused_form_s = 2, fused_form_set = 3;

struct fused_step {
    const void *code = nullptr; // the fast loop's label for `op`
    command *origin = nullptr;  // the first command this step carries out
    command *sym = nullptr;     // the command whose cache names the variable or array
    command *store_sym = nullptr; // _SET forms and FO_FORNEXT: the variable stored
    // FO_FORNEXT only: the SKIPONCE marking the first pass, the command
    // reloading the loop variable, the DECIDE it ends with, and where start,
    // end and step come from (a register, a constant or a variable).
    command *skip = nullptr, *check_sym = nullptr, *branch = nullptr;
    command *limit_sym[3] = {};
    double limit_k[3] = {};
    std::uint8_t limit_from[3] = {};
    double k = 0;
    // FO_EXIT: the command starting the run and the type its exit command
    // had then (a GOTO, BREAK or call not yet resolved changes its type).
    command *start = nullptr;
    unsigned exit_type = 0;
    fused_op op = FO_EXIT;
    std::uint8_t dst = 0, a = 0, b = 0;
    std::uint8_t depth = 0;      // registers in use before the step
    std::uint16_t free_mask = 0; // registers among them that stand for STK_FREE
};

struct fused_run {
    std::vector<fused_step> steps;
};

// What a command's `fused` field holds once it has been looked at and no run
// worth the name starts there.
extern fused_run no_fused_run;

// The run starting at `start`, or &no_fused_run. The steps' `code` is left
// for the caller to fill.
fused_run *compile_fused_run(command *start);

// Executions of a command before a run is compiled there: by then the GOTOs
// it reaches have been resolved.
constexpr int fuse_after_hits = 3;

} // namespace kob
