// Helpers for the unit tests of the symbol, array and operator commands: a
// test builds a small command sequence with the emitters and runs it through
// the real run loop, then looks at the stack, the symbols and standard error.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/command.h"
#include "core/diag.h"
#include "driver/driver.h"
#include "frontend/emit.h"
#include "core/stack.h"
#include "runtime/symbols.h"

namespace kob::test {

// Releases every scope and every global symbol, so that each test starts from
// an empty global list (the lists stay reachable, nothing leaks).
inline void reset_symbols()
{
    while (symhead != symroot)
        popsymlist();
    for (symbol *s = symroot->first; s;) {
        symbol *next = s->next;
        freesym(s);
        s = next;
    }
    symroot->first = symroot->last = nullptr;
}

inline int &run_level()
{
    static int level = WARNING;
    return level;
}

// Starts a new program after whatever earlier tests appended: the earlier
// commands stay linked (through `prev`) and the run starts at the new ones.
// The info level applies to the run, not to building the commands.
inline void begin_program(int level = WARNING)
{
    static bool initialised = false;
    if (!initialised) {
        initialize();
        initialised = true;
    }
    reset_symbols();
    forget_labels();
    reset_diagnostics();
    infolevel = WARNING;
    run_level() = level;
    endreason = END_NONE;
    exitcode = 0;
    lastref = nullptr;
    cmdroot = cmdhead;
    // An empty stack: the root and nothing above it.
    while (stackhead->down() && stackhead->down() != stackroot)
        pop(STK_ANY);
}

// Runs the program begun last and returns what it wrote to standard error.
inline std::string run_program()
{
    program_state = STATE_RUNNING;
    infolevel = run_level();
    testing::internal::CaptureStderr();
    run_it();
    infolevel = WARNING;
    return testing::internal::GetCapturedStderr();
}

// Number of entries above the root.
inline int stack_depth()
{
    int n = 0;
    for (stack_entry *e = stackhead->down(); e && e != stackroot; e = e->down())
        n++;
    return n;
}

inline double top_number() { return top_entry()->value; }
inline std::string top_text()
{
    return top_entry()->pointer ? static_cast<const char *>(top_entry()->pointer) : "";
}

inline double number_variable(const char *name)
{
    symbol *s = get_sym(name, SYM_NUMBER, LOOKUP);
    return s ? s->value : -12345;
}

inline std::string string_variable(const char *name)
{
    symbol *s = get_sym(name, SYM_STRING, LOOKUP);
    return s && s->pointer ? static_cast<const char *>(s->pointer) : "";
}

inline bool contains(const std::string &text, const std::string &part)
{
    return text.find(part) != std::string::npos;
}

} // namespace kob::test
