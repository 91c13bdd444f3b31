// The command list: one fixed-size record per generated command, appended by
// add_command and walked by the run loop.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <iterator>

// The line the parser is on: the scanner's yylineno, which the parser (not the
// scanner) advances. add_command stamps it on every command.
extern int yylineno;

namespace kob {

struct libfile;
struct fused_run;

enum cmd_type : unsigned {
#define CMD(ident, number, diag, flow) ident = number,
#include "commands.def"
#undef CMD
#define GUICMD(glue, number, diag, statement) cmd_##glue = number,
#include "gui_commands.def"
#undef GUICMD
};

// What the run loop does around a type's handler (the flow column of
// commands.def; every GUI type steps).
enum class cmd_flow : std::uint8_t { STEPS, MARKER, KEEPS };

// The columns of the two tables, one entry per row and so per type.
namespace command_table {
inline constexpr unsigned numbers[] = {
#define CMD(ident, number, diag, flow) number,
#include "commands.def"
#undef CMD
#define GUICMD(glue, number, diag, statement) number,
#include "gui_commands.def"
#undef GUICMD
};
inline constexpr cmd_flow flows[] = {
#define CMD(ident, number, diag, flow) cmd_flow::flow,
#include "commands.def"
#undef CMD
#define GUICMD(glue, number, diag, statement) cmd_flow::STEPS,
#include "gui_commands.def"
#undef GUICMD
};

// Row i holds type i, so that every column can be indexed by the type.
constexpr bool numbered_without_gaps()
{
    for (unsigned i = 0; i < std::size(numbers); i++)
        if (numbers[i] != i)
            return false;
    return true;
}
} // namespace command_table

static_assert(command_table::numbered_without_gaps(),
              "the rows of commands.def and gui_commands.def number the types 0, 1, 2, ...");

constexpr int command_type_count = static_cast<int>(std::size(command_table::numbers));
// The last row only closes the numbering: no command has its type.
constexpr unsigned LAST_COMMAND = command_type_count - 1;
static_assert(PUTCHAR == 128 && cmd_openwin == 129 && cmd_statusbarset == 266 &&
                  LAST_COMMAND == 267,
              "command type numbers are fixed");

// The types the parser creates and the run loop has handlers for.
constexpr bool is_command_type(unsigned type) { return type >= 1 && type < LAST_COMMAND; }

constexpr cmd_flow flow_of(unsigned type)
{
    return type < command_type_count ? command_table::flows[type] : cmd_flow::STEPS;
}
// A command that only marks a place: running one does nothing.
constexpr bool is_marker(unsigned type) { return flow_of(type) == cmd_flow::MARKER; }
// A command whose handler leaves `current` where the next step must start.
constexpr bool keeps_current(unsigned type) { return flow_of(type) == cmd_flow::KEEPS; }

// The name of each type in diagnostics.
inline constexpr const char *explanation[command_type_count] = {
#define CMD(ident, number, diag, flow) diag,
#include "commands.def"
#undef CMD
#define GUICMD(glue, number, diag, statement) diag,
#include "gui_commands.def"
#undef GUICMD
};

struct command {
    unsigned type = FIRST_COMMAND;
    // Executions by the fast loop before `fused` is set; for a PUSHSTRSYM or
    // PUSHSTR, what the fast loop pushes for it (runtime/string_append.cpp).
    std::int16_t hits = 0;
    // A variable command in a SUB body whose name is one of the SUB's
    // parameters or numparams: 1 + its place in the SUB's frame, else 0.
    std::int16_t frame_slot = 0;
    // A variable command of a SUB whose frame names its symbol: 1 + the bit
    // of its chain head's `cached_slots` that tells whether its cache holds
    // (see runtime/symbols.h); 0 for the others, listed when they cache.
    std::uint8_t cache_bit = 0;
    command *prev = nullptr;
    command *next = nullptr;
    void *pointer = nullptr;    // per-type payload, owned by the command
    union {
        void *symcache = nullptr; // what the command resolved on first execution
        // For a chain's head, which caches nothing itself: which of the
        // chain's commands with a cache bit have a cache now.
        std::uint64_t cached_slots;
    };
    command *jump = nullptr;    // resolved jump target
    char *name = nullptr;       // copy of the name given to add_command, or null
    command *nextref = nullptr; // reference chain (commands created with a name)
    // In a subroutine body: the CLEARREFS heading the body's chain.
    command *refhead = nullptr;
    union {
        command *nextlink = nullptr; // DATA chain or documentation chain
        // On a body's chain: the next command whose symcache is set (the
        // head starts that list). DATA and DOCU never cache a symbol.
        command *nextcached;
    };
    fused_run *fused = nullptr; // the fast loop's compiled run from here, once looked at
    // Where compiled code goes on into that run: its machine code, once it
    // has some (runtime/jit); null while it has none.
    void *native_entry = nullptr;
    int args = 0;
    int tag = 0;
    int line = 0;
    int switch_id = 0;
    libfile *lib = nullptr;

    // Commands come from blocks and are never given back while the program
    // runs; a deleted one is kept for the next.
    static void *operator new(std::size_t size);
    static void operator delete(void *p) noexcept;
};

extern command *cmdroot, *cmdhead, *lastcmd, *current;
extern command *firstref, *lastref;
extern int commandcount;

// Program states and end reasons.
enum { STATE_STARTING, STATE_INITIALISED, STATE_COMPILING, STATE_RUNNING, STATE_FINISHED };
enum { END_NONE, END_ERROR, END_EXIT, END_END };
extern int program_state;
extern int endreason;
extern int exitcode;

void init_commands();
command *add_command(unsigned type, const char *name);
const char *diag_name(unsigned type);

// The run loop and its handler table.
using handler_fn = void (*)(command *);
void set_handler(unsigned type, handler_fn fn);
void run_it();
// Signals: the handler only records what arrived; the run loop and blocking
// reads ask check_signal() to act on it. Set from signal handlers and other
// threads, hence atomic (lock-free, so a handler may touch it).
extern std::atomic<int> signal_arrived;
void check_signal();

} // namespace kob

namespace kob {

// Each subsystem puts its command handlers into the run loop's table.
void register_all_handlers();       // driver/startup.cpp
void register_run_handlers();       // runtime/run.cpp (END, EXIT, ERROR, markers)
void register_signal_handlers();    // runtime/signals.cpp (ON INTERRUPT)
void register_stack_handlers();     // core/stack.cpp
void register_symbol_handlers();    // runtime/symbols.cpp
void register_array_handlers();     // runtime/arrays.cpp
void register_operator_handlers();  // runtime/operators.cpp
void register_jump_handlers();      // runtime/jumps.cpp
void register_loop_handlers();      // runtime/loops.cpp
void register_data_handlers();      // runtime/data.cpp
void register_builtin_handlers();   // builtins/functions.cpp (FUNCTION), formatting
void register_string_handlers();    // builtins/strings.cpp (token, split, glob, mid$ =)
void register_system_handlers();    // builtins/system.cpp (peek, poke, system, wait, bell)
void register_compile_handlers();   // builtins/compile.cpp (compile, execute)
void register_io_handlers();        // io/
void register_bind_handlers();      // driver/bind.cpp
void register_gui_handlers();       // gui bridge

void print_documentation();         // the -docu listing, driver/bind.cpp

} // namespace kob
