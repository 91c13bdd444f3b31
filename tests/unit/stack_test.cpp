// The value stack's kind checks, substitutes and slot reuse.
#include <gtest/gtest.h>

#include <cstring>

#include "core/command.h"
#include "core/diag.h"
#include "core/stack.h"

using namespace kob;

namespace {

// Calls the stack functions directly, without a run loop, and checks the entries they hand back
// and the messages they write. The fixture gives each test an empty stack and clean diagnostics.
// Tests with several cases call SetUp again in between, so that leftover entries or an earlier
// error do not affect the next case.
class StackTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_diagnostics();
        empty_stack();
        program_state = STATE_RUNNING;
        endreason = END_NONE;
        current = nullptr;
    }
    void TearDown() override { program_state = STATE_STARTING; }

    // Back to the state after start-up; the slots stay linked for reuse.
    static void empty_stack()
    {
        if (!stackroot)
            init_stack();
        // The root may not be the lowest slot, so walk to the bottom first. Placing the head one
        // slot above the root is what makes the stack empty.
        while (stackroot->down())
            stackroot = stackroot->down();
        // A test can pop the root and let a push reuse its slot, so the kind is written again.
        stackroot->kind = STK_ROOT;
        stackhead = stackroot->up();
    }

    // The entry handed back is still a slot of the stack: it must not be deleted, and later pushes
    // may overwrite it.
    static std::string pop_with_message(int kind, stack_entry **result)
    {
        testing::internal::CaptureStderr();
        *result = pop(kind);
        return testing::internal::GetCapturedStderr();
    }
};

TEST_F(StackTest, WrongKindGivesSubstituteAndMessage)
{
    // Nothing has been pushed yet, so the pop meets the root.
    stack_entry *e;
    EXPECT_EQ(pop_with_message(STK_NUMBER, &e),
              "---Error: expected a number but found the root of the stack\n");
    EXPECT_EQ(e->kind, STK_NUMBER);
    EXPECT_EQ(e->value, 0);
    EXPECT_EQ(endreason, END_ERROR);

    SetUp();
    push_string("text");
    EXPECT_EQ(pop_with_message(STK_NUMBER, &e),
              "---Error: expected a number but found a string\n");
    SetUp();
    push_number(1);
    EXPECT_EQ(pop_with_message(STK_STRING, &e),
              "---Error: expected a string but found a number\n");
    EXPECT_EQ(e->kind, STK_STRING);
    EXPECT_STREQ(static_cast<char *>(e->pointer), "");
}

TEST_F(StackTest, PoppedEntriesStayReadableUntilTheNextPush)
{
    push_string("lower");
    push_string("upper");
    // Popping moves the head but leaves the slot's contents alone. After two pops the next push
    // lands in the lower slot, and the upper one keeps its text.
    stack_entry *upper = pop(STK_STRING);
    stack_entry *lower = pop(STK_STRING);
    EXPECT_STREQ(static_cast<char *>(upper->pointer), "upper");
    push_number(3); // reuses the lower slot
    EXPECT_EQ(lower->kind, STK_NUMBER);
    EXPECT_STREQ(static_cast<char *>(upper->pointer), "upper");
}

TEST_F(StackTest, CountArgs)
{
    // The STK_FREE entry marks where the arguments begin; counting runs from the top down to it
    // and removes nothing.
    push()->kind = STK_FREE;
    EXPECT_EQ(count_args(false), 0);
    push_number(1);
    push_number(2);
    push_number(3);
    EXPECT_EQ(count_args(false), 3);
    // With true the result is one lower, 2 for the three numbers.
    EXPECT_EQ(count_args(true), 2);
    SetUp();
    push()->kind = STK_FREE;
    push_number(1);
    push_string("s");
    // A string among the arguments gives -2.
    EXPECT_EQ(count_args(false), -2);
    SetUp();
    push_number(1);
    // Without the marker below the arguments the result is -1.
    EXPECT_EQ(count_args(false), -1);
}

TEST_F(StackTest, SwapExchangesTheTwoTopEntries)
{
    push_number(1);
    push_string("two");
    swap();
    EXPECT_EQ(pop(STK_NUMBER)->value, 1);
    EXPECT_STREQ(static_cast<char *>(pop(STK_STRING)->pointer), "two");

    // Only the root: nothing to swap with.
    empty_stack();
    // This pop stays outside the capture, so only the text written by swap is compared.
    pop(STK_ANY);
    testing::internal::CaptureStderr();
    swap();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "---Error: Nothing to swap on stack !\n");
}

TEST_F(StackTest, DescriptionsOfKinds)
{
    char buf[50];
    // A kind without a description of its own falls back to its number, just as the unknown 99
    // does.
    EXPECT_STREQ(stackdesc(STK_SWITCH_MARK, buf), "type 13");
    EXPECT_STREQ(stackdesc(STK_ARRAY_REF, buf), "reference to a string or an array");
    EXPECT_STREQ(stackdesc(99, buf), "type 99");
}

} // namespace
