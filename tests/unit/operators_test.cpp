// The operator commands, run through the run loop on hand-built commands.
#include <cfloat>
#include <cmath>

#include "tests/unit/runtime_core_support.h"

using namespace kob;
using namespace kob::test;

namespace {

// Builds tiny programs on the command list, runs them through the run loop and checks what stays
// on the value stack, and in some tests the error text and endreason too. Tables of cases drive
// two helpers that push left before right, emit one operator and expect a single result. Other
// tests emit their commands by hand. The order matters: begin_program clears the stack and marks
// where the run starts, the emitters append after that mark, and nothing executes until
// run_program.
struct binary_case {
    double left;
    char op; // as the grammar hands it to the emitters
    double right;
    double expected;
};

// Taking the emitter as a pointer lets arithmetic, numeric comparisons and logical operators share
// this helper. A caller that passes no err simply drops the error text.
double run_binary(command *(*emit)(char), double left, char op, double right, std::string *err = nullptr)
{
    begin_program();
    create_pushdbl(left);
    create_pushdbl(right);
    emit(op);
    std::string e = run_program();
    if (err)
        *err = e;
    // This must be an EXPECT, since a fatal ASSERT returns without a value and cannot be used in a
    // function that returns double.
    EXPECT_EQ(stack_depth(), 1);
    return top_number();
}

TEST(Operators, Arithmetic)
{
    // Negative bases are legal with whole exponents: -8 ^ -1 is 1 / -8 = -0.125.
    const binary_case cases[] = {
        {2, '+', 3, 5},      {2, '-', 3, -1},     {7, '-', 10, -3},   {4, '*', 2.5, 10},
        {1, '/', 4, 0.25},   {-9, '/', 3, -3},    {2, '^', 10, 1024}, {-2, '^', 3, -8},
        {0, '^', 2, 0},      {4, '^', 0.5, 2},    {-8, '^', -1, -0.125}, {2, '^', -2, 0.25},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(run_binary(create_dblbin, c.left, c.op, c.right), c.expected)
            << c.left << c.op << c.right;
}

TEST(Operators, DivisionByZeroGivesLargestDouble)
{
    // The last two divisors are not zero but lie below DBL_MIN, about 2.2e-308, and count as zero
    // all the same. The result ignores signs, so -1 / 0 and 0 / 0 also give plus DBL_MAX.
    const double divisors[] = {0.0, -0.0, 1e-310, -1e-320};
    const double dividends[] = {1, -1, 0};
    for (double divisor : divisors)
        for (double dividend : dividends) {
            std::string err;
            EXPECT_EQ(run_binary(create_dblbin, dividend, '/', divisor, &err), DBL_MAX);
            EXPECT_EQ(err, "") << "the note is hidden at the default level";
        }
    // A normalised divisor is an ordinary division.
    EXPECT_DOUBLE_EQ(run_binary(create_dblbin, 1, '/', DBL_MIN), 1 / DBL_MIN);
}

TEST(Operators, DivisionByZeroNoteAtNoteLevel)
{
    begin_program(NOTE);
    create_pushdbl(1);
    create_pushdbl(0);
    create_dblbin('/');
    std::string err = run_program();
    EXPECT_TRUE(contains(err, "---Note: Division by zero, set to 1.79769e+308\n")) << err;
    EXPECT_TRUE(contains(err, "Program ended normally.")) << err;
    // The note is no error: the run goes on to its normal end and endreason keeps its initial
    // value.
    EXPECT_EQ(endreason, END_NONE);
}

TEST(Operators, PowerThatIsNotRealStopsTheRun)
{
    // The first two pairs are refused although the C pow function would give 1 and infinity for
    // them. 1e10 is a whole number, but the power would lie far beyond DBL_MAX, so it is refused
    // as well.
    const double cases[][2] = {{0, 0}, {0, -1}, {-8, 1.0 / 3}, {-2, 0.5}, {-2, 1e10}, {-2, NAN}};
    for (const auto &c : cases) {
        begin_program();
        create_pushdbl(c[0]);
        create_pushdbl(c[1]);
        create_dblbin('^');
        create_pushdbl(99); // never reached
        std::string err = run_program();
        EXPECT_TRUE(contains(err, "---Error: result is not a real number\n")) << c[0] << "^" << c[1];
        EXPECT_EQ(endreason, END_ERROR);
        // One entry that is not 99 shows that the run stopped at the power, before the last push.
        EXPECT_EQ(stack_depth(), 1);
        EXPECT_NE(top_number(), 99);
    }
}

TEST(Operators, NegateFlipsTheTopInPlace)
{
    begin_program();
    create_pushdbl(7);
    create_pushdbl(-2.5);
    create_command(NEGATE);
    run_program();
    // Depth 2 shows that the negation neither consumes nor adds an entry.
    ASSERT_EQ(stack_depth(), 2);
    EXPECT_EQ(top_number(), 2.5);
}

TEST(Operators, NumericComparisons)
{
    // '{' stands for less or equal and '}' for greater or equal, so 2 '{' 2 gives 1. Equality has
    // no tolerance: 0.1 + 0.2 is slightly more than 0.3 in binary, hence 0.
    const binary_case cases[] = {
        {1, '=', 1, 1}, {1, '=', 2, 0}, {1, '!', 2, 1}, {2, '!', 2, 0},   {1, '<', 2, 1},
        {2, '<', 1, 0}, {2, '{', 2, 1}, {3, '{', 2, 0}, {3, '>', 2, 1},   {2, '>', 2, 0},
        {2, '}', 2, 1}, {1, '}', 2, 0}, {0.1 + 0.2, '=', 0.3, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(run_binary(create_dblrelop, c.left, c.op, c.right), c.expected)
            << c.left << c.op << c.right;
    // NaN compares unequal to everything, itself included.
    for (char op : {'=', '<', '{', '>', '}'})
        EXPECT_EQ(run_binary(create_dblrelop, NAN, op, NAN), 0) << op;
    // '!' is kept out of the loop because it is the one comparison that NaN makes true.
    EXPECT_EQ(run_binary(create_dblrelop, NAN, '!', 1), 1);
}

// Works like run_binary with string operands; the comparison still leaves a number.
double run_strings(const char *left, char op, const char *right)
{
    begin_program();
    create_pushstr(left);
    create_pushstr(right);
    create_strrelop(op);
    run_program();
    EXPECT_EQ(stack_depth(), 1);
    return top_number();
}

TEST(Operators, StringComparisonsInByteOrder)
{
    // Bytes compare as unsigned: 0xe4 is 228 and sorts after 'z' (122), while as a signed char it
    // would be negative and sort first. A string that is a prefix of another sorts before it.
    struct {
        const char *left;
        char op;
        const char *right;
        double expected;
    } cases[] = {
        {"abc", '<', "abd", 1}, {"ab", '<', "abc", 1},  {"B", '<', "a", 1},     {"abc", '}', "abc", 1},
        {"abc", '=', "abc", 1}, {"abc", '=', "abC", 0}, {"a", '!', "b", 1},     {"a", '!', "a", 0},
        {"b", '>', "a", 1},     {"a", '>', "a", 0},     {"a", '{', "a", 1},     {"b", '{', "a", 0},
        {"", '<', "a", 1},      {"\xe4", '>', "z", 1},  {"abc", '}', "abd", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(run_strings(c.left, c.op, c.right), c.expected)
            << '"' << c.left << '"' << c.op << '"' << c.right << '"';
}

TEST(Operators, LogicalOperatorsTruncate)
{
    // Operands lose their fraction before the test, so 0.5 and -0.9 both become 0 and count as
    // false, while -3 stays non-zero and counts as true.
    const binary_case cases[] = {
        {0.5, '&', 1, 0}, {1, '&', 1, 1}, {2, '&', -3, 1}, {1, '&', 0, 0}, {2, '|', 0, 1},
        {-0.9, '|', 0, 0}, {0, '|', 0, 0}, {0, '|', -1, 1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(run_binary(create_boole, c.left, c.op, c.right), c.expected)
            << c.left << c.op << c.right;
    // Each pair holds operand and result. 0.7 is cut to 0, so its negation is 1.
    const double nots[][2] = {{0.7, 1}, {0, 1}, {1, 0}, {-2, 0}};
    for (const auto &c : nots) {
        begin_program();
        create_pushdbl(c[0]);
        create_boole('!');
        run_program();
        EXPECT_EQ(top_number(), c[1]) << "not " << c[0];
    }
}

// The command after ANDSHORT/ORSHORT stands in for the jump over the right
// operand: it runs when the shortcut is taken and is skipped otherwise.
TEST(Operators, ShortcutsLookAtTheExactValue)
{
    // Unlike the logical operators, the shortcuts do not truncate: 0.5 counts as true here, so
    // ORSHORT takes the shortcut and ANDSHORT does not.
    struct {
        unsigned type;
        double left;
        bool taken;
    } cases[] = {
        {ORSHORT, 1, true},   {ORSHORT, 0.5, true},  {ORSHORT, 0, false}, {ORSHORT, -2, true},
        {ANDSHORT, 0, true},  {ANDSHORT, 0.5, false}, {ANDSHORT, 1, false},
    };
    for (const auto &c : cases) {
        // The shortcut message checked below is a debug message, so the run needs this level.
        begin_program(DEBUG);
        create_pushdbl(c.left);
        create_command(c.type);
        create_pushdbl(777);
        std::string err = run_program();
        if (c.taken) {
            // The three entries are the left operand, its copy and 777. The ASSERT also protects
            // the reads below the top that follow.
            ASSERT_EQ(stack_depth(), 3);
            EXPECT_EQ(top_number(), 777);
            EXPECT_EQ(top_entry()->down()->value, c.left) << "the copy of the left operand";
            EXPECT_EQ(top_entry()->down()->kind, STK_NUMBER);
            EXPECT_TRUE(contains(err, "---Debug: logical shortcut taken\n"));
        } else {
            ASSERT_EQ(stack_depth(), 1);
            EXPECT_EQ(top_number(), c.left);
            EXPECT_FALSE(contains(err, "logical shortcut taken"));
        }
    }
}

TEST(Operators, ConcatJoinsLeftThenRight)
{
    begin_program();
    create_pushstr("Hello, ");
    create_pushstr("world");
    create_command(CONCAT);
    // The first result becomes the left operand of the second join, and an empty right operand
    // must leave it unchanged.
    create_pushstr("");
    create_command(CONCAT);
    run_program();
    ASSERT_EQ(stack_depth(), 1);
    EXPECT_EQ(top_entry()->kind, STK_STRING);
    EXPECT_EQ(top_text(), "Hello, world");
}

TEST(Operators, DecideSkipsTheJumpWhenTrue)
{
    // The second column is 1 when the jump must be skipped. Negative zero equals zero and counts
    // as false; 0.1 is not truncated and NaN differs from zero, so both count as true.
    const double cases[][2] = {{0, 0}, {-0.0, 0}, {1, 1}, {0.1, 1}, {-3, 1}, {NAN, 1}};
    for (const auto &c : cases) {
        begin_program();
        create_pushdbl(c[0]);
        create_command(DECIDE);
        create_pushdbl(5); // the jump to the false branch
        run_program();
        // DECIDE consumes its number, so an empty stack means the push of 5 was skipped; otherwise
        // that 5 remains.
        bool skipped = stack_depth() == 0;
        EXPECT_EQ(skipped, c[1] != 0) << c[0];
    }
}

} // namespace
