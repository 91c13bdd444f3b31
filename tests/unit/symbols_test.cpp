// Symbol lookup, scopes, the variable commands and their caches.
#include "frontend/library.h"
#include "runtime/arrays.h"
#include "tests/unit/runtime_core_support.h"

using namespace kob;
using namespace kob::test;

namespace {

// Where a lookup lands, for every mode, with a global, a caller and a
// callee scope holding symbols of the same name.
TEST(Symbols, LookupModesAndSearchOrder)
{
    begin_program();
    symbol *global = get_sym("main.x", SYM_NUMBER, CREATE_GLOBAL);
    global->value = 1;
    get_sym("main.g", SYM_NUMBER, CREATE_GLOBAL)->value = 7;
    pushsymlist(); // caller
    symbol *caller = get_sym("main.x", SYM_NUMBER, CREATE_LOCAL);
    caller->value = 2;
    get_sym("main.c", SYM_NUMBER, CREATE_LOCAL)->value = 3;
    pushsymlist(); // callee, empty

    // LOOKUP tries the innermost list and then the global one, skipping those between, so it
    // yields the global x with 1 and not the caller's with 2. LOOKUP_CALLER starts one list
    // further out, and LOOKUP_HERE stays in the innermost.
    EXPECT_EQ(get_sym("main.x", SYM_NUMBER, LOOKUP), global) << "never the caller's list";
    EXPECT_EQ(get_sym("main.x", SYM_NUMBER, LOOKUP_CALLER), caller);
    EXPECT_NE(get_sym("main.c", SYM_NUMBER, LOOKUP_CALLER), nullptr);
    EXPECT_EQ(get_sym("main.c", SYM_NUMBER, LOOKUP), nullptr);
    EXPECT_EQ(get_sym("main.g", SYM_NUMBER, LOOKUP_CALLER)->value, 7) << "then the global list";
    EXPECT_EQ(get_sym("main.x", SYM_NUMBER, LOOKUP_HERE), nullptr);
    EXPECT_EQ(get_sym("main.nothing", SYM_NUMBER, LOOKUP), nullptr);
    EXPECT_EQ(get_sym(nullptr, SYM_NUMBER, CREATE_GLOBAL), nullptr);

    // The type is part of the identity.
    EXPECT_EQ(get_sym("main.x", SYM_ARRAY, LOOKUP), nullptr);

    // CREATE_GLOBAL finds the global one, CREATE_LOCAL makes a local one.
    EXPECT_EQ(get_sym("main.x", SYM_NUMBER, CREATE_GLOBAL), global);
    // The callee's list has no x yet, so this adds a new symbol although a global of that name
    // exists. From here on it hides the global.
    symbol *local = get_sym("main.x", SYM_NUMBER, CREATE_LOCAL);
    EXPECT_NE(local, global);
    EXPECT_EQ(get_sym("main.x", SYM_NUMBER, LOOKUP), local) << "the innermost list first";
    EXPECT_EQ(get_sym("main.x", SYM_NUMBER, LOOKUP_HERE), local);

    symbol *fresh = get_sym("main.new", SYM_NUMBER, CREATE_GLOBAL);
    // New symbols go to the end of their list, which is why last identifies the one just created.
    EXPECT_EQ(symroot->last, fresh) << "created in the global list";
    EXPECT_EQ(fresh->value, 0);
    EXPECT_EQ(get_sym("main.new2", SYM_STRING, CREATE_LOCAL), symhead->last);

    // Drops the callee's list with its x and new2, so local must not be used after this.
    popsymlist();
    EXPECT_EQ(get_sym("main.x", SYM_NUMBER, LOOKUP), caller) << "the caller is innermost again";
    popsymlist();
    EXPECT_EQ(get_sym("main.x", SYM_NUMBER, LOOKUP), global);
    EXPECT_EQ(symhead, symroot);
    popsymlist(); // the global list is never popped
    EXPECT_EQ(symhead, symroot);
}

TEST(Symbols, LinksYieldTheirTarget)
{
    begin_program();
    // The value lives in the global list under the longer name, while the scope gets just an
    // alias. A lookup of the alias returns the storage symbol itself, so callers need not follow
    // the link.
    symbol *storage = get_sym("main.s@main.f", SYM_NUMBER, CREATE_GLOBAL);
    pushsymlist();
    symbol *alias = get_sym("main.s", SYM_NUMBER, CREATE_LOCAL);
    link_symbols(alias, storage);
    EXPECT_EQ(get_sym("main.s", SYM_NUMBER, LOOKUP), storage);
    popsymlist(); // releases only the alias
    EXPECT_EQ(get_sym("main.s@main.f", SYM_NUMBER, LOOKUP), storage);
}

TEST(Symbols, DebugReports)
{
    begin_program();
    // Raised before the first symbol is created, because the creation messages are checked too,
    // and set back to WARNING once the scope is gone so that later tests stay quiet.
    infolevel = DEBUG;
    testing::internal::CaptureStderr();
    get_sym("main.a", SYM_NUMBER, CREATE_GLOBAL);
    symbol *arr = get_sym("main.b", SYM_ARRAY, CREATE_GLOBAL);
    get_sym("main.b", SYM_ARRAY, LOOKUP);
    pushsymlist();
    get_sym("main.t$", SYM_STRING, CREATE_LOCAL)->pointer = my_strdup("x");
    symbol *alias = get_sym("main.l", SYM_ARRAY, CREATE_LOCAL);
    link_symbols(alias, arr);
    // The alias is second in the local list, after main.t$, hence 2 symbols in 1 stack. Following
    // the link to main.b adds nothing to the count.
    get_sym("main.l", SYM_ARRAY, LOOKUP);
    get_sym("main.n", SYM_NUMBER, CREATE_LOCAL);
    symbol *local_array = get_sym("main.la$", SYM_ARRAY, CREATE_LOCAL);
    const int bounds[] = {3};
    local_array->pointer = new_array('s', 1, bounds);
    popsymlist();
    infolevel = WARNING;
    std::string err = testing::internal::GetCapturedStderr();
    const char *expected[] = {
        "---Debug: created global symbol main.a\n",
        "---Debug: created global symbol main.b()\n",
        "---Debug: found symbol 'main.b()' after searching 2 symbol(s) in 1 stack(s)\n",
        "---Debug: created local symbol main.t$\n",
        "---Debug: linking symbol 'main.l' to 'main.b'\n",
        "---Debug: found symbol 'main.l()', linked to main.b after searching 2 symbol(s) in 1 "
        "stack(s)\n",
        "---Debug: removing string symbol 'main.t$'\n",
        "---Debug: removing linked symbol 'main.l'\n",
        "---Debug: removing numeric symbol 'main.n'\n",
        "---Debug: removing array symbol 'main.la$()'\n",
        "---Debug: removed symbol list with 4 symbols\n",
    };
    // Each line is searched for separately, so neither the order of the messages nor additional
    // ones are checked here.
    for (const char *line : expected)
        EXPECT_TRUE(contains(err, line)) << line << "in:\n" << err;
}

// The count adds up over the lists: a and b are passed in the local one and g is the first in the
// global one, giving 3 symbols in 2 stacks.
TEST(Symbols, FoundInTheGlobalListCountsBothLists)
{
    begin_program();
    get_sym("main.g", SYM_NUMBER, CREATE_GLOBAL);
    pushsymlist();
    get_sym("main.a", SYM_NUMBER, CREATE_LOCAL);
    get_sym("main.b", SYM_NUMBER, CREATE_LOCAL);
    // Switched on after the symbols exist, so that the lookup's message is the whole captured text
    // and can be compared exactly.
    infolevel = DEBUG;
    testing::internal::CaptureStderr();
    get_sym("main.g", SYM_NUMBER, LOOKUP);
    infolevel = WARNING;
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "---Debug: found symbol 'main.g' after searching 3 symbol(s) in 2 stack(s)\n");
    popsymlist();
}

// The program leaves four entries, from the top: "again", 42, "" and 0. The two POPSTRSYM consume
// their strings, and the second replaces "hello". The unset variables read as 0 and "".
TEST(Symbols, VariableCommandsReadAndWrite)
{
    begin_program();
    create_named(PUSHDBLSYM, "main.unset");
    create_named(PUSHSTRSYM, "main.unset$");
    create_pushdbl(42);
    create_named(POPDBLSYM, "main.x");
    create_pushstr("hello");
    create_named(POPSTRSYM, "main.s$");
    create_pushstr("again");
    create_named(POPSTRSYM, "main.s$");
    create_named(PUSHDBLSYM, "main.x");
    create_named(PUSHSTRSYM, "main.s$");
    run_program();
    // Asserted rather than expected, because the checks below walk down four entries and would
    // follow missing ones.
    ASSERT_EQ(stack_depth(), 4);
    EXPECT_EQ(top_text(), "again");
    EXPECT_EQ(top_entry()->down()->value, 42);
    EXPECT_EQ(static_cast<const char *>(top_entry()->down()->down()->pointer), std::string(""));
    EXPECT_EQ(top_entry()->down()->down()->down()->value, 0);
    EXPECT_EQ(number_variable("main.x"), 42);
    EXPECT_EQ(string_variable("main.s$"), "again");
    // Reading an unknown variable creates it in the global list.
    EXPECT_NE(get_sym("main.unset", SYM_NUMBER, LOOKUP_HERE), nullptr);
    EXPECT_NE(get_sym("main.unset$", SYM_STRING, LOOKUP_HERE), nullptr);
    // The pushed copy is not the variable's text.
    EXPECT_NE(top_entry()->pointer, get_sym("main.s$", SYM_STRING, LOOKUP)->pointer);
}

// PUSHSTRPTR pushes the variable's pointer instead of a copy, so the addresses are equal, unlike
// with PUSHSTRSYM. An unknown variable is created first and hands out its own empty text.
TEST(Symbols, PushStrPtrHandsOutTheVariablesOwnText)
{
    begin_program();
    create_pushstr("abc");
    create_named(POPSTRSYM, "main.v$");
    create_named(PUSHSTRPTR, "main.v$");
    create_named(PUSHSTRPTR, "main.empty$");
    run_program();
    ASSERT_EQ(stack_depth(), 2);
    stack_entry *v = top_entry()->down();
    EXPECT_EQ(v->pointer, get_sym("main.v$", SYM_STRING, LOOKUP)->pointer);
    EXPECT_EQ(top_text(), "");
    EXPECT_EQ(top_entry()->pointer, get_sym("main.empty$", SYM_STRING, LOOKUP)->pointer);
    // The consumers take the text over by clearing the entries.
    v->pointer = nullptr;
    top_entry()->pointer = nullptr;
}

// Commands cache their variable; CLEARREFS forgets the caches of its chain.
TEST(Symbols, CachesFollowTheScopeAfterClearrefs)
{
    begin_program();
    get_sym("main.x", SYM_NUMBER, CREATE_GLOBAL)->value = 1;
    // A body: entry CLEARREFS (after PUSHSYMLIST), a read, and a CLEARREFS
    // that carries the head of the chain, as at END SUB.
    create_command(PUSHSYMLIST);
    command *entry = create_named(CLEARREFS, "");
    // Opens the chain by hand: variable commands and CLEARREFS created from now on are linked
    // behind lastref, until it is set to null below.
    firstref = lastref = entry;
    command *read = create_named(PUSHDBLSYM, "main.x");
    command *exit_refs = create_named(CLEARREFS, "");
    exit_refs->pointer = entry;
    lastref = nullptr;
    run_program();
    EXPECT_EQ(top_number(), 1);
    EXPECT_EQ(read->symcache, nullptr) << "cleared by the second CLEARREFS";

    // Either CLEARREFS of the body clears the whole chain: the entry one is
    // its head, the others carry the head.
    int dummy = 0;
    // The cache just has to be non-null here. The address is not that of a symbol, so the program
    // must not run again while it is set.
    set_symcache(read, &dummy);
    clearrefs(exit_refs);
    EXPECT_EQ(read->symcache, nullptr);
    set_symcache(read, &dummy);
    set_symcache(exit_refs, &dummy);
    entry->pointer = exit_refs; // a stale head does not mislead the entry
    clearrefs(entry);
    EXPECT_EQ(read->symcache, nullptr);
    EXPECT_EQ(exit_refs->symcache, nullptr);
    popsymlist(); // the PUSHSYMLIST of the run
}

// The entry CLEARREFS runs before the three reads have cached anything and reports 0. The closing
// one finds the head through its pointer and clears main.a, main.b and main.c$, so it reports 3.
TEST(Symbols, ClearrefsReportsItsCount)
{
    begin_program(DEBUG);
    command *head = create_named(CLEARREFS, "");
    firstref = lastref = head;
    create_named(PUSHDBLSYM, "main.a");
    create_named(PUSHDBLSYM, "main.b");
    create_named(PUSHSTRSYM, "main.c$");
    command *last = create_named(CLEARREFS, "");
    last->pointer = head;
    lastref = nullptr;
    std::string err = run_program();
    EXPECT_TRUE(contains(err, "---Debug: removed references from 0 symbols\n")) << err;
    EXPECT_TRUE(contains(err, "---Debug: removed references from 3 symbols\n")) << err;
}

// The check for a duplicate looks at the innermost list alone. The second declaration succeeds
// because it has a list of its own; after POPSYMLIST the first list is innermost again, still
// holds x, and the third declaration stops the program.
TEST(Symbols, LocalTwiceInOneInvocation)
{
    begin_program();
    get_sym("main.x", SYM_NUMBER, CREATE_GLOBAL)->value = 5;
    create_command(PUSHSYMLIST);
    create_makelocal("main.x", SYM_NUMBER);
    create_pushdbl(9);
    create_named(POPDBLSYM, "main.x");
    create_command(PUSHSYMLIST); // a recursive invocation: its own list
    create_makelocal("main.x", SYM_NUMBER);
    create_command(POPSYMLIST);
    create_makelocal("main.x", SYM_NUMBER);
    create_pushdbl(1); // not reached
    std::string err = run_program();
    EXPECT_EQ(err, std::string("---Error: local variable '") + strip("main.x") +
                       "' already defined within this subroutine\n"
                       "---Error: Program stopped due to an error\n");
    // Zero shows that the push after the failing declaration did not run; the 9 was already
    // consumed by POPDBLSYM.
    EXPECT_EQ(stack_depth(), 0);
    EXPECT_EQ(get_sym("main.x", SYM_NUMBER, LOOKUP)->value, 9);
    // The error came before a matching POPSYMLIST, so the first invocation's list is still there
    // and has to be removed here.
    popsymlist();
    EXPECT_EQ(get_sym("main.x", SYM_NUMBER, LOOKUP)->value, 5) << "the global is untouched";
}

TEST(Symbols, StaticKeepsItsValueAcrossInvocations)
{
    begin_program();
    // Two invocations of a sub with STATIC n, each adding 1; a second sub
    // with a static of the same name keeps its own value.
    for (int call = 0; call < 2; call++) {
        create_command(PUSHSYMLIST);
        create_makestatic("main.n@main.f", SYM_NUMBER);
        create_named(PUSHDBLSYM, "main.n");
        create_pushdbl(1);
        create_dblbin('+');
        create_named(POPDBLSYM, "main.n");
        create_command(POPSYMLIST);
    }
    create_command(PUSHSYMLIST);
    create_makestatic("main.n@main.g", SYM_NUMBER);
    create_pushdbl(100);
    create_named(POPDBLSYM, "main.n");
    create_command(POPSYMLIST);
    std::string err = run_program();
    EXPECT_EQ(err, "");
    EXPECT_EQ(number_variable("main.n@main.f"), 2);
    EXPECT_EQ(number_variable("main.n@main.g"), 100);
    EXPECT_EQ(get_sym("main.n", SYM_NUMBER, LOOKUP), nullptr) << "no global n appeared";
}

TEST(Symbols, StaticOfANameAlreadyLocal)
{
    begin_program();
    create_command(PUSHSYMLIST);
    create_makelocal("main.n", SYM_NUMBER);
    // The clash is over main.n, the name the alias would take in this list, and not over the full
    // name, which is new.
    create_makestatic("main.n@main.f", SYM_NUMBER);
    std::string err = run_program();
    EXPECT_EQ(err, std::string("---Error: static variable '") + strip("main.n") +
                       "' already defined within this subroutine\n"
                       "---Error: Program stopped due to an error\n");
    // The program stopped with its list still pushed.
    popsymlist();
}

// PUSHFREE lies beneath the arguments and is not counted itself: with three strings above it the
// result is 3, and with none it is 0. PUSHSYMLIST has to come before NUMPARAM, since the variable
// is created in the innermost list and must vanish with it.
TEST(Symbols, NumparamCountsTheSuppliedArguments)
{
    const int counts[] = {0, 1, 3};
    for (int n : counts) {
        begin_program();
        create_command(PUSHFREE);
        for (int i = 0; i < n; i++)
            create_pushstr("arg"); // kinds do not matter for the count
        create_command(PUSHSYMLIST);
        create_named(NUMPARAM, "main.numparams");
        run_program();
        symbol *np = get_sym("main.numparams", SYM_NUMBER, LOOKUP_HERE);
        // Has to end the test on null, since the next line reads the value through np.
        ASSERT_NE(np, nullptr);
        EXPECT_EQ(np->value, n);
        EXPECT_NE(symhead, symroot) << "numparams is local";
        popsymlist();
        EXPECT_EQ(get_sym("main.numparams", SYM_NUMBER, LOOKUP), nullptr);
    }
}

// The dump prints one line per list, the innermost first and the global one last, with symbols in
// order of creation. Arrays appear without the "()" that the debug messages add.
TEST(Symbols, DumpListsEveryScope)
{
    begin_program();
    get_sym("main.g", SYM_NUMBER, CREATE_GLOBAL);
    get_sym("main.a", SYM_ARRAY, CREATE_GLOBAL);
    pushsymlist();
    get_sym("main.s$", SYM_STRING, CREATE_LOCAL);
    get_sym("main.f", SYM_FREE, CREATE_LOCAL);
    // Started after the symbols are made, so the captured text is the dump alone and can be
    // compared as a whole.
    testing::internal::CaptureStderr();
    dump_sym();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "---Dump: head of symbol stack\n"
                   "---Dump:  STRING:main.s$ FREE:main.f\n"
                   "---Dump:  NUMBER:main.g ARRAY:main.a\n"
                   "---Dump: root of symbol stack\n");
    popsymlist();
}

} // namespace
