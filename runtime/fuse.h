// Fused runs: a straight stretch of number commands compiled, for the fast
// loop only, into steps over a few local registers instead of stack slots.
//
// A run starts at a command executed often enough (at a sum, difference or
// product, taking its operands from the stack first) and follows the commands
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
// MOD_WHOLE is MOD by a constant the builder found to be a whole divisor
// (is_whole_divisor): it checks only the left operand (only its _K forms are
// made).
#define KOB_FUSED_BINARY(X)                                                                        \
    X(ADD) X(SUB) X(MUL) X(DIV) X(EQ) X(NE) X(LT) X(LE) X(GT) X(GE) X(AND) X(OR) X(MOD)           \
    X(MOD_WHOLE)
#define KOB_FUSED_FORMS(X, name)                                                                   \
    X(name##_R) X(name##_K) X(name##_S) X(name##_R_SET) X(name##_K_SET) X(name##_S_SET)

// The other steps.
#define KOB_FUSED_OTHER(X)                                                                         \
    X(LOADK)       /* dst = k */                                                                   \
    X(LOADSYM)     /* dst = variable */                                                            \
    X(STORESYM)    /* variable = a */                                                              \
    X(NEGATE)      /* dst = -dst */                                                                \
    X(NOT)         /* dst = !dst */                                                                \
    X(ARRAY_LOAD)  /* dst = element: dst stands for the free entry, the b indices above it */      \
    X(ARRAY_STORE) /* element = the register above the indices */                                  \
    X(FORNEXT)     /* the end: a FOR's step, store, test and branch in one */                      \
    X(JUMP)        /* a GOTO followed: bails when a signal waits */                                \
    X(CASE)        /* a CASE k of a number SWITCH: on a match the end, else on (the value in */    \
                   /* register a or, if a is on_stack, below the run) */                           \
    X(DECIDE)      /* the end: branch on register a */                                             \
    X(SHORTCUT)    /* AND/OR shortcut on register a: decided, the end */                           \
    X(CALL)        /* the end: a QCALL into a frame, the arguments the b registers above */   \
                   /* the free entry in register a */                                            \
    X(SUBRETURN)   /* the end: a SUB's return (CLEARREFS up to RET_FROM_FUN) of register 0 */   \
    X(TAKE)        /* the start: the b numbers on top of the stack popped into registers 0.. */  \
    X(EXIT)        /* the end: continue unfused at origin */

enum fused_op : std::uint8_t {
#define KOB_FUSED_OP(name) FO_##name,
#define KOB_FUSED_OP_FORMS(name) KOB_FUSED_FORMS(KOB_FUSED_OP, name)
    KOB_FUSED_BINARY(KOB_FUSED_OP_FORMS)
    KOB_FUSED_OTHER(KOB_FUSED_OP)
#undef KOB_FUSED_OP_FORMS
#undef KOB_FUSED_OP
    FO_COUNT
};

// The forms of a binary operation follow each other in this order, six to an
// operation from 0: the run builder picks a form by adding its offset to the
// register form, and the checks below hold the enum to that.
constexpr int form_k = 1, form_s = 2, form_set = 3, form_count = 6;
constexpr bool is_binary(fused_op op) { return op < FO_LOADK; }
constexpr fused_op with_form(fused_op register_form, int form)
{
    return static_cast<fused_op>(register_form + form);
}
constexpr bool stores(fused_op op) { return is_binary(op) && op % form_count >= form_set; }
constexpr fused_op with_store(fused_op op) { return static_cast<fused_op>(op + form_set); }
#define KOB_FUSED_LAYOUT(name)                                                                     \
    static_assert(FO_##name##_R % form_count == 0 &&                                               \
                      with_form(FO_##name##_R, form_k) == FO_##name##_K &&                         \
                      with_form(FO_##name##_R, form_s) == FO_##name##_S &&                         \
                      with_store(FO_##name##_R) == FO_##name##_R_SET &&                            \
                      with_store(FO_##name##_K) == FO_##name##_K_SET &&                            \
                      with_store(FO_##name##_S) == FO_##name##_S_SET &&                            \
                      !stores(FO_##name##_S) && stores(FO_##name##_R_SET) &&                       \
                      is_binary(FO_##name##_S_SET),                                                \
                  "the forms of " #name " follow each other in the order of the offsets");
KOB_FUSED_BINARY(KOB_FUSED_LAYOUT)
#undef KOB_FUSED_LAYOUT

// A step whose operand is the value the step just before it computed may
// take it from a machine register instead of its register in memory: its
// first operand (the left one; for NEGATE and NOT the one it changes) or the
// right one in a register.
enum from_last : std::uint8_t { from_last_none, from_last_first, from_last_second, from_last_count };
constexpr bool computes(fused_op op)
{
    return is_binary(op) || op == FO_LOADK || op == FO_LOADSYM || op == FO_NEGATE ||
           op == FO_NOT || op == FO_ARRAY_LOAD;
}
constexpr bool may_take_last(fused_op op, from_last operand)
{
    if (operand == from_last_first)
        return is_binary(op) || op == FO_STORESYM || op == FO_NEGATE || op == FO_NOT ||
               op == FO_DECIDE;
    return is_binary(op) && (op % form_count == 0 || op % form_count == form_set);
}

constexpr int fused_registers = 16;
constexpr std::uint8_t on_stack = 0xff;
enum fused_limit : std::uint8_t { LIMIT_REGISTER, LIMIT_CONSTANT, LIMIT_VARIABLE };

struct fused_step {
    const void *code = nullptr; // run_fused's label for the step (fused_steps.inc)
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
    std::uint8_t from_last = from_last_none;
    std::uint8_t depth = 0;      // registers in use before the step
    std::uint16_t free_mask = 0; // registers among them that stand for STK_FREE
};
static_assert(fused_registers <= 16 && on_stack > fused_registers,
              "free_mask has a bit for every register, and on_stack names none");

struct fused_run {
    // The run as machine code (runtime/jit/jit.h), once compiled: `native` is
    // called from run_fused, `native_body` is where other compiled runs jump
    // in. `jit_wait` counts down the entries before it is compiled; 0 once
    // that was tried (or the JIT is off).
    void *native = nullptr;
    void *native_body = nullptr;
    int jit_wait = 2;
    command *start = nullptr;
    std::vector<fused_step> steps;
};

// What a command's `fused` field holds once it has been looked at and no run
// worth the name starts there.
extern fused_run no_fused_run;

// The run starting at `start`, or &no_fused_run. The steps' `code` is left
// for the caller to fill; `from_last` is set wherever the step may take it.
fused_run *compile_fused_run(command *start);
// The runs made so far (for the tests).
std::size_t fused_runs_made();

// Executions of a command before a run is compiled there: by then the GOTOs
// it reaches have been resolved.
constexpr int fuse_after_hits = 3;

} // namespace kob
