// Slots are never freed while the program runs. A pop leaves the entry's text in
// place; the next push into that slot releases it, so a handler may pop both
// operands and still read them while it pushes the result.
#include "core/stack.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "core/command.h"
#include "core/diag.h"

namespace kob {

stack_entry *stackroot;
stack_entry *stackhead;
stack_entry *slots_made;

// Slots of the stack at most: about 12 MB. Beyond it a program is in a
// recursion or GOSUB without end; it is stopped with an error.
long stack_slots = 0;

// The command that makes the last slot is the last to run, and no command
// pushes more than a handful of entries; past this many more the run ends.
constexpr long slots_past_limit = 4096;
static stack_entry *slots_end;

void init_stack()
{
    // Only the slots made are touched: the system gives the rest of the
    // array's pages when they are first used. A stack made again (by the
    // tests) keeps the old one, which may still own texts.
    auto count = static_cast<std::size_t>(stack_limit + slots_past_limit + 2);
    auto *slots = static_cast<stack_entry *>(std::calloc(count, sizeof(stack_entry)));
    if (!slots) {
        char text[100];
        bformat(text, sizeof text, "Can't malloc %zu bytes of memory", count * sizeof(stack_entry));
        fatal(text);
    }
    slots->kind = STK_ROOT; // the guard
    stackroot = stackhead = slots + 1;
    *stackroot = stack_entry{};
    stackroot->kind = STK_ROOT;
    slots_made = stackroot + 1;
    slots_end = slots + count;
    push()->kind = STK_ROOT;
}

stack_entry *push_slow()
{
    if (stackhead + 1 == slots_made) {
        // Reported once, when the last slot is made; the run stops after this command.
        if (++stack_slots == stack_limit)
            errorf(ERR, "stack overflow: more than %ld values and return addresses "
                        "(a recursion or GOSUB without end?)", stack_limit);
        if (slots_made == slots_end)
            error(FATAL, "stack overflow");
        *slots_made++ = stack_entry{};
    } else if (stackhead->pointer && owns_text(stackhead->kind)) {
        my_free(stackhead->pointer);
        stackhead->pointer = nullptr;
    }
    return stackhead++;
}

char *stackdesc(int kind, char *buffer)
{
    const char *text = nullptr;
    switch (kind) {
    case STK_GOTO_MARK: text = "a goto"; break;
    case STK_STRING: text = "a string"; break;
    case STK_STRING_ARRAY_REF: text = "a reference to a string array"; break;
    case STK_NUMBER: text = "a number"; break;
    case STK_NUMBER_ARRAY_REF: text = "a reference to a numeric array"; break;
    case STK_LABEL_MARK: text = "a label"; break;
    case STK_GOSUB_RETURN: text = "a return address for gosub"; break;
    case STK_SUB_RETURN: text = "a return address for a subroutine"; break;
    case STK_FREE: text = "nothing"; break;
    case STK_ROOT: text = "the root of the stack"; break;
    case STK_ANY: text = "anything"; break;
    case STK_STRING_OR_NUMBER: text = "a string or a number"; break;
    case STK_ARRAY_REF: text = "reference to a string or an array"; break;
    case STK_SWITCH_STRING_HIT: text = "string for switch"; break;
    case STK_SWITCH_NUMBER_HIT: text = "number for switch"; break;
    }
    if (text)
        std::strcpy(buffer, text);
    else
        bformat(buffer, 50, "type %d", kind);
    return buffer;
}

stack_entry *pop_slow(int expected)
{
    if (stackhead == stackroot) {
        error(FATAL, "Popped too much.");
        return stackroot;
    }
    stack_entry *e = --stackhead;
    int kind = e->kind;
    if (kind == STK_BORROWED_STRING &&
        (expected == STK_STRING || expected == STK_STRING_OR_NUMBER || expected == STK_ANY))
        return e;
    if (kind == expected || expected == STK_ANY ||
        (expected == STK_STRING_OR_NUMBER && (kind == STK_STRING || kind == STK_NUMBER)) ||
        (expected == STK_ARRAY_REF && (kind == STK_STRING_ARRAY_REF || kind == STK_NUMBER_ARRAY_REF)))
        return e;

    char want[50], found[50];
    stackdesc(expected, want);
    stackdesc(kind, found);
    char text[200];
    bformat(text, sizeof text, "expected %s but found %s", want, found);
    if (expected == STK_NUMBER) {
        stack_entry *sub = push();
        sub->kind = STK_NUMBER;
        sub->value = 0;
        error(ERR, text);
        return sub;
    }
    if (expected == STK_STRING || expected == STK_STRING_OR_NUMBER) {
        stack_entry *sub = push();
        if (sub->pointer && owns_text(sub->kind))
            my_free(sub->pointer);
        sub->kind = STK_STRING;
        sub->pointer = my_strdup("");
        error(ERR, text);
        return sub;
    }
    error(FATAL, text);
    return e;
}

void swap()
{
    stack_entry *a = stackhead->down();
    stack_entry *b = a ? a->down() : nullptr;
    if (!a || !b) {
        error(ERR, "Nothing to swap on stack !");
        return;
    }
    // The entries change slots, each with what it owns.
    std::swap(*a, *b);
}

void duplicate()
{
    double v = stackhead->down()->value;
    push_number(v);
}

int count_args(bool skip_top)
{
    stack_entry *e = stackhead->down();
    if (skip_top && e)
        e = e->down();
    int count = 0;
    bool only_numbers = true;
    for (; e; e = e->down()) {
        if (e->kind == STK_FREE)
            return only_numbers ? count : -count;
        if (e->kind == STK_ROOT && !e->down())
            break;
        if (e->kind != STK_NUMBER)
            only_numbers = false;
        count++;
    }
    return -1;
}

void push_string(const char *text) { push_string_owned(my_strdup(text)); }

void push_string_owned(char *text)
{
    stack_entry *e = push();
    e->kind = STK_STRING;
    e->pointer = text;
}

void pushname(const char *text) { push_string(text); }

constexpr std::array<std::array<char, 2>, 256> one_byte_texts = [] {
    std::array<std::array<char, 2>, 256> texts{};
    for (int c = 0; c < 256; c++)
        texts[static_cast<std::size_t>(c)][0] = static_cast<char>(c);
    return texts;
}();

bool short_result_in_slot = false;

void push_text(const char *start, std::size_t length)
{
    if (!short_result_in_slot || length >= sizeof(double)) {
        push_string_owned(my_strndup(start, length));
        return;
    }
    // The bytes may be in the very slot the result takes (a short text
    // given to a function): they are gathered first.
    char bytes[sizeof(double)] = {};
    std::memcpy(bytes, start, length);
    stack_entry *e = push();
    e->kind = STK_BORROWED_STRING;
    if (length == 1) {
        e->pointer = const_cast<char *>(one_byte_text(static_cast<unsigned char>(bytes[0])));
        return;
    }
    std::memcpy(e->short_text, bytes, sizeof bytes);
    e->pointer = e->short_text;
}

static void pushdbl_command(command *cmd) { push_number(*static_cast<double *>(cmd->pointer)); }
static void pushstr_command(command *cmd) { push_string(static_cast<char *>(cmd->pointer)); }
static void pop_command(command *) { pop(STK_ANY); }
static void pushfree_command(command *) { push()->kind = STK_FREE; }
static void swap_command(command *) { swap(); }
static void duplicate_command(command *) { duplicate(); }

void register_stack_handlers()
{
    set_handler(PUSHDBL, pushdbl_command);
    set_handler(PUSHSTR, pushstr_command);
    set_handler(POP, pop_command);
    set_handler(PUSHFREE, pushfree_command);
    set_handler(SWAP, swap_command);
    set_handler(DUPLICATE, duplicate_command);
}

} // namespace kob
