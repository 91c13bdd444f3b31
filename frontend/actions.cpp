// The grammar's longer actions: loops, SWITCH, subroutines and RETURN.
#include <cstring>
#include <string>

#include "frontend/grammar_support.h"

namespace kob {

// A small ring of buffers, so that an action may hold a few names at once.
static char *ring_copy(const char *text)
{
    // A returned pointer stays good until its slot comes round again: after slot 7, next becomes
    // (7 + 1) % 8 = 0, so the ninth call overwrites the first name.
    static std::string ring[8];
    static int next = 0;
    std::string &slot = ring[next];
    next = (next + 1) % 8;
    slot = text;
    return slot.data();
}

const char *name(const char *token) { return ring_copy(dotify(token, false)); }

char *place(const char *token)
{
    // Inside a function the name goes through dotify twice, and the copy keeps the first result
    // apart from the second call's work.
    std::string plain = dotify(token, false);
    if (!function_type)
        return ring_copy(plain.c_str());
    return ring_copy(dotify(plain.c_str(), true));
}

void end_of_separator(int lines)
{
    // Zero or more is a count of lines passed; a negative value marks the end of a library
    // instead.
    if (lines >= 0)
        yylineno += lines;
    else
        switchlib();
}

void string_constant(const char *text)
{
    if (!text) {
        error(ERR, "String not terminated");
        // Carrying on with an empty string still emits one push for the code that follows.
        text = "";
    }
    create_pushstr(text);
}

void return_statement(int value_kind)
{
    if (!function_type) {
        // Outside a function a value is refused and nothing is emitted; a plain RETURN cleans up
        // any open switch first.
        if (value_kind) {
            error(ERR, "can not return value");
            return;
        }
        if (current_switch_id())
            create_clean_switch_mark(0, 1);
        create_command(RETURN);
        return;
    }
    if (current_switch_id())
        create_clean_switch_mark(value_kind ? 1 : 0, 1);
    // The same order as in sub_end: references, symbol list, return value, then the jump back.
    create_command(CLEARREFS)->pointer = firstref;
    create_command(POPSYMLIST);
    create_retval(value_kind, function_type);
    create_command(RET_FROM_FUN);
}

/* FOR: the variable's qualified name waits on the value stack until NEXT. */
static std::string for_variable;

void for_start(const char *variable)
{
    open_construct(MISSING_NEXT);
    pushname(dotify(variable, false));
    create_command(RESETSKIPONCE);
    pushgoto();
    create_command(CONTINUE_HERE);
    // Raised here and lowered again in for_end, so the two must stay paired.
    create_break_mark(1, 0);
}

// After the limits: the first pass skips the increment, every later one adds the step.
void for_test()
{
    // The variable sits below the goto mark on the stack.
    const char *var = static_cast<char *>(stackhead->down()->down()->pointer);
    // Copied because the name is needed four times while pushlabel and poplabel change the stack
    // it came from.
    std::string v = var ? var : "";
    create_command(SKIPONCE);
    pushlabel();
    create_command(STARTFOR);
    create_named(POPDBLSYM, v.c_str());
    poplabel();
    create_named(PUSHDBLSYM, v.c_str());
    create_command(FORINCREMENT);
    create_named(POPDBLSYM, v.c_str());
    create_named(PUSHDBLSYM, v.c_str());
    create_command(FORCHECK);
    create_command(DECIDE);
    pushlabel();
}

void for_next(const char *variable)
{
    // The label from for_test lies above the goto mark from for_start; swapping them emits the
    // jump back before the label that ends the loop.
    swap();
    popgoto();
    poplabel();
    close_construct(MISSING_NEXT);
    stack_entry *e = pop(STK_STRING);
    const char *opened = e->pointer ? static_cast<char *>(e->pointer) : "";
    // A NEXT without a variable passes null and matches whichever loop is open.
    if (variable && std::strcmp(opened, dotify(variable, false)) != 0)
        error(ERR, "'for' and 'next' do not match");
}

void for_end()
{
    create_break_mark(-1, 0);
    create_command(BREAK_HERE);
}

void loop_start(int missing_kind)
{
    create_command(CONTINUE_HERE);
    create_break_mark(1, 0);
    open_construct(missing_kind);
    pushgoto();
}

void loop_end()
{
    create_break_mark(-1, 0);
    create_command(BREAK_HERE);
}

void switch_start()
{
    push_switch_id();
    create_command(PUSH_SWITCH_MARK);
    create_break_mark(1, 0);
    create_command(CONTINUE_CORRECTION);
}

void switch_end()
{
    create_break_mark(0, -1);
    create_command(BREAK_HERE);
    create_break_mark(-1, 0);
    create_command(BREAK_HERE);
    // Must come before pop_switch_id, while this switch is still the current one.
    create_clean_switch_mark(0, 0);
    pop_switch_id();
}

void sub_start()
{
    open_construct(MISSING_ENDSUB);
    // sub_end places this label after the body, so normal flow passes around the subroutine.
    pushlabel();
    report_missing(WARNING, "do not define a function in a loop or an if-statement");
    if (function_type)
        error(ERR, "nested functions not allowed");
}

void sub_name(const char *token)
{
    my_free(current_function);
    current_function = my_strdup(dotify(token, false));
    if (exported)
        create_sublink(current_function);
    create_label(current_function, USER_FUNCTION);
    create_command(PUSHSYMLIST);
    // The body's reference chain starts at this CLEARREFS.
    command *clear = add_command(CLEARREFS, "");
    // Pointing at itself makes a chain of one, with firstref and lastref on the same command.
    clear->pointer = clear;
    firstref = lastref = clear;
    create_named(NUMPARAM, dotify("numparams", false));
}

void sub_end()
{
    close_construct(MISSING_ENDSUB);
    create_command(CLEARREFS)->pointer = firstref;
    create_command(POPSYMLIST);
    create_retval(0, function_type);
    // Cleared only after create_retval has used it; from here RETURN and place act as outside a
    // function.
    function_type = 0;
    create_command(RET_FROM_FUN);
    lastref = nullptr;
    create_endfunction();
    poplabel();
}

void open_for(const char *mode)
{
    // Exchanges the two values already on the stack before the mode goes on top.
    create_command(SWAP);
    create_pushstr(mode);
    create_myopen(3);
    create_command(CHECKOPEN);
}

int pending_colour = 0;

void colour_command() { create_colour(pending_colour); }

} // namespace kob
