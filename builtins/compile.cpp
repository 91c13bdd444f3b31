// Run-time compilation (COMPILE) and calls of subroutines named by a string
// (EXECUTE and EXECUTE$).
#include <cstring>
#include <vector>

#include "driver/command.h"
#include "driver/diag.h"
#include "frontend/emit.h"
#include "frontend/lexer.h"
#include "frontend/library.h"
#include "frontend/parser.h"
#include "runtime/stack.h"

namespace kob {

// COMPILE text$: the parsed code goes after everything compiled so far and is
// closed by an END, so that it is reached only through its labels and subs.
// The program stays in the running state meanwhile, so that messages of the
// parse name the COMPILE statement; the new commands get its line too, as the
// text has no lines of its own in the program file.
static void compile_command(command *cmd)
{
    auto *popped = static_cast<const char *>(pop(STK_STRING)->pointer);
    // The parse pushes its own marks onto the value stack, which would release
    // the popped text under the lexer's feet: parse a copy of it.
    char *text = my_strdup(popped ? popped : "");
    int saved_line = yylineno;
    yylineno = cmd->line;
    open_string(text);
    parse_program();
    yylineno = saved_line;
    add_command(END, nullptr);
    my_free(text);
}

// Moves the return entry below the argument mark and reverses the arguments,
// as a CALL does, so that the first argument is on top for the parameters.
// Only the contents of the slots move; texts keep their single owner.
static void reorder_for_call(stack_entry *mark)
{
    std::vector<stack_entry> contents;
    for (stack_entry *e = mark; e != stackhead; e = e->up)
        contents.push_back(*e);
    // contents: mark, first argument, ..., last argument, return entry.
    std::size_t n = contents.size();
    stack_entry *slot = mark;
    auto put = [&slot](const stack_entry &from) {
        slot->kind = from.kind;
        slot->pointer = from.pointer;
        slot->value = from.value;
        slot = slot->up;
    };
    put(contents[n - 1]);
    put(contents[0]);
    for (std::size_t i = n - 2; i >= 1; i--)
        put(contents[i]);
}

// EXECUTE(name$, args...) and EXECUTE$(name$, args...): PUSHFREE opened the
// list, the name is the first entry above that mark.
static void execute_command(command *cmd)
{
    stack_entry *mark = stackhead->down;
    while (mark && mark->kind != STK_FREE && mark->kind != STK_ROOT)
        mark = mark->down;
    stack_entry *first = mark && mark->kind == STK_FREE ? mark->up : nullptr;
    if (!first || first == stackhead || first->kind != STK_STRING) {
        error(ERR, "need a string as a function name");
        return;
    }
    auto *name = static_cast<char *>(first->pointer);
    if (!name)
        name = const_cast<char *>("");
    std::size_t len = std::strlen(name);
    bool string_name = len > 0 && name[len - 1] == '$';
    if (cmd->type == EXECUTE && string_name) {
        errorf(ERR, "expecting the name of a numeric function (not '%s')", name);
        return;
    }
    if (cmd->type == EXECUTE2 && !string_name) {
        errorf(ERR, "expecting the name of a string function (not '%s')", name);
        return;
    }

    // The prefix is the library of the statement: its short name and a dot.
    const char *lib = cmd->lib && cmd->lib->short_name ? cmd->lib->short_name : "main";
    std::size_t size = std::strlen(lib) + len + 2;
    auto *full = static_cast<char *>(my_malloc(size));
    bformat(full, size, "%s.%s", lib, name);

    // The name's entry becomes the mark of the subroutine's argument list.
    if (first->pointer)
        my_free(first->pointer);
    first->pointer = nullptr;
    first->kind = STK_FREE;

    command *sub = search_label(full, 1 | 2);
    if (!sub) {
        errorf(ERR, "subroutine '%s' not defined", full);
        my_free(full);
        return;
    }
    my_free(full);

    stack_entry *ret = push();
    ret->kind = STK_SUB_RETURN;
    ret->pointer = cmd;
    reorder_for_call(first);
    current = sub;
}

void register_compile_handlers()
{
    set_handler(COMPILE, compile_command);
    set_handler(EXECUTE, execute_command);
    set_handler(EXECUTE2, execute_command);
}

} // namespace kob
