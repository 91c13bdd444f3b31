// Run-time compilation (COMPILE) and calls of subroutines named by a string
// (EXECUTE and EXECUTE$).
#include <cstring>

#include "core/command.h"
#include "core/diag.h"
#include "frontend/emit.h"
#include "frontend/lexer.h"
#include "frontend/library.h"
#include "frontend/parser.h"
#include "runtime/jumps.h"
#include "core/stack.h"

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

// EXECUTE(name$, args...) and EXECUTE$(name$, args...): PUSHFREE opened the
// list, the name is the first entry above that mark.
static void execute_command(command *cmd)
{
    stack_entry *mark = stackhead->down();
    while (mark && mark->kind != STK_FREE && mark->kind != STK_ROOT)
        mark = mark->down();
    stack_entry *first = mark && mark->kind == STK_FREE ? mark->up() : nullptr;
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

    push_sub_return(cmd);
    current = sub;
}

void register_compile_handlers()
{
    set_handler(COMPILE, compile_command);
    set_handler(EXECUTE, execute_command);
    set_handler(EXECUTE2, execute_command);
}

} // namespace kob
