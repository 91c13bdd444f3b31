// Jumps, subroutine stack handling, loops, SWITCH bookkeeping and DATA, run on
// command lists built directly with the emitters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/command.h"
#include "core/diag.h"
#include "driver/driver.h"
#include "frontend/emit.h"
#include "frontend/library.h"
#include "runtime/jumps.h"
#include "core/stack.h"
#include "core/switch_ids.h"
#include "runtime/symbols.h"

using namespace kob;

namespace {

// Probe commands: BELL counts the passes and records the stack depth, then
// pushes 1 while fewer than `passes` have been made; DECIDE skips the next
// command on a true value.
int probe_count = 0;
// With the limit at 3 the probe pushes 1, 1 and then 0, so a loop that goes on while the value is
// true meets the probe three times and runs its body twice.
int probe_limit = 3;
// One entry for each pass of the probe, taken before the probe pushes its own number, so a value
// above the starting depth means that the previous pass left entries behind.
std::vector<int> probe_depths;

// stackhead is the free slot above the top entry, so the walk starts one below it. stackroot is
// the floor and is not counted; a null link ends the walk as well.
int stack_depth()
{
    int n = 0;
    for (stack_entry *e = stackhead->down(); e && e != stackroot; e = e->down())
        n++;
    return n;
}

void probe(command *)
{
    // The order matters: the count goes up first, so the first pass compares 1 with the limit, and
    // the depth is read before the push so that the probe does not count its own result.
    probe_count++;
    probe_depths.push_back(stack_depth());
    push_number(probe_count < probe_limit ? 1 : 0);
}

void decide(command *)
{
    // The value is popped, so the command leaves no trace on the stack. Moving current one command
    // on skips exactly one, which the loops below use to step over a BREAK or MINOR_BREAK.
    if (pop(STK_NUMBER)->value != 0)
        current = current->next;
}

// Tests with several programs call SetUp() again between them. That gives each program an empty
// command list and stack, and a new serial for its labels.
class Runtime : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The interpreter never frees its structures; each test starts afresh and keeps
        // the previous ones reachable.
        static auto *retired = new std::vector<void *>;
        // A null cmdroot means there is no earlier set-up to keep. The vector is static and never
        // deleted, so the old roots stay reachable until the process ends.
        if (cmdroot)
            retired->insert(retired->end(), {cmdroot, stackroot, symroot, currlib});
        initialize();
        // The record is made by hand because no source text is opened here. Its short name must be
        // "main" to agree with the prefix that label() puts before names.
        auto *lib = new libfile;
        lib->path = my_strdup("test.kob");
        lib->short_name = my_strdup("main");
        currlib = libfile_chain[0] = lib;
        // Setting the length back to 1 also drops the second library that ReadDataPerLibrary puts
        // into the chain.
        libfile_chain_length = 1;
        endreason = END_NONE;
        exitcode = 0;
        probe_count = 0;
        probe_limit = 3;
        probe_depths.clear();
        // The probes are registered after initialize() in every set-up, so nothing it does to the
        // handlers can replace them.
        set_handler(BELL, probe);
        set_handler(DECIDE, decide);
        // The serial stays the same from one set-up to the next, so label("a") gives the same name
        // wherever one program uses it, for example main.a1, and main.a2 after another SetUp().
        serial++;
    }

    // Label names must differ between tests: the label list lives for the process.
    std::string label(const char *name) const { return "main." + std::string(name) + std::to_string(serial); }

    // The closing END stops programs that run off their last command; those with an END of their
    // own stop earlier. Only run_it() is captured, so messages given while commands are being
    // created are not in the result.
    std::string run()
    {
        create_command(END);
        program_state = STATE_RUNNING;
        ::testing::internal::CaptureStderr();
        run_it();
        return ::testing::internal::GetCapturedStderr();
    }

    // Reads the top entry without looking at its kind, so the caller must know that a number lies
    // there.
    static double top_number() { return stackhead->down()->value; }

    static int serial;
};
int Runtime::serial = 0;

// Gives the newest value first and stops early if the chain of entries ends. Kinds are not
// checked, so it suits only a stack whose upper n entries are numbers.
std::vector<double> numbers_from_top(int n)
{
    std::vector<double> v;
    stack_entry *e = stackhead->down();
    for (int i = 0; i < n && e; i++, e = e->down())
        v.push_back(e->value);
    return v;
}

} // namespace

TEST_F(Runtime, CallMovesReturnBelowMarkAndReversesArguments)
{
    command *call = create_call("main.f");
    // The STK_FREE entry marks where the arguments begin. push_sub_return puts the return entry
    // below this mark and turns the arguments round: from the top, "three", 2, 1, mark becomes 1,
    // 2, "three", mark, return, so the callee meets its first argument first.
    push()->kind = STK_FREE;
    push_number(1);
    push_number(2);
    push_string("three");
    push_sub_return(call);
    stack_entry *e = stackhead->down();
    EXPECT_EQ(e->kind, STK_NUMBER);
    EXPECT_EQ(e->value, 1);
    e = e->down();
    EXPECT_EQ(e->value, 2);
    e = e->down();
    ASSERT_EQ(e->kind, STK_STRING);
    EXPECT_STREQ(static_cast<char *>(e->pointer), "three");
    e = e->down();
    EXPECT_EQ(e->kind, STK_FREE);
    e = e->down();
    EXPECT_EQ(e->kind, STK_SUB_RETURN);
    EXPECT_EQ(e->pointer, call);
}

TEST_F(Runtime, CallWithoutArguments)
{
    command *call = create_call("main.f");
    push()->kind = STK_FREE;
    push_sub_return(call);
    EXPECT_EQ(stackhead->down()->kind, STK_FREE);
    EXPECT_EQ(stackhead->down()->down()->kind, STK_SUB_RETURN);
}

TEST_F(Runtime, CleanSwitchMarkKeepsReturnValue)
{
    // Four entries go onto the base: return entry, switch mark, switch value and the number 5. The
    // clean-up takes out the two in the middle, which leaves base + 2 with the 5 still on top.
    int base = stack_depth();
    stack_entry *r = push();
    r->kind = STK_GOSUB_RETURN;
    r->pointer = nullptr;
    push()->kind = STK_SWITCH_MARK;
    push_string("value");
    // The entry is pushed as a string and only then given the hit kind, so the slot holds a real
    // text, as it does after a CASE has matched.
    stackhead->down()->kind = STK_SWITCH_STRING_HIT;
    push_number(5);
    create_clean_switch_mark(1, 1);
    // This END keeps the RETURN after it from running; the RETURN is there only for the clean-up
    // to find.
    create_command(END);
    create_command(RETURN); // tells the clean-up which return entry to stop at
    run();
    EXPECT_EQ(stack_depth(), base + 2);
    EXPECT_EQ(stackhead->down()->value, 5);
    EXPECT_EQ(stackhead->down()->down()->kind, STK_GOSUB_RETURN);
    // The dropped string slot releases its text when it is used again.
    EXPECT_EQ(stackhead->kind, STK_SWITCH_MARK);
    EXPECT_EQ(stackhead->up()->kind, STK_STRING);
}

TEST_F(Runtime, CleanSwitchMarkRemovesMarkAndValue)
{
    // The 99 lies below the mark and is counted in base, so the test notices both a clean-up that
    // takes too little and one that goes past the mark.
    push_number(99);
    int base = stack_depth();
    create_command(PUSH_SWITCH_MARK);
    create_pushstr("x");
    create_clean_switch_mark(0, 0);
    run();
    EXPECT_EQ(stack_depth(), base);
    EXPECT_EQ(top_number(), 99);
}

TEST_F(Runtime, OnGotoClampsSelector)
{
    struct Case {
        double selector;
        double target;
    };
    // The fraction of the selector is dropped and the result held within 1 to 3: 2.9 takes the
    // second jump, -5 and 0 the first, 7 the last.
    const Case cases[] = {{-5, 1}, {0, 1}, {1, 1}, {2, 2}, {2.9, 2}, {3, 3}, {7, 3}};
    for (const Case &c : cases) {
        SetUp();
        create_pushdbl(c.selector);
        create_command(SKIPPER);
        for (const char *n : {"a", "b", "c"}) {
            create_goto(label(n).c_str());
            create_command(FINDNOP);
        }
        create_command(NOP);
        // If no jump were taken, control would come past the NOP to this 0, a value that no case
        // expects.
        create_pushdbl(0);
        create_command(END);
        double value = 1;
        for (const char *n : {"a", "b", "c"}) {
            create_label(label(n).c_str(), LABEL);
            create_pushdbl(value++);
            create_command(END);
        }
        std::string err = run();
        EXPECT_EQ(err, "") << c.selector;
        EXPECT_EQ(top_number(), c.target) << c.selector;
    }
}

TEST_F(Runtime, OnGosubContinuesAfterStatement)
{
    // Selector 2 calls b, the only one of the two with a BELL. Its RETURN comes back to the
    // FINDNOP behind that call, which leads on to the NOP and the 100, past what is left of the
    // list.
    int base = stack_depth();
    create_pushdbl(2);
    create_command(SKIPPER);
    create_gosub(label("a").c_str());
    create_command(FINDNOP);
    create_gosub(label("b").c_str());
    create_command(FINDNOP);
    create_command(NOP);
    create_pushdbl(100);
    create_command(END);
    create_label(label("a").c_str(), LABEL);
    create_command(RETURN);
    create_label(label("b").c_str(), LABEL);
    create_command(BELL);
    // Drops the number the probe pushed, so that the gosub leaves nothing of its own and only the
    // 100 is added to base.
    create_command(POP);
    create_command(RETURN);
    EXPECT_EQ(run(), "");
    EXPECT_EQ(probe_count, 1);
    EXPECT_EQ(stack_depth(), base + 1);
    EXPECT_EQ(top_number(), 100);
}

TEST_F(Runtime, GosubTwiceUsesQuickJump)
{
    command *g = create_gosub(label("s").c_str());
    create_gosub(label("s").c_str());
    create_command(END);
    create_label(label("s").c_str(), LABEL);
    create_command(BELL);
    create_command(POP);
    create_command(RETURN);
    EXPECT_EQ(run(), "");
    EXPECT_EQ(probe_count, 2);
    // Running the command changed its type in place to QGOSUB. The count of two shows that the
    // subroutine was still entered once for each of the two calls.
    EXPECT_EQ(g->type, static_cast<unsigned>(QGOSUB));
}

TEST_F(Runtime, ReturnWithoutGosub)
{
    create_command(RETURN);
    std::string err = run();
    EXPECT_NE(err.find("RETURN without GOSUB"), std::string::npos) << err;
}

TEST_F(Runtime, MissingLabels)
{
    create_goto(label("nowhere").c_str());
    std::string err = run();
    EXPECT_NE(err.find("can't find label '"), std::string::npos) << err;
    EXPECT_NE(err.find("nowhere"), std::string::npos) << err;
    EXPECT_EQ(err.find("(not in this sub)"), std::string::npos) << err;

    SetUp();
    // The part behind "@" names a subroutine, and only a label with such a part gets the "(not in
    // this sub)" ending; the plain label above must not have it.
    create_goto((label("inner") + "@main.sub").c_str());
    err = run();
    EXPECT_NE(err.find("' (not in this sub)"), std::string::npos) << err;

    SetUp();
    create_call(label("nosub").c_str());
    err = run();
    EXPECT_NE(err.find("can't find subroutine '"), std::string::npos) << err;
}

TEST_F(Runtime, DuplicatePlaces)
{
    // The clash is reported while the second place is created, so the capture surrounds the
    // emitters and nothing is run. A label and a subroutine may not share a name, and the wording
    // follows the second of them.
    program_state = STATE_COMPILING;
    ::testing::internal::CaptureStderr();
    create_label(label("twice").c_str(), LABEL);
    create_label(label("twice").c_str(), USER_FUNCTION);
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("duplicate subroutine '"), std::string::npos) << err;
}

TEST_F(Runtime, GotoAcrossSwitchBoundaries)
{
    struct Case {
        bool goto_inside, target_inside, same;
        const char *message;
    };
    const Case cases[] = {
        {false, true, false, "cannot jump into switch-statement"},
        {true, false, false, "cannot jump out of switch-statement"},
        {true, true, false, "cannot jump between switch statements"},
        {true, true, true, nullptr},
    };
    for (const Case &c : cases) {
        SetUp();
        // Commands belong to the switch whose id is open when they are created. With same set,
        // this id stays open until after the target, so both ends share it; otherwise it is closed
        // after the GOTO and the target opens another. Each case closes as many ids as it opens.
        if (c.goto_inside)
            push_switch_id();
        create_goto(label("t").c_str());
        if (c.goto_inside && !c.same)
            pop_switch_id();
        create_pushdbl(0);
        create_command(END);
        if (c.target_inside && !c.same)
            push_switch_id();
        create_label(label("t").c_str(), LABEL);
        if (c.target_inside)
            pop_switch_id();
        create_pushdbl(1);
        std::string err = run();
        if (c.message) {
            EXPECT_NE(err.find(c.message), std::string::npos) << err;
        } else {
            EXPECT_EQ(err, "");
            EXPECT_EQ(top_number(), 1);
        }
    }
}

TEST_F(Runtime, RequireSuppliesMissingAndRefusesSurplus)
{
    push()->kind = STK_FREE;
    // The mark is already on top, so there is no argument to take: REQUIRE supplies a default and
    // POP removes it, twice. The last REQUIRE wants the mark itself, which shows that no arguments
    // are left over.
    create_require(STK_NUMBER);
    create_command(POP);
    create_require(STK_STRING);
    create_command(POP);
    create_require(STK_FREE);
    EXPECT_EQ(run(), "");
    EXPECT_EQ(stackhead->down()->kind, STK_FREE);
    ASSERT_EQ(stackhead->kind, STK_STRING); // the supplied default, popped
    EXPECT_STREQ(static_cast<char *>(stackhead->pointer), "");

    SetUp();
    push()->kind = STK_FREE;
    push_number(3);
    create_require(STK_FREE);
    std::string err = run();
    EXPECT_NE(err.find("invalid subroutine call: nothing expected, number supplied"), std::string::npos)
        << err;

    SetUp();
    push()->kind = STK_FREE;
    push_string("s");
    create_require(STK_NUMBER_ARRAY_REF);
    err = run();
    EXPECT_NE(err.find("invalid subroutine call: numeric array expected, string supplied"),
              std::string::npos)
        << err;
}

TEST_F(Runtime, RetvalDefaultsAndChecks)
{
    stack_entry *r = push();
    r->kind = STK_SUB_RETURN;
    r->pointer = nullptr;
    // The first argument is the kind returned and the second the kind wanted, with 0 for nothing,
    // 1 for a number and 2 for a string. Here a default string is supplied, and it ends up below
    // the return entry, which stays on top.
    create_retval(0, 2);
    EXPECT_EQ(run(), "");
    EXPECT_EQ(stackhead->down()->kind, STK_SUB_RETURN);
    ASSERT_EQ(stackhead->down()->down()->kind, STK_STRING);

    SetUp();
    push_string("x");
    create_retval(2, 1);
    std::string err = run();
    EXPECT_NE(err.find("subroutine returns a string but should return a number"), std::string::npos)
        << err;
}

TEST_F(Runtime, RetFromFunWithoutCall)
{
    push_number(1);
    create_command(RET_FROM_FUN);
    std::string err = run();
    EXPECT_NE(err.find("RETURN from a subroutine without CALL"), std::string::npos) << err;
}

// DO loop: CONTINUE_HERE; BREAK_MARK(+1); LABEL L; probe; DECIDE; BREAK; body; GOTO L;
// BREAK_MARK(-1); BREAK_HERE.
class Loop : public Runtime {
protected:
    void open_loop()
    {
        create_command(CONTINUE_HERE);
        // Each +1 needs its -1, given in close_loop. The marks let BREAK pass over the BREAK_HERE
        // of a SWITCH nested in the loop and stop at the one that belongs to it.
        create_break_mark(1, 0);
        create_label(label("L").c_str(), LABEL);
        create_command(BELL);
        create_command(DECIDE);
        create_command(BREAK);
    }
    void close_loop()
    {
        create_goto(label("L").c_str());
        create_break_mark(-1, 0);
        create_command(BREAK_HERE);
    }
    // SWITCH 5 with one CASE 5 (whose statements the callback emits) and no DEFAULT.
    template <typename F> void switch_statement(F case_body)
    {
        // The mark and the value 5 stay on the stack while the statements of the CASE run. The
        // CASE value is 5 too, so SWITCH_COMPARE gives true, DECIDE skips MINOR_BREAK and the body
        // is always reached.
        create_command(PUSH_SWITCH_MARK);
        create_break_mark(1, 0);
        create_command(CONTINUE_CORRECTION);
        create_pushdbl(5);
        create_break_mark(0, -1);
        create_command(BREAK_HERE);
        create_pushdbl(5);
        create_command(SWITCH_COMPARE);
        create_command(DECIDE);
        create_command(MINOR_BREAK);
        create_break_mark(0, 1);
        case_body();
        create_command(NEXT_CASE);
        create_break_mark(0, -1);
        create_command(BREAK_HERE);
        create_break_mark(-1, 0);
        create_command(BREAK_HERE);
        // The normal way out removes the mark and the value here. A CONTINUE in the body jumps
        // past this command, so they have to be removed on its way.
        create_clean_switch_mark(0, 0);
    }
};

TEST_F(Loop, BreakLeavesLoop)
{
    int base = stack_depth();
    open_loop();
    close_loop();
    create_pushdbl(7);
    EXPECT_EQ(run(), "");
    EXPECT_EQ(probe_count, 3);
    EXPECT_EQ(stack_depth(), base + 1);
    EXPECT_EQ(top_number(), 7);
}

TEST_F(Loop, ContinueInsideSwitchRemovesSwitchEntries)
{
    int base = stack_depth();
    open_loop();
    switch_statement([] { create_command(CONTINUE); });
    close_loop();
    EXPECT_EQ(run(), "");
    EXPECT_EQ(probe_count, 3);
    // Had CONTINUE left the mark and the value behind, the second pass would record base + 2.
    EXPECT_EQ(probe_depths, (std::vector<int>{base, base, base}));
    EXPECT_EQ(stack_depth(), base);
}

TEST_F(Loop, ContinueInsideTwoSwitches)
{
    int base = stack_depth();
    open_loop();
    switch_statement([this] { switch_statement([] { create_command(CONTINUE); }); });
    close_loop();
    EXPECT_EQ(run(), "");
    EXPECT_EQ(probe_count, 3);
    EXPECT_EQ(probe_depths, (std::vector<int>{base, base, base}));
}

TEST_F(Loop, ContinueAfterCompleteSwitch)
{
    int base = stack_depth();
    open_loop();
    switch_statement([] {});
    // Here the clean-up has already run, so CONTINUE must remove nothing more; taking another two
    // entries would bring the stack below base.
    create_command(CONTINUE);
    close_loop();
    EXPECT_EQ(run(), "");
    EXPECT_EQ(probe_count, 3);
    EXPECT_EQ(stack_depth(), base);
}

TEST_F(Loop, BreakInsideSwitchLeavesSwitchOnly)
{
    int base = stack_depth();
    open_loop();
    switch_statement([] { create_command(BREAK); });
    close_loop();
    EXPECT_EQ(run(), "");
    // A BREAK that left the loop as well would end it after one pass, with a count of 1.
    EXPECT_EQ(probe_count, 3);
    EXPECT_EQ(probe_depths, (std::vector<int>{base, base, base}));
}

TEST_F(Runtime, SwitchCompareMixedKinds)
{
    create_command(PUSH_SWITCH_MARK);
    create_pushstr("a");
    create_pushdbl(1);
    create_command(SWITCH_COMPARE);
    std::string err = run();
    EXPECT_NE(err.find("Cannot mix strings and numbers in a single switch statement"),
              std::string::npos)
        << err;
    // The comparison still pushes a result after the error, and that result is false.
    EXPECT_EQ(top_number(), 0);
}

TEST_F(Runtime, ForArithmetic)
{
    // start 3, end 1, step -1: STARTFOR gives 4, FORINCREMENT 3, FORCHECK true.
    create_pushdbl(3);
    create_pushdbl(1);
    create_pushdbl(-1);
    create_command(STARTFOR);
    create_command(FORINCREMENT);
    create_command(FORCHECK);
    EXPECT_EQ(run(), "");
    EXPECT_EQ(top_number(), 1);

    struct Case {
        double start, end, step, v, result;
    };
    // With a positive step v may not be above the end, with a negative one not below it. With a
    // step of zero, v must lie between start and end, whichever is larger: 2 passes for both 1 to
    // 3 and 3 to 1, while 4 does not.
    const Case cases[] = {{1, 3, 1, 4, 0}, {1, 3, 1, 3, 1}, {3, 1, 1, 3, 0}, {3, 1, -1, 0, 0},
                          {1, 3, 0, 2, 1}, {3, 1, 0, 2, 1}, {1, 3, 0, 4, 0}};
    for (const Case &c : cases) {
        SetUp();
        create_pushdbl(c.start);
        create_pushdbl(c.end);
        create_pushdbl(c.step);
        create_pushdbl(c.v);
        create_command(FORCHECK);
        EXPECT_EQ(run(), "");
        EXPECT_EQ(top_number(), c.result) << c.start << " " << c.end << " " << c.step << " " << c.v;
    }
}

TEST_F(Runtime, ReadDataAndRestore)
{
    create_dbldata(1);
    create_strdata("a");
    create_label(label("second").c_str(), LABEL);
    create_dbldata(2);
    // The reads give 1, "a" and 2, then 2 again after the RESTORE to the label, then 1 after the
    // RESTORE without a name, which goes back to the first item. The checks walk down from the top
    // and so see them in reverse.
    create_readdata('d');
    create_readdata('s');
    create_readdata('d');
    create_restore(label("second").c_str());
    create_readdata('d');
    create_restore("");
    create_readdata('d');
    EXPECT_EQ(run(), "");
    stack_entry *e = stackhead->down();
    EXPECT_EQ(e->value, 1);
    EXPECT_EQ((e = e->down())->value, 2);
    EXPECT_EQ((e = e->down())->value, 2);
    ASSERT_EQ((e = e->down())->kind, STK_STRING);
    EXPECT_STREQ(static_cast<char *>(e->pointer), "a");
    EXPECT_EQ((e = e->down())->value, 1);
}

TEST_F(Runtime, ReadDataErrors)
{
    create_strdata("a");
    create_readdata('d');
    std::string err = run();
    EXPECT_NE(err.find("type of READ and DATA don't match"), std::string::npos) << err;

    SetUp();
    create_dbldata(1);
    create_readdata('d');
    create_readdata('d');
    err = run();
    EXPECT_NE(err.find("run out of data items"), std::string::npos) << err;

    SetUp();
    create_restore(label("absent").c_str());
    err = run();
    EXPECT_NE(err.find("can't find label '"), std::string::npos) << err;
}

TEST_F(Runtime, ReadDataPerLibrary)
{
    auto *other = new libfile;
    other->path = my_strdup("other.kob");
    other->short_name = my_strdup("other");
    libfile_chain[1] = other;
    libfile_chain_length = 2;
    create_dbldata(1);
    create_readdata('d');
    // Commands and DATA belong to the library that is current when they are created, so the switch
    // has to come between the two groups. The last read finds no second item in this library,
    // reports it and still pushes 0.
    currlib = other;
    create_dbldata(10);
    create_readdata('d'); // in the library: sees only its own item
    create_readdata('d');
    std::string err = run();
    EXPECT_NE(err.find("run out of data items"), std::string::npos) << err;
    EXPECT_EQ(numbers_from_top(3), (std::vector<double>{0, 10, 1}));
}
