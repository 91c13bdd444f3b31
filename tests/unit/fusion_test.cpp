// The fast loop compiles the hot stretches of the common loops into fused
// runs. These tests compile small programs, run them fast and look at the runs
// their commands were given: when the commands of a FOR loop, an array access
// or a numeric SWITCH change shape so that the run builder no longer takes
// them, fusion would stop without any other test noticing.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/command.h"
#include "frontend/library.h"
#include "frontend/parser.h"
#include "runtime/fuse.h"
#include "runtime_core_support.h"

using namespace kob;
using namespace kob::test;

namespace {

struct fusion_case {
    const char *what;
    const char *program;
    std::vector<fused_op> steps; // each must be a step of some run
    double s;                    // the value the program leaves in s
};

const fusion_case cases[] = {
    {"FOR loop", "s = 0\nfor i = 1 to 100\n  s = s + i\nnext i\n", {FO_FORNEXT}, 5050},
    {"FOR loop with a variable start and a step",
     "n = 100\nfor i = n to 1 step -2\n  s = s + i\nnext i\n", {FO_FORNEXT}, 2550},
    {"array loop",
     "dim a(100)\nfor i = 1 to 100\n  a(i) = i * 2\nnext i\n"
     "for i = 1 to 100\n  s = s + a(i)\nnext i\n",
     {FO_ARRAY_STORE, FO_ARRAY_LOAD, FO_FORNEXT}, 10100},
    {"two-dimensional array loop",
     "dim m(10, 10)\nfor i = 1 to 10\n  for j = 1 to 10\n    m(i, j) = i * j\n  next j\nnext i\n"
     "for i = 1 to 10\n  for j = 1 to 10\n    s = s + m(i, j)\n  next j\nnext i\n",
     {FO_ARRAY_STORE, FO_ARRAY_LOAD}, 3025},
    {"numeric SWITCH",
     "for i = 1 to 100\n  switch mod(i, 3)\n  case 0\n    s = s + 1\n    break\n"
     "  case 1\n    s = s + 2\n    break\n  default\n    s = s + 3\n  end switch\nnext i\n",
     {FO_CASE, FO_FORNEXT}, 200},
    {"the product of two calls",
     "sub f(x)\n  return x\nend sub\nfor i = 1 to 10\n  t = f(i) * f(i)\n  s = s + t\nnext i\n",
     {FO_TAKE, FO_CALL, FO_SUBRETURN}, 385},
};

void PrintTo(const fusion_case &c, std::ostream *os) { *os << c.what; }

const char *step_name(fused_op op)
{
#define NAME(name) #name,
#define NAMES(name) KOB_FUSED_FORMS(NAME, name)
    static const char *const names[] = {KOB_FUSED_BINARY(NAMES) KOB_FUSED_OTHER(NAME)};
#undef NAMES
#undef NAME
    return names[op];
}

class Fusion : public ::testing::TestWithParam<fusion_case> {
protected:
    // The real handlers: other tests put probes into the table.
    static void SetUpTestSuite() { register_all_handlers(); }
};

// The steps of every run compiled at the commands from `first` to the end.
std::set<fused_op> fused_steps_from(const command *first)
{
    std::set<fused_op> ops;
    for (const command *c = first; c && c != cmdhead; c = c->next)
        if (c->fused && c->fused != &no_fused_run)
            for (const fused_step &s : c->fused->steps)
                ops.insert(s.op);
    return ops;
}

// Compiles and runs `program` fast; the value it leaves in s.
double run_fast_program(const char *program)
{
    begin_program();
    program_state = STATE_COMPILING;
    open_main(nullptr, program, "fusion.kob");
    EXPECT_EQ(parse_program(), 0) << program;
    add_command(END, nullptr);
    EXPECT_EQ(run_program(), "") << program;
    return number_variable("main.s");
}

TEST_P(Fusion, HotStretchesRunFused)
{
    const fusion_case &c = GetParam();
    EXPECT_EQ(run_fast_program(c.program), c.s) << c.what;
    std::set<fused_op> ops = fused_steps_from(cmdroot);
    for (fused_op op : c.steps)
        EXPECT_TRUE(ops.count(op)) << c.what << ": no run has a step " << step_name(op);
}

INSTANTIATE_TEST_SUITE_P(Loops, Fusion, ::testing::ValuesIn(cases));

// In s = s + mod(i, 7) * 2 - 1 each operation takes the value the step
// before computed from the machine register: mod (by a whole constant, which
// it need not check) and the product their left operand, the sum its right
// one, the difference its left one.
TEST(FusionLastValue, ChainedOperationsTakeTheLastValue)
{
    register_all_handlers();
    EXPECT_EQ(run_fast_program("for i = 1 to 14\n  s = s + mod(i, 7) * 2 - 1\nnext i\n"), 70);
    std::set<std::pair<fused_op, int>> taken;
    for (const command *c = cmdroot; c && c != cmdhead; c = c->next)
        if (c->fused && c->fused != &no_fused_run)
            for (const fused_step &s : c->fused->steps)
                taken.insert({s.op, s.from_last});
    EXPECT_TRUE(taken.count({FO_MOD_WHOLE_K, from_last_first}));
    EXPECT_TRUE(taken.count({FO_MUL_K, from_last_first}));
    EXPECT_TRUE(taken.count({FO_ADD_R, from_last_second}));
    EXPECT_TRUE(taken.count({FO_SUB_K_SET, from_last_first}));
}

} // namespace
