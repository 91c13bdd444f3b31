// A SUB whose parameters are numbers and strings gets a template at its first
// call, and its calls with exactly those arguments are made from frames.
// These tests run small programs fast and look at the templates and frames
// the SUBs were given: if the prologue the grammar makes changed shape, the
// calls would quietly go back to the commands one by one.
#include <gtest/gtest.h>

#include <ostream>

#include "core/command.h"
#include "frontend/library.h"
#include "frontend/parser.h"
#include "runtime/frames.h"
#include "runtime_core_support.h"

using namespace kob;
using namespace kob::test;

namespace {

struct frame_case {
    const char *what;
    const char *program;
    int parameters; // of the template, -1 for none
    bool framed;    // whether a call was made from a frame
    double s;       // the value the program leaves in s
};

const frame_case cases[] = {
    {"recursion over a number", "sub f(n)\n if n < 2 return n\n return f(n - 1) + f(n - 2)\nend sub\n"
                                "s = f(12)\n",
     1, true, 144},
    {"numbers and strings, LOCAL and STATIC",
     "sub g(a, b$)\n local c\n static d\n d = d + 1\n c = a * len(b$)\n return c + d + numparams\n"
     "end sub\nfor i = 1 to 5\n s = s + g(i, \"xy\")\nnext i\n",
     2, true, 55},
    {"two numbers told apart by their order",
     "sub d(a, b)\n return a * 10 - b\nend sub\nfor i = 1 to 4\n s = s + d(i, 1)\nnext i\n", 2, true,
     96},
    {"two strings told apart by their order",
     "sub j$(a$, b$)\n return a$ + b$\nend sub\nfor i = 1 to 4\n t$ = t$ + j$(\"a\", \"b\")\nnext i\n"
     "s = len(t$) * 10 + instr(t$, \"ba\")\n",
     2, true, 82},
    {"no parameters", "sub h()\n return 7\nend sub\ns = h() + h()\n", 0, true, 14},
    {"fewer arguments than parameters", "sub k(a, b)\n return a + b + numparams\nend sub\n"
                                        "s = k(1) + k()\n",
     2, false, 2},
    {"an array parameter", "dim x(3)\nsub m(z(), a)\n z(1) = a\n return z(1)\nend sub\n"
                           "s = m(x(), 4) + x(1)\n",
     -1, false, 8},
};

void PrintTo(const frame_case &c, std::ostream *os) { *os << c.what; }

class Frames : public ::testing::TestWithParam<frame_case> {
protected:
    static void SetUpTestSuite() { register_all_handlers(); }
};

// The PUSHSYMLIST of the first SUB from `first` on.
const command *first_scope(const command *first)
{
    for (const command *c = first; c && c != cmdhead; c = c->next)
        if (c->type == PUSHSYMLIST)
            return c;
    return nullptr;
}

TEST_P(Frames, CallsOfExactArgumentsAreMadeFromFrames)
{
    const frame_case &c = GetParam();
    begin_program();
    program_state = STATE_COMPILING;
    open_main(nullptr, c.program, "frames.kob");
    ASSERT_EQ(parse_program(), 0) << c.program;
    add_command(END, nullptr);
    EXPECT_EQ(run_program(), "") << c.what;
    EXPECT_EQ(number_variable("main.s"), c.s) << c.what;
    const command *open = first_scope(cmdroot);
    ASSERT_NE(open, nullptr);
    const frame_template *t = template_of(open);
    if (c.parameters < 0) {
        EXPECT_EQ(t, nullptr) << c.what;
        return;
    }
    ASSERT_NE(t, nullptr) << c.what;
    EXPECT_EQ(t->parameters.size(), static_cast<std::size_t>(c.parameters)) << c.what;
    // Every frame made is back with its template once the calls returned.
    EXPECT_EQ(t->free != nullptr, c.framed) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Subs, Frames, ::testing::ValuesIn(cases));

} // namespace
