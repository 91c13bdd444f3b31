// The number formatter, the default number text, the base conversions and the
// substring helper, checked against tables of cases; and the FUNCTION command
// for the codes no program can reach.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "builtins/format.h"
#include "builtins/functions.h"
#include "core/command.h"
#include "core/diag.h"
#include "frontend/emit.h"
#include "core/stack.h"

using namespace kob;

namespace {

// One row of the table. The two characters in separators are the one for thousands and the decimal
// one, in this order: ".," turns 1,234.50 into 1.234,50. With null, or a text of another length
// such as "x", the usual comma and point are used.
struct format_case {
    double value;
    const char *format;
    const char *separators;
    const char *expected; // null: the format is not valid
};

const double nan_value = std::nan("");

// A picture sets the exact width. A number that does not fit gives back the picture itself:
// -123.40 needs 7 places and "###.##" has 6. Commas stand where the picture puts them, so "#,##"
// makes 1,23 of 123. The minus sign takes a place too, but is dropped if the value rounds to zero,
// as with -0.004. In the C-style rows separators have no effect, and a conversion must be e, f or
// g, with E and G allowed but not F.
const format_case format_cases[] = {
    // Pictures.
    {3.14159, "###.##", nullptr, "  3.14"},
    {-3.14159, "###.##", nullptr, " -3.14"},
    {0.004, "###.##", nullptr, "  0.00"},
    {-0.004, "###.##", nullptr, "  0.00"},
    {1234.5, "###.##", nullptr, "###.##"},
    {-123.4, "###.##", nullptr, "###.##"},
    {-12.3, "###.##", nullptr, "-12.30"},
    {1234.5, "#,###.##", nullptr, "1,234.50"},
    {12.5, "#,###.##", nullptr, "   12.50"},
    {1234.5, "#,###.##", ".,", "1.234,50"},
    {12.5, "#,###.##", ".,", "   12,50"},
    {1234.5, "#,###.##", "x", "1,234.50"},
    {1234567, "##,###,###", nullptr, " 1,234,567"},
    {-1234567, "###,###,###", nullptr, " -1,234,567"},
    {123, "#,##", nullptr, "1,23"},
    {1234, "#,##", nullptr, "#,##"},
    {2.5, "###", nullptr, "  3"},
    {0, "###", nullptr, "  0"},
    {100, "###", nullptr, "100"},
    {10, "###", nullptr, " 10"},
    {-0.5, "###.##", nullptr, " -0.50"},
    {-0.05, "##.#", nullptr, "-0.1"},
    {-0.05, "#.#", nullptr, "#.#"},
    {0.1, "#.##", nullptr, "0.10"},
    {5, "#.", nullptr, "5."},
    {0.5, ".##", nullptr, ".50"},
    {1.5, ".##", nullptr, ".##"},
    {-0.5, ".##", nullptr, ".##"},
    {7, "", nullptr, ""},
    {nan_value, "###", nullptr, "###"},
    {HUGE_VAL, "###.#", nullptr, "###.#"},
    {-HUGE_VAL, "###.#", nullptr, "###.#"},
    {1e300, "###", nullptr, "###"},
    {1, "#.#.#", nullptr, nullptr},
    {1, "##.#,#", nullptr, nullptr},
    {1, "#a#", nullptr, nullptr},
    {1, "# #", nullptr, nullptr},
    {1, "0.00", nullptr, nullptr},
    // C-style conversions.
    {3.14159, "%5.2f", nullptr, " 3.14"},
    {3.14159, "%10.3f", nullptr, "     3.142"},
    {1234.56, "%.3e", nullptr, "1.235e+03"},
    {1234.56, "%-12.3e", nullptr, "1.235e+03   "},
    {3.14159, "%+08.3f", nullptr, "+003.142"},
    {3, "%#.0f", nullptr, "3."},
    {2.25, "%5.f", nullptr, "    2"},
    {0.5, "%8g", nullptr, "     0.5"},
    {1e-5, "%.2G", nullptr, "1E-05"},
    {1234.5, "% 10.1E", nullptr, "   1.2E+03"},
    {1234.5, "%10.2f", ".,", "   1234.50"},
    {0.1, "%.20000g", nullptr, "0.1000000000000000055511151231257827021181583404541015625"},
    {1, "%f", nullptr, nullptr},
    {1, "%.f", nullptr, nullptr},
    {1, "%d", nullptr, nullptr},
    {1, "%5d", nullptr, nullptr},
    {1, "%5.2fx", nullptr, nullptr},
    {1, "%5.2F", nullptr, nullptr},
    {1, "%", nullptr, nullptr},
    {1, "%+0", nullptr, nullptr},
    {1, "%++5.1f", nullptr, nullptr},
    {1, "%005.1f", nullptr, nullptr},
    {1, "%5.2.1f", nullptr, nullptr},
    {1, "%5.2f%s", nullptr, nullptr},
    {1, "%n", nullptr, nullptr},
    {1, "%-5.2lf", nullptr, nullptr},
};

TEST(Format, Table)
{
    // format_limit is the longest text allowed, so one more byte is needed for the closing NUL.
    char buffer[format_limit + 1];
    for (const auto &c : format_cases) {
        SCOPED_TRACE(std::string("format '") + c.format + "' value " + std::to_string(c.value));
        format_status status = myformat(buffer, sizeof buffer, c.value, c.format, c.separators);
        if (c.expected) {
            EXPECT_EQ(status, FORMAT_OK);
            EXPECT_STREQ(buffer, c.expected);
        } else {
            EXPECT_EQ(status, FORMAT_INVALID);
            // An invalid format must also clear the buffer, which still holds the text of the
            // previous row at this point.
            EXPECT_STREQ(buffer, "");
        }
    }
}

// Whatever the format, the text stays inside the buffer; what would not fit
// is refused.
TEST(Format, StaysInsideTheBuffer)
{
    char buffer[format_limit + 1];
    // The widths and precisions include numbers too large for an int. 4294967297 is 2^32 + 1 and
    // would shrink to a harmless 1 if it were cut to 32 bits. "%#.20000g" is refused although the
    // table accepts "%.20000g", because the # keeps the trailing zeros.
    const char *too_long[] = {"%99999999999999999999999.1f", "%9999.1f", "%.20000f",
                              "%.9999e", "%#.20000g", "%4294967297.1f"};
    for (const char *format : too_long) {
        SCOPED_TRACE(format);
        EXPECT_EQ(myformat(buffer, sizeof buffer, 1.5, format, nullptr), FORMAT_TOO_LONG);
        EXPECT_STREQ(buffer, "");
    }
    // The largest width that passes; 9999 is refused above.
    EXPECT_EQ(myformat(buffer, sizeof buffer, 1.5, "%9998.0f", nullptr), FORMAT_OK);
    EXPECT_EQ(std::string(buffer).size(), 9998u);
    // The value has 301 digits before the point, and with the point and two decimals this makes
    // 304 characters.
    EXPECT_EQ(myformat(buffer, sizeof buffer, 1e300, "%.2f", nullptr), FORMAT_OK);
    EXPECT_EQ(std::string(buffer).size(), 304u);

    // A picture of exactly format_limit characters still fits; the single character added below
    // tips it over.
    std::string picture(format_limit, '#');
    EXPECT_EQ(myformat(buffer, sizeof buffer, 12, picture.c_str(), nullptr), FORMAT_OK);
    EXPECT_EQ(std::string(buffer), std::string(format_limit - 2, ' ') + "12");
    picture += "#";
    EXPECT_EQ(myformat(buffer, sizeof buffer, 12, picture.c_str(), nullptr), FORMAT_TOO_LONG);

    // Nine bytes hold 8 characters and the NUL. 1234.5678 has 9 characters and is refused, while
    // 1234.568 has 8 and just fits. Pictures follow the same limit, and a size of 0 has no room
    // even for the NUL.
    char small[9];
    EXPECT_EQ(myformat(small, sizeof small, 1234.5678, "%.4f", nullptr), FORMAT_TOO_LONG);
    EXPECT_EQ(myformat(small, sizeof small, 1234.5678, "%.3f", nullptr), FORMAT_OK);
    EXPECT_STREQ(small, "1234.568");
    EXPECT_EQ(myformat(small, sizeof small, 1, "#########", nullptr), FORMAT_TOO_LONG);
    EXPECT_EQ(myformat(small, sizeof small, 1, "########", nullptr), FORMAT_OK);
    EXPECT_EQ(myformat(small, 0, 1, "#", nullptr), FORMAT_TOO_LONG);
}

TEST(Format, ReportsInvalidFormats)
{
    char buffer[64] = "x";
    // error_count is global and other tests raise it, so only the difference counts: one for each
    // of the two refused formats and none for the good one. "%.100f" is a valid format, but its
    // 102 characters do not fit into 64 bytes.
    int before = error_count;
    EXPECT_FALSE(format_with(1, "%d", nullptr, buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "");
    EXPECT_FALSE(format_with(1, "%.100f", nullptr, buffer, sizeof buffer));
    EXPECT_TRUE(format_with(1, "##.#", nullptr, buffer, sizeof buffer));
    EXPECT_STREQ(buffer, " 1.0");
    EXPECT_EQ(error_count, before + 2);
}

TEST(Format, DefaultNumberText)
{
    // Whole numbers strictly between -2147483648 and 2147483647 are written in full; the two
    // limits themselves, larger values and fractions get six significant digits. Negative zero
    // loses its sign.
    struct {
        double value;
        const char *expected;
    } cases[] = {
        {3.0, "3"},           {2.5, "2.5"},
        {2147483647, "2.14748e+09"}, {2147483646, "2147483646"},
        {-2147483647, "-2147483647"}, {-2147483648.0, "-2.14748e+09"},
        {1e10, "1e+10"},      {-0.0, "0"},
        {0.1, "0.1"},         {123456789, "123456789"},
        {HUGE_VAL, "inf"},    {-HUGE_VAL, "-inf"},
    };
    char buffer[40];
    for (const auto &c : cases)
        EXPECT_STREQ(format_number(c.value, buffer, sizeof buffer), c.expected) << c.value;
    // format_plain lacks the rule for whole numbers, so a value that format_number writes in full
    // is shortened here to six digits.
    EXPECT_STREQ(format_plain(2147483646, buffer, sizeof buffer), "2.14748e+09");
    EXPECT_STREQ(format_plain(3, buffer, sizeof buffer), "3");
}

TEST(Bases, ToText)
{
    // Fractions are cut off and not rounded, so 15.9 gives "f". A negative number is its magnitude
    // with a minus in front, and zero gives a single digit.
    struct {
        double value;
        int base;
        const char *expected;
    } cases[] = {
        {255, 16, "ff"}, {-255, 16, "-ff"}, {0, 16, "0"},     {5, 2, "101"},
        {15.9, 16, "f"}, {16, 16, "10"},    {1, 2, "1"},      {-0.0, 2, "0"},
        {4294967296.0, 16, "100000000"},    {1e15, 16, "38d7ea4c68000"},
    };
    for (const auto &c : cases) {
        // The text is allocated for the caller, who has to release it with my_free.
        char *text = dec2other(c.value, c.base);
        ASSERT_NE(text, nullptr);
        EXPECT_STREQ(text, c.expected) << c.value;
        my_free(text);
    }
    // The widest values: every digit is written, nothing is cut.
    char *text = dec2other(DBL_MAX, 16);
    // DBL_MAX is 53 one bits followed by 971 zero bits, 1024 in all, which makes 256 hex digits.
    // The first 52 ones fill 13 digits with f, the last one starts the next digit and makes it 8,
    // and from index 14 on there are only zeros.
    std::string hex(text);
    my_free(text);
    EXPECT_EQ(hex.size(), 256u);
    EXPECT_EQ(hex.substr(0, 15), "fffffffffffff80");
    EXPECT_EQ(hex.find_first_not_of('0', 14), std::string::npos);
    text = dec2other(-DBL_MAX, 2);
    // 1024 binary digits and the minus sign.
    EXPECT_EQ(std::string(text).size(), 1025u);
    my_free(text);
    // Infinity and NaN have no digits, so the result is a null pointer, which callers must check
    // for before using the text.
    EXPECT_EQ(dec2other(HUGE_VAL, 16), nullptr);
    EXPECT_EQ(dec2other(nan_value, 2), nullptr);
}

TEST(Bases, FromText)
{
    EXPECT_EQ(other2dec("ff", 16), 255);
    EXPECT_EQ(other2dec("FF", 16), 255);
    EXPECT_EQ(other2dec("00ff", 16), 255);
    EXPECT_EQ(other2dec("101", 2), 5);
    EXPECT_EQ(other2dec("", 16), 0);
    // An unsupported base, a prefix, a digit too large for the base and a sign each raise one
    // error and give 0. As "" also gives 0 without an error, the result alone does not tell a
    // failure.
    int before = error_count;
    EXPECT_EQ(other2dec("12", 10), 0);
    EXPECT_EQ(other2dec("0x1f", 16), 0);
    EXPECT_EQ(other2dec("102", 2), 0);
    EXPECT_EQ(other2dec("-1", 16), 0);
    EXPECT_EQ(error_count, before + 4);
}

TEST(Substrings, FromTo)
{
    // Both positions count from 0 and are included, so 1 to 3 of "hello" is "ell". Positions
    // outside the text are pulled back to its ends, and a range that ends before it starts or lies
    // behind the text is empty. The last row would give just "h" if the positions were cut to 32
    // bits, as both would become 0.
    struct {
        const char *text;
        long long from, to;
        const char *expected;
    } cases[] = {
        {"hello", 0, 1, "he"},   {"hello", 0, -1, ""},     {"hello", 0, 98, "hello"},
        {"hello", 2, 4, "llo"},  {"hello", -4, 4, "hello"}, {"hello", 1, 3, "ell"},
        {"hello", -1, 1, "he"},  {"hello", 8, 9, ""},      {"hello", 4, 3, ""},
        {"hello", 5, 5, ""},     {"hello", 4, 4, "o"},     {"", 0, 0, ""},
        {"", -1, 1, ""},         {"hello", -4294967296LL, 4294967296LL, "hello"},
    };
    for (const auto &c : cases) {
        char *text = fromto(c.text, c.from, c.to);
        EXPECT_STREQ(text, c.expected) << c.text << " " << c.from << " " << c.to;
        my_free(text);
    }
}

// Runs pushes of the given numbers followed by one FUNCTION command and
// gives the top of the stack afterwards and whether the run was stopped.
struct call_result {
    int kind;
    double value;
    std::string text;
    bool stopped;
};

// The command list is never freed by the interpreter; a test that builds one
// list after another releases the old one, and leaves an empty list for the
// tests after it.
void drop_commands()
{
    for (command *c = cmdroot; c;) {
        // The link has to be read before the command is deleted.
        command *next = c->next;
        delete c;
        c = next;
    }
    current = nullptr;
    init_commands();
}

// Runs the command through the real interpreter loop, and then puts back the globals it changed
// and empties the stack down to where it was, so that calls can follow one another. A kind of -1
// in the result means that nothing was left on the stack.
call_result run_function(int code, std::initializer_list<double> args)
{
    // The stack and the handler tables are set up once for the process, on the first call.
    static bool ready = false;
    if (!ready) {
        init_stack();
        register_stack_handlers();
        register_builtin_handlers();
        ready = true;
    }
    init_commands();
    for (double a : args)
        create_pushdbl(a);
    create_function(code);
    int saved_level = infolevel;
    infolevel = ERR;
    endreason = END_NONE;
    program_state = STATE_RUNNING;
    // Marks the level before the run; whatever lies above it afterwards was left by the function.
    stack_entry *base = stackhead;
    run_it();
    // Has to be read before endreason is reset below.
    bool stopped = endreason == END_ERROR;
    infolevel = saved_level;
    endreason = END_NONE;
    exitcode = 0;
    reset_diagnostics();
    call_result r{-1, 0, "", stopped};
    // The result is copied into r, text included, before the entries are popped, so it does not
    // depend on the stack's memory.
    if (stackhead != base) {
        stack_entry *top = top_entry();
        r.kind = top->kind;
        r.value = top->value;
        if (top->kind == STK_STRING && top->pointer)
            r.text = static_cast<char *>(top->pointer);
    }
    while (stackhead != base)
        pop(STK_ANY);
    drop_commands();
    return r;
}

TEST(FunctionTable, UnusedCodesStopTheRun)
{
    // None of these codes belongs to a function, and a negative or far too large one must end in
    // an error just like a gap in between.
    for (int code : {8, 65, 96, 109, 115, 117, 120, 1000, -1}) {
        call_result r = run_function(code, {});
        EXPECT_TRUE(r.stopped) << code;
    }
}

// The GUI codes take their arguments, stop the run and leave a value of the
// function's kind in their place.
TEST(FunctionTable, GuiFunctionsStopTheRun)
{
    call_result r = run_function(FN_GETMESSAGES, {});
    EXPECT_TRUE(r.stopped);
    EXPECT_EQ(r.kind, STK_STRING);
    r = run_function(FN_NUMWINDOWS, {});
    EXPECT_TRUE(r.stopped);
    EXPECT_EQ(r.kind, STK_NUMBER);
    for (int code : {3, 4, 5, 6, 7, 44, 50, 64, 82, 95, 101, 108, 111, 114, 116, 118, 119}) {
        int count = function_arg_count(code);
        // Six values are at hand and the first count of them are used, so none of the listed
        // functions may take more than six arguments.
        std::initializer_list<double> six = {1, 2, 3, 4, 5, 6};
        std::vector<double> args(six.begin(), six.begin() + count);
        init_commands();
        // Taken before the arguments are pushed, so that the check below can tell whether they
        // were removed. They are pushed directly here and not by commands, as run_function would
        // do it.
        stack_entry *base = stackhead;
        for (double a : args)
            push_number(a);
        create_function(code);
        int saved_level = infolevel;
        infolevel = FATAL;
        endreason = END_NONE;
        program_state = STATE_RUNNING;
        run_it();
        infolevel = saved_level;
        EXPECT_EQ(endreason, END_ERROR) << code;
        // Exactly one result in place of the arguments.
        EXPECT_EQ(stackhead, base->up()) << code;
        endreason = END_NONE;
        exitcode = 0;
        reset_diagnostics();
        while (stackhead != base)
            pop(STK_ANY);
        drop_commands();
    }
}

TEST(FunctionTable, ModAndChr)
{
    // The first value does not fit into 32 bits, and the second shows that the result takes the
    // sign of the dividend: -7 gives -1 and not 2. A divisor of 0 gives back the dividend and lets
    // the run go on.
    EXPECT_EQ(run_function(FN_MOD, {1e10, 3}).value, 1);
    EXPECT_EQ(run_function(FN_MOD, {-7, 3}).value, -1);
    call_result r = run_function(FN_MOD, {5, 0});
    EXPECT_FALSE(r.stopped); // the division note only
    EXPECT_EQ(r.value, 5);
    // 256 is one past the largest byte value. The run stops, but an empty string is still pushed,
    // so the stack keeps the kind of value that the function promises. A fraction is cut off,
    // which makes 65.9 the code of "A".
    r = run_function(FN_CHR, {256});
    EXPECT_TRUE(r.stopped);
    EXPECT_EQ(r.kind, STK_STRING);
    EXPECT_EQ(r.text, "");
    r = run_function(FN_CHR, {std::nan("")});
    EXPECT_TRUE(r.stopped);
    r = run_function(FN_CHR, {65.9});
    EXPECT_FALSE(r.stopped);
    EXPECT_EQ(r.text, "A");
    // dec2other has no text for infinity, so here too the run stops with an empty string as the
    // result.
    r = run_function(FN_HEX, {-HUGE_VAL});
    EXPECT_TRUE(r.stopped);
    EXPECT_EQ(r.text, "");
}

} // namespace
