// DIM, element access, references, queries and the call-or-array decision,
// run on hand-built commands.
#include <vector>

#include "frontend/library.h"
#include "runtime/arrays.h"
#include "tests/unit/runtime_core_support.h"

using namespace kob;
using namespace kob::test;

namespace {

// Checks arrays by building small command programs by hand, running them and then looking at the
// value stack, the stored elements and the exact error text. The emit helpers add commands and
// execute nothing; that happens in run_program, which returns what was reported. Each access
// starts with PUSHFREE, followed by the indices from left to right, so that the array command,
// which is given no count, can tell how many were supplied. begin_program comes before the first
// command of every program, also in each round of a loop.
void emit_indices(const std::vector<double> &indices)
{
    create_command(PUSHFREE);
    for (double i : indices)
        create_pushdbl(i);
}

// The kinds D and S make numeric and string arrays, whose type field then holds the small letter.
// The small d is used for an array that was made local before.
void emit_dim(const char *name, char kind, const std::vector<double> &indices)
{
    emit_indices(indices);
    create_dim(name, kind);
}

// The value is pushed after the indices and so lies on top of them when the command runs. Access 1
// stores a number.
void emit_store(const char *name, const std::vector<double> &indices, double value)
{
    emit_indices(indices);
    create_pushdbl(value);
    create_doarray(name, 1);
}

// Chosen when the value is a text; access 3 stores a string.
void emit_store(const char *name, const std::vector<double> &indices, const char *value)
{
    emit_indices(indices);
    create_pushstr(value);
    create_doarray(name, 3);
}

// Access 0 reads a number, 2 pushes a copy of a string and 4 hands out the element's own text.
// With no indices the command yields a reference to the whole array.
void emit_read(const char *name, const std::vector<double> &indices, int access = 0)
{
    emit_indices(indices);
    create_doarray(name, access);
}

// Looks the name up without creating it, so null means that no such array exists. The tests call
// it after the run, when scopes opened by the program are closed again.
array *global_array(const char *name)
{
    symbol *s = get_sym(name, SYM_ARRAY, LOOKUP);
    return s ? static_cast<array *>(s->pointer) : nullptr;
}

// An error stops the program, so the specific message is always expected together with the closing
// line.
std::string error_text(const std::string &message)
{
    return "---Error: " + message + "\n---Error: Program stopped due to an error\n";
}

TEST(Arrays, DimStoresBoundsLastIndexFirst)
{
    begin_program();
    emit_dim("main.a", 'D', {2, 3});
    emit_dim("main.s$", 'S', {4});
    std::string err = run_program();
    EXPECT_EQ(err, "");
    EXPECT_EQ(stack_depth(), 0);
    array *a = global_array("main.a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->dimensions, 2);
    // DIM gives the highest index, and index 0 exists too, so 3 is stored as 4 and 2 as 3. A bound
    // of 0 ends the list, and the array has 4 * 3 = 12 elements.
    EXPECT_EQ(a->bounds[0], 4) << "the last index is stored dimension 0";
    EXPECT_EQ(a->bounds[1], 3);
    EXPECT_EQ(a->bounds[2], 0);
    EXPECT_EQ(a->type, 'd');
    EXPECT_EQ(array_elements(a), 12u);
    for (size_t i = 0; i < 12; i++)
        EXPECT_EQ(number_elements(a)[i], 0);
    array *s = global_array("main.s$");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->type, 's');
    for (size_t i = 0; i < 5; i++)
        EXPECT_STREQ(string_elements(s)[i], "");
}

TEST(Arrays, ElementsAndStorageOrder)
{
    begin_program();
    emit_dim("main.a", 'D', {2, 3});
    emit_store("main.a", {2, 3}, 23);
    emit_store("main.a", {1, 2}, 12);
    emit_store("main.a", {0, 1}, 1);
    emit_read("main.a", {1, 2});
    emit_read("main.a", {1.9, 2.2}); // truncated
    emit_read("main.a", {0, 0});
    std::string err = run_program();
    EXPECT_EQ(err, "");
    // The last read is on top: a(0,0) is 0, then come the two reads of a(1,2).
    ASSERT_EQ(stack_depth(), 3);
    EXPECT_EQ(top_number(), 0);
    EXPECT_EQ(top_entry()->down()->value, 12);
    EXPECT_EQ(top_entry()->down()->down()->value, 12);
    array *a = global_array("main.a");
    // offset = last index + 4 * first index
    EXPECT_EQ(number_elements(a)[3 + 4 * 2], 23);
    EXPECT_EQ(number_elements(a)[2 + 4 * 1], 12);
    EXPECT_EQ(number_elements(a)[1], 1);
}

TEST(Arrays, StringElements)
{
    begin_program();
    emit_dim("main.b$", 'S', {2, 2});
    emit_store("main.b$", {1, 1}, "x");
    emit_store("main.b$", {1, 1}, "yz"); // the old text is released
    emit_read("main.b$", {1, 1}, 2);
    emit_read("main.b$", {0, 2}, 2);
    emit_read("main.b$", {1, 1}, 4);
    std::string err = run_program();
    EXPECT_EQ(err, "");
    ASSERT_EQ(stack_depth(), 3);
    array *b = global_array("main.b$");
    // DIM 2,2 gives 3 by 3 elements, so element 1,1 is at offset 1 + 3 * 1 = 4.
    char *own = string_elements(b)[1 + 3 * 1];
    EXPECT_STREQ(own, "yz");
    EXPECT_EQ(top_entry()->pointer, own) << "tag 4 hands out the element's own text";
    // The array still owns this text. Clearing the pointer keeps the stack entry from being
    // treated as a second owner.
    top_entry()->pointer = nullptr; // as its consumers do
    EXPECT_EQ(static_cast<const char *>(top_entry()->down()->pointer), std::string(""));
    EXPECT_EQ(static_cast<const char *>(top_entry()->down()->down()->pointer), std::string("yz"));
    EXPECT_NE(top_entry()->down()->down()->pointer, own) << "tag 2 pushes a copy";
}

// Shared by two tests: access holds the indices of the element in one, and those of a second DIM
// in the other, where an empty list means that there is none.
struct error_case {
    std::vector<double> dim;
    std::vector<double> access;
    std::string message;
};

// Indices run from 0 up to the value given in DIM, so 3 is valid for DIM 3 and 4 is not. Messages
// number the indices from the left starting at 1, the reverse of the storage order.
TEST(Arrays, IndexErrors)
{
    const error_case cases[] = {
        {{3}, {4}, "index 1 (=4) out of range"},
        {{3}, {-1}, "index 1 (=-1) out of range"},
        {{2, 3}, {3, 0}, "index 1 (=3) out of range"},
        {{2, 3}, {0, 4}, "index 2 (=4) out of range"},
        {{2, 3}, {1}, "1 indices supplied, 2 expected for '" + std::string(strip("main.a")) + "()'"},
        {{2}, {1, 1, 1}, "3 indices supplied, 1 expected for '" + std::string(strip("main.a")) + "()'"},
    };
    for (const auto &c : cases) {
        // Reading and storing have to report the same text, so each case runs once as each.
        for (int access : {0, 1}) {
            begin_program();
            emit_dim("main.a", 'D', c.dim);
            if (access == 0)
                emit_read("main.a", c.access);
            else
                emit_store("main.a", c.access, 5);
            // If the program went on after the error, this number would show up in the stack
            // depth.
            create_pushdbl(99); // not reached
            std::string err = run_program();
            EXPECT_EQ(err, error_text(c.message)) << "access " << access;
            // The arguments are gone; a read leaves its harmless 0.
            EXPECT_EQ(stack_depth(), access == 0 ? 1 : 0);
            if (access == 0) {
                EXPECT_EQ(top_number(), 0);
            }
        }
    }
}

TEST(Arrays, DimErrors)
{
    const std::string a = strip("main.a");
    // Covers a bound of zero or less, more than ten indices, a changed number of dimensions and
    // sizes that cannot be held. The case with three bounds of 100000 would need about 10 to the
    // power of 15 elements, and 1e300 does not even fit an integer.
    const error_case cases[] = {
        {{0}, {}, "array index 1 is less or equal zero"},
        {{-3}, {}, "array index 1 is less or equal zero"},
        {{5, 0}, {}, "array index 2 is less or equal zero"},
        {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {}, "more than 10 indices"},
        {{2}, {2, 2}, "cannot change dimension of '" + a + "()' from 1 to 2"},
        {{100000, 100000, 100000}, {}, "array '" + a + "()' is too large"},
        {{1e300}, {}, "array '" + a + "()' is too large"},
    };
    for (const auto &c : cases) {
        begin_program();
        emit_dim("main.a", 'D', c.dim);
        if (!c.access.empty())
            emit_dim("main.a", 'D', c.access);
        create_pushdbl(99); // not reached
        std::string err = run_program();
        EXPECT_EQ(err, error_text(c.message));
        // Unlike a failed read, a failed DIM leaves no value behind.
        EXPECT_EQ(stack_depth(), 0);
    }
}

// Round 0 uses the text as a bound in DIM, round 1 as an index. The second round declares the
// array first, so that the index is the only thing wrong. PUSHFREE is written out because
// emit_indices can push just numbers.
TEST(Arrays, NonNumericIndex)
{
    for (int what = 0; what < 2; what++) {
        begin_program();
        if (what == 1)
            emit_dim("main.a", 'D', {3});
        create_command(PUSHFREE);
        create_pushstr("one");
        if (what == 0)
            create_dim("main.a", 'D');
        else
            create_doarray("main.a", 0);
        std::string err = run_program();
        EXPECT_EQ(err, error_text("only numerical indices allowed for arrays"));
    }
}

TEST(Arrays, UndeclaredArray)
{
    begin_program();
    emit_read("main.nowhere", {1});
    std::string err = run_program();
    EXPECT_EQ(err, error_text("'" + std::string(strip("main.nowhere")) +
                              "()' is neither array nor subroutine"));
    // The failed read still leaves its one value, as with a wrong index.
    EXPECT_EQ(stack_depth(), 1);
}

// A second DIM takes the larger size for each dimension and keeps the elements under their old
// indices.
TEST(Arrays, RedimKeepsAndNeverShrinks)
{
    begin_program();
    emit_dim("main.a", 'D', {5});
    emit_store("main.a", {5}, 7);
    // A smaller bound changes nothing: element 5 still exists and is read as 7.
    emit_dim("main.a", 'D', {2});
    emit_read("main.a", {5});
    emit_dim("main.a", 'D', {10});
    emit_read("main.a", {5});
    emit_read("main.a", {10});
    emit_dim("main.m", 'D', {1, 2});
    emit_store("main.m", {1, 2}, 12);
    emit_store("main.m", {0, 1}, 1);
    // Asks for 3,1 after 1,2. The first dimension grows to 3 while the second stays at 2.
    emit_dim("main.m", 'D', {3, 1}); // only the first dimension grows
    emit_read("main.m", {1, 2});
    emit_read("main.m", {0, 1});
    emit_read("main.m", {3, 2});
    emit_dim("main.b$", 'S', {2, 2});
    emit_store("main.b$", {1, 1}, "x");
    // Here the last dimension grows as well, so element 1,1 moves from offset 1 + 3 * 1 = 4 to 1 +
    // 5 * 1 = 6. Elements must be carried over by index and not as one block.
    emit_dim("main.b$", 'S', {4, 4});
    emit_read("main.b$", {1, 1}, 2);
    emit_read("main.b$", {4, 4}, 2);
    std::string err = run_program();
    EXPECT_EQ(err, "");
    ASSERT_EQ(stack_depth(), 8);
    EXPECT_EQ(top_text(), "");
    EXPECT_EQ(static_cast<const char *>(top_entry()->down()->pointer), std::string("x"));
    stack_entry *e = top_entry()->down()->down();
    // Read from the top down, so in reverse order of the reads: m(3,2), m(0,1), m(1,2), a(10) and
    // twice a(5).
    const double numbers[] = {0, 1, 12, 0, 7, 7};
    for (double n : numbers) {
        EXPECT_EQ(e->value, n);
        e = e->down();
    }
    EXPECT_EQ(global_array("main.a")->bounds[0], 11);
    EXPECT_EQ(global_array("main.m")->bounds[0], 3);
    EXPECT_EQ(global_array("main.m")->bounds[1], 4);
}

// Uses one name in the global scope and again inside a subroutine's scope. The inner DIM and store
// must not reach the outer array.
TEST(Arrays, LocalArraysLiveInTheirScope)
{
    begin_program();
    emit_dim("main.a", 'D', {1});
    emit_store("main.a", {1}, 10);
    create_command(PUSHSYMLIST);
    // Must come before the DIM, which otherwise would find the global array of the same name.
    create_makelocal("main.a", SYM_ARRAY);
    emit_dim("main.a", 'd', {3});
    emit_store("main.a", {3}, 30);
    emit_dim("main.g", 'D', {2}); // DIM inside a sub: global when not local
    create_command(POPSYMLIST);
    std::string err = run_program();
    EXPECT_EQ(err, "");
    // The global bound is 1 + 1 = 2; had the inner DIM reached it, it would be 4.
    EXPECT_EQ(global_array("main.a")->bounds[0], 2) << "the global a is untouched";
    EXPECT_EQ(number_elements(global_array("main.a"))[1], 10);
    EXPECT_NE(global_array("main.g"), nullptr);
    // The inner scope is gone again and the root is the current one.
    EXPECT_EQ(symhead, symroot);
}

TEST(Arrays, DummyParameterArray)
{
    begin_program();
    // The scope of a subroutine whose array parameter was not supplied.
    pushsymlist();
    // A placeholder stands where the caller's array would be. Reading from it must give an error
    // of its own and not an index error.
    get_sym("main.p", SYM_ARRAY, CREATE_LOCAL)->pointer = new_dummy_array('d');
    emit_read("main.p", {1});
    std::string err = run_program();
    EXPECT_EQ(err, error_text("array parameter '" + std::string(strip("main.p")) +
                              "()' has not been supplied"));
    // Undoes the pushsymlist above, which was a direct call and not a command of the program, so
    // nothing in the program closes this scope.
    popsymlist();
}

// Queries take a reference to the array and answer in the terms of DIM: sizes 4 and 7 in the
// written order, not the stored bounds 8 and 5.
TEST(Arrays, ReferencesAndQueries)
{
    begin_program();
    emit_dim("main.a", 'D', {4, 7});
    create_pusharrayref("main.a", STK_NUMBER_ARRAY_REF);
    create_named(ARRAYDIMENSION, "");
    for (double n : {1, 2}) {
        create_pusharrayref("main.a", STK_NUMBER_ARRAY_REF);
        create_pushdbl(n);
        create_named(ARRAYSIZE, "");
    }
    // a() and a$() written as arguments: a reference by name.
    emit_dim("main.s$", 'S', {1});
    emit_read("main.a", {}, 0);
    emit_read("main.s$", {}, 2);
    std::string err = run_program();
    EXPECT_EQ(err, "");
    // From the bottom: the number of dimensions 2, the sizes 4 and 7, and the two references,
    // which hold the array's name as text.
    ASSERT_EQ(stack_depth(), 5);
    EXPECT_EQ(top_entry()->kind, STK_STRING_ARRAY_REF);
    EXPECT_EQ(top_text(), "main.s$");
    EXPECT_EQ(top_entry()->down()->kind, STK_NUMBER_ARRAY_REF);
    EXPECT_EQ(static_cast<const char *>(top_entry()->down()->pointer), std::string("main.a"));
    EXPECT_EQ(top_entry()->down()->down()->value, 7);
    EXPECT_EQ(top_entry()->down()->down()->down()->value, 4);
    EXPECT_EQ(top_entry()->down()->down()->down()->down()->value, 2);
}

TEST(Arrays, QueryErrors)
{
    const std::string message_undefined =
        "array '" + std::string(strip("main.none")) + "()' is not defined";
    struct {
        const char *name;
        double n; // < 0: arraydim
        std::string message;
    } cases[] = {
        {"main.none", -1, message_undefined},
        {"main.none", 1, message_undefined},
        {"main.a", 3, "only indices between 1 and 2 allowed"},
        {"main.a", 0, "only indices between 1 and 2 allowed"},
    };
    for (const auto &c : cases) {
        begin_program();
        // The array is declared in every round, also in those that ask for the unknown name.
        emit_dim("main.a", 'D', {4, 7});
        create_pusharrayref(c.name, STK_NUMBER_ARRAY_REF);
        if (c.n < 0) {
            create_named(ARRAYDIMENSION, "");
        } else {
            create_pushdbl(c.n);
            create_named(ARRAYSIZE, "");
        }
        std::string err = run_program();
        EXPECT_EQ(err, error_text(c.message));
        EXPECT_EQ(stack_depth(), 1);
    }
}

// The label registers the name as a subroutine before the DIM runs, and the DIM has to refuse it.
TEST(Arrays, ConflictWithSubroutine)
{
    begin_program();
    create_label("main.arrayconflict", USER_FUNCTION);
    emit_dim("main.arrayconflict", 'D', {3});
    std::string err = run_program();
    EXPECT_EQ(err, error_text("array '" + std::string(strip("main.arrayconflict")) +
                              "()' conflicts with user subroutine"));
}

// A call and an array read look alike until the name is known, so the decision is made when the
// command runs. The command then changes itself into a DOARRAY, which is why the test keeps
// pointers to both commands. DEBUG is needed to see the conversion message.
TEST(Arrays, FunctionOrArrayBecomesAnArrayRead)
{
    begin_program(DEBUG);
    emit_dim("main.fa", 'D', {3});
    emit_dim("main.fa$", 'S', {3});
    emit_store("main.fa", {2}, 8);
    emit_store("main.fa$", {2}, "eight");
    emit_indices({2});
    command *num = create_named(FUNCTION_OR_ARRAY, "main.fa");
    emit_indices({2});
    command *str = create_named(STRINGFUNCTION_OR_ARRAY, "main.fa$");
    std::string err = run_program();
    EXPECT_TRUE(contains(err, "---Debug: converting FUNCTION_OR_ARRAY to ARRAY\n")) << err;
    EXPECT_EQ(num->type, DOARRAY);
    EXPECT_EQ(num->tag, 0);
    EXPECT_EQ(str->type, DOARRAY);
    // The string form becomes access 2, a read that pushes a copy.
    EXPECT_EQ(str->tag, 2);
    ASSERT_EQ(stack_depth(), 2);
    EXPECT_EQ(top_text(), "eight");
    EXPECT_EQ(top_entry()->down()->value, 8);
}

int calls_seen = 0;
// Stands in for the real CALL and only counts, so no subroutine body is needed and the program
// runs on.
void counting_call(command *) { calls_seen++; }

TEST(Arrays, FunctionOrArrayBecomesACall)
{
    begin_program(DEBUG);
    create_label("main.fcall", USER_FUNCTION);
    emit_indices({1});
    command *cmd = create_named(FUNCTION_OR_ARRAY, "main.fcall");
    set_handler(CALL, counting_call);
    calls_seen = 0;
    std::string err = run_program();
    // The handlers are shared by all tests, so the counting one must not stay in place after this
    // run.
    register_jump_handlers(); // the real CALL again
    EXPECT_TRUE(contains(err, "---Debug: converting FUNCTION_OR_ARRAY to FUNCTION\n")) << err;
    EXPECT_EQ(cmd->type, CALL);
    EXPECT_STREQ(cmd->name, "main.fcall");
    EXPECT_EQ(calls_seen, 1) << "the same command runs again as a CALL";
}

// Calls the array functions directly from C++; the program just declares the array to work on.
TEST(Arrays, HelpersForStringUtilities)
{
    begin_program();
    emit_dim("main.t$", 'S', {2, 2});
    run_program();
    array *a = find_array("main.t$");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(find_array("main.absent$"), nullptr);
    // Here 4 is the number of elements, with indices 0 to 3, not the highest index as in DIM. The
    // former two dimensions become one.
    ASSERT_TRUE(reset_string_array(a, 4));
    EXPECT_EQ(a->dimensions, 1);
    EXPECT_EQ(a->bounds[0], 4);
    EXPECT_EQ(a->bounds[1], 0);
    // The element gets a fresh copy made for it, which the test does not release itself.
    set_string_element(a, 3, my_strdup("last"));
    EXPECT_STREQ(string_elements(a)[0], "");
    EXPECT_STREQ(string_elements(a)[3], "last");
    const int bounds[] = {2, 3};
    array *fresh = new_array('s', 2, bounds);
    ASSERT_NE(fresh, nullptr);
    // The bounds are taken as element counts, 2 * 3 = 6; the same numbers in a DIM would give 3 *
    // 4 = 12.
    EXPECT_EQ(array_elements(fresh), 6u);
    // This array was never entered under a name, so the test has to release it.
    free_array(fresh);
}

} // namespace
