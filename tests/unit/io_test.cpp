// The stream table, the readers and the screen texts, driven through their
// handlers with operands on the value stack.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "core/command.h"
#include "core/diag.h"
#include "io/io.h"
#include "io/streams.h"
#include "core/stack.h"

namespace kob {
namespace {

// Drives the stream, print and read handlers without parsing a program: each helper fills in a
// command, pushes its operands on the value stack, calls the handler and pops the result if there
// is one. Failures show in the globals errorcode, errorstring and errorlevel, which SetUp resets
// together with the stream table and the console input. Each test works in a fresh temporary
// directory, and TearDown resets the streams before it removes that directory. A read or print
// needs its stream chosen with select first, and unselect gives back the selection that was
// current before.
class IoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The stack is set up once per process, so its contents carry over between tests: an
        // operand left behind by one test would still lie there in the next.
        static bool stack_ready = false;
        if (!stack_ready) {
            init_stack();
            stack_ready = true;
        }
        init_streams();
        reset_console_input();
        read_controls = 0;
        errorcode = 0;
        errorstring[0] = '\0';
        errorlevel = DEBUG;
        program_state = STATE_RUNNING;
        char templ[] = "/tmp/kob-io-XXXXXX";
        dir = mkdtemp(templ);
    }
    void TearDown() override
    {
        init_streams();
        std::string cmd = "rm -rf '" + dir + "'";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
    }
    std::string path(const char *name) { return dir + "/" + name; }

    // open(#n, name$, mode$) as the function form; the result.
    double open_stream(int n, const std::string &name, const char *mode)
    {
        command cmd;
        cmd.type = OPEN;
        // The tag tells the handler which optional operands are on the stack: 1 for a number, 2
        // for a mode. So n = 0 with mode "r" gives tag 2 and pushes just name and mode, while n =
        // -1 still counts as a given number. The push order is number, name, mode.
        cmd.tag = (n ? 1 : 0) | (mode ? 2 : 0);
        if (n)
            push_number(n);
        push_string(name.c_str());
        if (mode)
            push_string(mode);
        myopen(&cmd);
        return pop(STK_NUMBER)->value;
    }
    void close_stream(int n)
    {
        command cmd;
        cmd.type = CLOSE;
        push_number(n);
        myclose(&cmd);
    }
    void select(int n, bool input)
    {
        command cmd;
        cmd.type = cPUSHSTREAM;
        cmd.tag = input;
        push_number(n);
        pushstream(&cmd);
    }
    void unselect()
    {
        command cmd;
        cmd.type = cPOPSTREAM;
        popstream(&cmd);
    }
    // With line true the rest of the line is read, with false a single item that ends at a blank.
    // The text is copied into a std::string at once, so the result does not depend on the stack
    // entry later.
    std::string read_string(bool line)
    {
        command cmd;
        cmd.type = READ;
        cmd.tag = 's';
        cmd.args = line;
        myread(&cmd);
        return static_cast<char *>(pop(STK_STRING)->pointer);
    }
    double read_number()
    {
        command cmd;
        cmd.type = READ;
        cmd.tag = 'd';
        cmd.args = 0;
        myread(&cmd);
        return pop(STK_NUMBER)->value;
    }
    void print_string(const std::string &s)
    {
        command cmd;
        cmd.type = PRINT;
        cmd.tag = 's';
        push_string(s.c_str());
        print(&cmd);
    }
    void print_item(char tag)
    {
        command cmd;
        cmd.type = PRINT;
        cmd.tag = tag;
        print(&cmd);
    }
    // Reads through a FILE of its own, so it sees what has reached the file and not what a stream
    // still buffers; the buffering tests rely on this. A file that cannot be opened gives "", the
    // same as an empty one.
    static std::string file_text(const std::string &name)
    {
        std::string text;
        if (std::FILE *f = std::fopen(name.c_str(), "rb")) {
            int c;
            while ((c = std::fgetc(f)) != EOF)
                text.push_back(static_cast<char>(c));
            std::fclose(f);
        }
        return text;
    }
    // Writes by size and in binary mode, so that zero bytes and carriage returns in the text reach
    // the file unchanged.
    static void write_file(const std::string &name, const std::string &text)
    {
        std::FILE *f = std::fopen(name.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }

    std::string dir;
};

TEST_F(IoTest, OpenResultCodesAndTexts)
{
    std::string f = path("f");
    // Modes are matched by case ("R" is refused), and 125 is the first number above the valid
    // range. The console's number is a stream number too, but cannot be opened.
    struct Case {
        int number;
        const char *mode;
        int code;
        std::string text;
    } cases[] = {
        {1, "x", 3, "'x' is not a valid filemode"},
        {1, "R", 3, "'R' is not a valid filemode"},
        {125, "w", 9, "invalid stream number 125"},
        {0 - 1, "w", 9, "invalid stream number -1"},
        {console_stream, "w", 9, "invalid stream number 1234"},
    };
    for (const auto &c : cases) {
        errorcode = 0;
        EXPECT_EQ(open_stream(c.number, f, c.mode), 0) << c.text;
        EXPECT_EQ(errorcode, c.code) << c.text;
        EXPECT_EQ(std::string(errorstring), c.text);
    }
    // errorcode is still 9 from the last case here, so the 0 expected next shows that a successful
    // open clears it. This open also creates the file that the later opens for reading need.
    EXPECT_EQ(open_stream(1, f, "w"), 1);
    EXPECT_EQ(errorcode, 0);
    EXPECT_EQ(open_stream(1, f, "w"), 0);
    EXPECT_EQ(errorcode, 2);
    EXPECT_STREQ(errorstring, "stream already in use");
    // Without a number the lowest free one is taken.
    EXPECT_EQ(open_stream(0, f, "r"), 2);
    EXPECT_EQ(open_stream(0, f, nullptr), 3);
}

TEST_F(IoTest, OpenFailuresNameTheSystemReason)
{
    std::string missing = path("no/such/file");
    // Without a mode a missing file is an error and is not created.
    EXPECT_EQ(open_stream(5, missing, nullptr), 0);
    EXPECT_EQ(errorcode, 4);
    EXPECT_EQ(std::string(errorstring), "could not open '" + missing + "': No such file or directory");

    // A directory is refused for reading as well as for writing.
    for (const char *mode : {"r", "rb", "w", "a"}) {
        EXPECT_EQ(open_stream(5, dir, mode), 0) << mode;
        EXPECT_EQ(errorcode, 4);
        EXPECT_EQ(std::string(errorstring), "could not open '" + dir + "': Is a directory");
    }
    // The failed opens must leave the slot unused, or number 5 would count as taken from then on.
    EXPECT_EQ(stream_modes[5], 0);
}

TEST_F(IoTest, MaximumNumberOfOpenFiles)
{
    std::string f = path("many");
    write_file(f, "x");
    // Automatic numbering hands out 1 to max_free_stream in order and then fails with code 5, even
    // though higher numbers up to 124 are still free for programs that name them.
    for (int n = 1; n <= max_free_stream; n++)
        ASSERT_EQ(open_stream(0, f, "r"), n);
    EXPECT_EQ(open_stream(0, f, "r"), 0);
    EXPECT_EQ(errorcode, 5);
    EXPECT_STREQ(errorstring, "reached maximum number of open files");
    // 124 may still be named.
    EXPECT_EQ(open_stream(124, f, "r"), 124);
}

TEST_F(IoTest, LongLinesAreReadWhole)
{
    std::string f = path("long");
    std::string line1(100000, 'a');
    std::string line2 = std::string(30000, 'b') + " " + std::string(20000, 'c');
    write_file(f, line1 + "\n" + line2 + "\nlast");
    ASSERT_EQ(open_stream(1, f, "r"), 1);
    select(1, true);
    EXPECT_EQ(read_string(true), line1);
    EXPECT_EQ(read_string(false), std::string(30000, 'b'));
    // This item ends at the end of the second line and takes the newline with it; if the newline
    // stayed, the next line read would return "" instead of "last".
    EXPECT_EQ(read_string(false), std::string(20000, 'c'));
    // The last line has no newline.
    EXPECT_EQ(read_string(true), "last");
    EXPECT_EQ(read_string(true), "");
    unselect();
}

TEST_F(IoTest, ItemsNumbersAndControlCharacters)
{
    std::string f = path("items");
    // The literal is split after \x07 because the c would otherwise be read as another hex digit.
    // The explicit length 4 keeps the zero byte, at which a plain C string would end.
    write_file(f, std::string("  12abc  x\t 7\r\nab\x07" "c\n3,4\n") + std::string("z\0y\n", 4));
    ASSERT_EQ(open_stream(1, f, "r"), 1);
    select(1, true);
    // The item is "12abc": the leading blanks are skipped, the number is taken from its front, and
    // the letters are consumed with it, so the next read starts at "x".
    EXPECT_EQ(read_number(), 12);
    EXPECT_EQ(read_number(), 0); // "x"
    EXPECT_EQ(read_number(), 7); // the carriage return is dropped
    EXPECT_EQ(read_string(true), "abc");
    EXPECT_EQ(read_number(), 3); // no comma separation
    EXPECT_EQ(read_string(true), "zy");
    unselect();

    // With read_controls set, the same line keeps its bell character, which the first pass
    // dropped.
    read_controls = 1;
    ASSERT_EQ(open_stream(2, f, "r"), 2);
    select(2, true);
    read_string(true);
    EXPECT_EQ(read_string(true), "ab\x07" "c");
    unselect();
}

TEST_F(IoTest, BinaryBytesThroughPeekAndPoke)
{
    std::string f = path("bin");
    ASSERT_EQ(open_stream(1, f, "wb"), 1);
    command poke;
    poke.type = POKEFILE;
    poke.tag = 'D';
    for (int b : {0, 255, 10, 13, 128}) {
        push_number(1);
        push_number(b);
        pokefile(&poke);
    }
    poke.tag = 'S';
    push_number(1);
    push_string("abc");
    pokefile(&poke);
    close_stream(1);
    // Five single bytes and three from the string make 8. The length must be given because the
    // expected text begins with a zero byte.
    EXPECT_EQ(file_text(f), std::string("\0\xff\n\r\x80" "abc", 8));

    errorlevel = DEBUG;
    ASSERT_EQ(open_stream(1, f, "a"), 1);
    poke.tag = 'D';
    push_number(1);
    // One above the largest byte value: the poke must raise an error and write nothing, so the
    // size stays 8 after the append.
    push_number(256);
    pokefile(&poke);
    EXPECT_EQ(errorlevel, ERR);
    close_stream(1);
    EXPECT_EQ(file_text(f).size(), 8u);
}

TEST_F(IoTest, EofKeepsTheFirstByte)
{
    std::string f = path("eof");
    write_file(f, "q");
    ASSERT_EQ(open_stream(1, f, "r"), 1);
    ASSERT_EQ(open_stream(2, path("w"), "w"), 2);
    command eof;
    eof.type = TESTEOF;
    // Testing for the end has to look at the next byte without using it up: the later read must
    // still return "q", and after that the test gives 1.
    push_number(1);
    testeof(&eof);
    EXPECT_EQ(pop(STK_NUMBER)->value, 0);
    push_number(2);
    testeof(&eof);
    EXPECT_EQ(pop(STK_NUMBER)->value, 1); // not open for reading
    push_number(console_stream);
    testeof(&eof);
    EXPECT_EQ(pop(STK_NUMBER)->value, 0);
    select(1, true);
    EXPECT_EQ(read_string(true), "q");
    unselect();
    push_number(1);
    testeof(&eof);
    EXPECT_EQ(pop(STK_NUMBER)->value, 1);
}

TEST_F(IoTest, TwoStreamsOnOneFileSeeEachOther)
{
    std::string f = path("shared");
    ASSERT_EQ(open_stream(1, f, "w"), 1);
    ASSERT_EQ(open_stream(2, f, "r"), 2);
    command eof;
    eof.type = TESTEOF;
    // Stream 2 is at the end of a still empty file. That state must not stick, and the text
    // printed to stream 1 must become readable here without an explicit flush.
    push_number(2);
    testeof(&eof);
    EXPECT_EQ(pop(STK_NUMBER)->value, 1);
    select(1, false);
    print_string("hello");
    print_item('n');
    unselect();
    select(2, true);
    EXPECT_EQ(read_string(true), "hello");
    unselect();

    // Appending through a second stream keeps the order of the writes.
    std::string g = path("order");
    ASSERT_EQ(open_stream(3, g, "w"), 3);
    select(3, false);
    print_string("a");
    unselect();
    ASSERT_EQ(open_stream(4, g, "a"), 4);
    select(4, false);
    print_string("b");
    unselect();
    // Closing in reverse order is the point: if each stream held its text until its close, "b"
    // would reach the file first and give "ba".
    close_stream(4);
    close_stream(3);
    EXPECT_EQ(file_text(g), "ab");
}

TEST_F(IoTest, FileOutputIsBufferedUntilFlushed)
{
    std::string f = path("buffered");
    ASSERT_EQ(open_stream(1, f, "w"), 1);
    select(1, false);
    print_string("data");
    unselect();
    EXPECT_EQ(file_text(f), "");
    flush_streams();
    EXPECT_EQ(file_text(f), "data");
    EXPECT_EQ(stream_modes[1], MODE_WRITE); // still open
}

// A short deadline asks the run loop (through the flag it polls) to flush.
TEST_F(IoTest, FileOutputReachesTheFileSoonWhileTheProgramRuns)
{
    register_io_handlers(); // check_signal flushes through the streams module
    std::string f = path("soon");
    ASSERT_EQ(open_stream(1, f, "w"), 1);
    select(1, false);
    print_string("data");
    unselect();
    EXPECT_EQ(file_text(f), "");
    // Plays the part of the run loop: it polls the flag about once a millisecond and calls
    // check_signal when it is set. It stops as soon as the text is in the file, or after 200
    // rounds.
    for (int ms = 0; ms < 200 && file_text(f).empty(); ms++) {
        usleep(1000);
        if (signal_arrived)
            check_signal();
    }
    EXPECT_EQ(file_text(f), "data");
}

TEST_F(IoTest, WriteFailuresAreReported)
{
    // On Linux writes to /dev/full fail for lack of space, which gives a write error without
    // filling a disk.
    if (access("/dev/full", W_OK) != 0)
        GTEST_SKIP() << "no /dev/full";
    ASSERT_EQ(open_stream(1, "/dev/full", "w"), 1);
    select(1, false);
    errorlevel = DEBUG;
    print_string("x");
    unselect();
    EXPECT_EQ(errorlevel, ERR); // a device is written at once
}

TEST_F(IoTest, SeekCodes)
{
    std::string f = path("seek");
    write_file(f, "0123456789");
    ASSERT_EQ(open_stream(1, f, "r"), 1);
    command seek2;
    seek2.type = SEEK2;
    // The rows run in order on one open stream, so position carries over. "END" with -2 moves to
    // byte 8 of 10, and the rows after it, failing or on the console, must leave it there. Unlike
    // file modes, seek modes ignore case.
    struct Case {
        int n, pos;
        const char *mode;
        double result;
        int code;
        const char *text;
    } cases[] = {
        {1, 3, "begin", 1, 0, ""},
        {1, -2, "END", 1, 0, ""},
        {1, 0, "middle", 0, 12, "seek mode 'middle' is none of begin,end,here"},
        {2, 0, "here", 0, 11, "stream 2 not open"},
        {1, -100, "begin", 0, 10, "could not position stream 1 to byte -100"},
        {console_stream, 0, "begin", 1, 0, ""},
    };
    for (const auto &c : cases) {
        errorcode = 0;
        errorstring[0] = '\0';
        push_number(c.n);
        push_number(c.pos);
        push_string(c.mode);
        myseek(&seek2);
        EXPECT_EQ(pop(STK_NUMBER)->value, c.result) << c.mode;
        EXPECT_EQ(errorcode, c.code) << c.mode;
        EXPECT_STREQ(errorstring, c.text);
    }
    select(1, true);
    EXPECT_EQ(read_string(true), "89"); // after END -2
    unselect();
}

TEST_F(IoTest, DirectionChecks)
{
    ASSERT_EQ(open_stream(2, path("r"), "w"), 2);
    select(2, true);
    errorlevel = DEBUG;
    EXPECT_EQ(read_string(true), "");
    EXPECT_EQ(errorlevel, ERR);
    unselect();
    select(7, false);
    // Reset after the select, so that the ERR checked below comes from the print to the unopened
    // stream.
    errorlevel = DEBUG;
    print_string("x");
    EXPECT_EQ(errorlevel, ERR);
    pop(STK_STRING); // the item keeps its operand
    unselect();
}

TEST_F(IoTest, SelectionIsGivenBackExactly)
{
    ASSERT_EQ(open_stream(1, path("a"), "w"), 1);
    ASSERT_EQ(open_stream(2, path("b"), "w"), 2);
    ASSERT_EQ(open_stream(3, path("c"), "w"), 3);
    select(1, false);
    select(2, false);
    unselect();
    select(3, false);
    unselect();
    // Stream 1 selected for output shows as -1. After the nested selections of 2 and 3 are undone,
    // the selection must be stream 1 again and not the console.
    EXPECT_EQ(currstr, -1);
    unselect();
    EXPECT_EQ(currstr, console_stream * -1 * -1);
}

TEST_F(IoTest, PrintNumberText)
{
    // Whole numbers from -2147483647 to 2147483646 print with all their digits; one step further
    // on either side they switch to six significant digits with an exponent. Negative zero loses
    // its sign.
    struct Case {
        double value;
        const char *text;
    } cases[] = {
        {3.0, "3"},          {2.5, "2.5"},      {2147483646, "2147483646"},
        {2147483647, "2.14748e+09"}, {-2147483647, "-2147483647"}, {-2147483648.0, "-2.14748e+09"},
        {1e10, "1e+10"},     {-0.0, "0"},       {0.1, "0.1"},
    };
    for (const auto &c : cases) {
        char text[64];
        EXPECT_STREQ(print_number_text(c.value, text, sizeof text), c.text);
    }
}

TEST_F(IoTest, ScreenTexts)
{
    // The corners may come in either order: x from -1 to -2 and y from 0 to 0 give a region 2 wide
    // and 1 high. The caller owns the text and frees it with my_free.
    char *text = screen_region_text(-1, 0, -2, 0);
    EXPECT_STREQ(text, "2,1: blbl blb");
    my_free(text);
    text = screen_region_text(0, 0, 0, 0);
    EXPECT_STREQ(text, "1,1: blb");
    my_free(text);
    // This region would be 4294967295 columns wide, more than an int holds, so the result is null
    // and there is nothing to free.
    EXPECT_EQ(screen_region_text(-2147483647, 0, 2147483647, 3), nullptr);

    int w, h;
    // A header needs two numbers parted by a comma and closed by a colon; what follows the colon
    // is not looked at.
    EXPECT_TRUE(parse_screen_header("2,1:anything", &w, &h));
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 1);
    EXPECT_FALSE(parse_screen_header("ab", &w, &h));
    EXPECT_FALSE(parse_screen_header("2,1", &w, &h));
    EXPECT_FALSE(parse_screen_header("2:", &w, &h));

    EXPECT_STREQ(key_name(0), "error");
    // Function keys sit at 10 plus their number, so f24 is at 34. Index 41 holds an empty name,
    // and the index after it gives null.
    EXPECT_STREQ(key_name(10), "f0");
    EXPECT_STREQ(key_name(34), "f24");
    EXPECT_STREQ(key_name(35), "backspace");
    EXPECT_STREQ(key_name(40), "tab");
    EXPECT_STREQ(key_name(41), "");
    EXPECT_EQ(key_name(42), nullptr);
}

} // namespace
} // namespace kob
