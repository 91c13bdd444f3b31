// The compiled fused runs give up where the steps would: each program here
// meets, inside a loop whose run is compiled by then, a case only the plain
// command may handle. The results and messages are those the steps (KOB_JIT=0)
// give; the tests also make sure compiled code ran and gave up.
#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>

#include "core/command.h"
#include "frontend/library.h"
#include "frontend/parser.h"
#include "runtime/jit/jit.h"
#include "runtime_core_support.h"

using namespace kob;
using namespace kob::test;

namespace {

struct give_up_case {
    const char *what;
    const char *program;
    double s;             // the value the program leaves in s
    const char *message;  // a part of standard error ("" for none; the program tests
                          // check the lines messages name)
    bool gives_up = true; // whether compiled code must have given up
};

const give_up_case cases[] = {
    {"a divisor of zero", "for i = -4 to 4\n  s = s + 8 / i\nnext i\n", 1.7976931348623157e308, ""},
    {"a subnormal divisor", "for i = 1 to 6\n  d = 1e-310 * (i - 3)\n  s = s + 1 / d\nnext i\n",
     std::numeric_limits<double>::infinity(), ""},
    {"an index out of range", "dim a(5)\nfor i = 1 to 9\n  a(i) = i\n  s = s + i\nnext i\n", 15,
     "index 1 (=6) out of range"},
    {"a negative index", "dim a(5)\nfor i = 1 to 9\n  s = s + a(5 - i) + 1\nnext i\n", 5,
     "index 1 (=-1) out of range"},
    {"an index of a two-dimensional array out of range",
     "dim m(3, 3)\nfor i = 0 to 9\n  m(1, i) = i\n  s = s + m(1, i)\nnext i\n", 6,
     "index 2 (=4) out of range"},
    {"mod of a fraction", "for i = 1 to 9\n  s = s + mod(i / 2, 3)\nnext i\n", 10.5, ""},
    {"mod by zero", "for i = 1 to 9\n  s = s + mod(7, i - 5)\nnext i\n", 17, ""},
    {"mod by a fraction", "for i = 1 to 9\n  s = s + mod(9, i / 4)\nnext i\n", 1.5, ""},
    {"the first pass of an inner FOR",
     "for j = 1 to 5\n  for i = 1 to 5\n    s = s + i * j\n  next i\nnext j\n", 225, ""},
    {"a variable made inside compiled code",
     "for i = 1 to 9\n  if i > 5 then\n    t = t + i\n  endif\n  s = s + t\nnext i\n", 70, "",
     false},
    {"a numeric CASE on a value the run did not compute",
     "for i = 1 to 9\n  switch mod(i, 3)\n  case 0\n    s = s + 1\n    break\n  case 1\n"
     "    s = s + 10\n    break\n  default\n    s = s + 100\n  end switch\nnext i\n",
     333, "", false},
    {"the trace switched on inside a compiled loop",
     "for i = 1 to 9\n  s = s + i\n  if i = 6 poke \"infolevel\", \"debug\"\nnext i\n", 45,
     "executing 'FORINCREMENT'", false},
    {"AND and OR decided early",
     "for i = 1 to 9\n  if (i > 3 and i < 7) or i = 9 s = s + i\nnext i\n", 24, "", false},
    // The run after a call compiled into the call itself, the frame known there.
    {"mod of a fraction right after a call into a frame",
     "sub f(n)\n  if n < 2 return mod(n + 0.5, 3)\n  return f(n - 1) + f(n - 2)\nend sub\n"
     "for i = 1 to 5\n  s = s + f(8)\nnext i\n",
     190, ""},
    {"an index out of range in a SUB called from machine code",
     "dim a(3)\nsub f(n)\n  if n < 1 return a(n + i) + 1\n  return f(n - 1) + n\nend sub\n"
     "for i = 1 to 5\n  s = s + f(3 + i)\nnext i\n",
     49, "index 1 (=4) out of range"},
};

void PrintTo(const give_up_case &c, std::ostream *os) { *os << c.what; }

class JitGiveUp : public ::testing::TestWithParam<give_up_case> {
protected:
    static void SetUpTestSuite() { register_all_handlers(); }
};

TEST_P(JitGiveUp, GivesUpAsTheStepsDo)
{
    if (!jit::enabled())
        GTEST_SKIP() << "no JIT in this build or KOB_JIT=0";
    const give_up_case &c = GetParam();
    jit::counts before = jit::tally;
    begin_program();
    program_state = STATE_COMPILING;
    open_main(nullptr, c.program, "jit.kob");
    ASSERT_EQ(parse_program(), 0) << c.program;
    add_command(END, nullptr);
    std::string err = run_program();
    EXPECT_EQ(number_variable("main.s"), c.s) << c.what;
    if (*c.message) {
        EXPECT_TRUE(contains(err, c.message)) << c.what << ": " << err;
    } else {
        EXPECT_EQ(err, "") << c.what;
    }
    EXPECT_GT(jit::tally.compiled, before.compiled) << c.what << ": nothing was compiled";
    EXPECT_GT(jit::tally.entered, before.entered) << c.what << ": no compiled code ran";
    if (c.gives_up) {
        EXPECT_GT(jit::tally.gave_up, before.gave_up) << c.what << ": compiled code never gave up";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, JitGiveUp, ::testing::ValuesIn(cases));

// A run that stops before a command resolved later (the FUNCTION_OR_ARRAY
// of mod) is made again, longer, once; the copies of it compiled into the
// runs before it must not make it made again at every pass.
TEST_F(JitGiveUp, RunsAreMadeAFewTimesAndNoMore)
{
    if (!jit::enabled())
        GTEST_SKIP() << "no JIT in this build or KOB_JIT=0";
    std::size_t runs_before = fused_runs_made();
    begin_program();
    program_state = STATE_COMPILING;
    open_main(nullptr,
              "for i = 1 to 20000\n  switch mod(i, 5)\n  case 0\n    s = s + 1\n    break\n"
              "  case 1\n    s = s + 3\n    break\n  case 2\n    s = s - 1\n    break\n"
              "  case 3\n    s = s + 7\n    break\n  default\n    s = s + 2\n  end switch\n"
              "next i\nt = s\n",
              "jit.kob");
    ASSERT_EQ(parse_program(), 0);
    add_command(END, nullptr);
    EXPECT_EQ(run_program(), "");
    EXPECT_EQ(number_variable("main.s"), 48000);
    EXPECT_LT(fused_runs_made() - runs_before, 40u) << "runs made over and over";
}

} // namespace
