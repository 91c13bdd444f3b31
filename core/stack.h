// The value stack: operands, results, return addresses and, while parsing, the
// generated labels of open control structures.
#pragma once

#include <array>
#include <cstddef>

namespace kob {

enum stk_kind {
    STK_GOTO_MARK = 0,
    STK_STRING = 1,
    STK_STRING_ARRAY_REF = 2,
    STK_NUMBER = 3,
    STK_NUMBER_ARRAY_REF = 4,
    STK_LABEL_MARK = 5,
    STK_GOSUB_RETURN = 6,
    STK_SUB_RETURN = 7,
    STK_FREE = 8,
    STK_ROOT = 9,
    STK_ANY = 10,
    STK_STRING_OR_NUMBER = 11,
    STK_ARRAY_REF = 12,
    STK_SWITCH_MARK = 13,
    STK_SWITCH_STRING_HIT = 14,
    STK_SWITCH_NUMBER_HIT = 15,
    // Where `v$ = v$ + ...` will append in place (runtime/string_append.h):
    // stands for the variable's text, which it does not own; `pointer` is
    // the PUSHSTRSYM. Only the fast loop makes one, and only its CONCAT
    // takes it, so no trace or message ever shows it.
    STK_APPEND_MARK = 16,
    // A string whose text is a variable's or a constant's, read where it is:
    // the fast loop pushes one only for a consumer that just reads it before
    // anything could change that text (runtime/string_append.h). A pop
    // expecting a string takes it as one.
    STK_BORROWED_STRING = 17,
};

// The slots are one array, made once and never moved, so that an entry's
// neighbours are next to it; the part of it in use grows as slots are made.
struct stack_entry {
    int kind = STK_FREE;
    void *pointer = nullptr; // owned text, array name, label name or return command
    union {
        double value = 0;
        // A borrowed string of a few bytes may be kept here, `pointer`
        // pointing at it (see push_text); its reader takes it where it is.
        char short_text[sizeof(double)];
    };
    // The slot below (null for the bottom one) and the slot above (null for
    // the highest slot made so far).
    stack_entry *down();
    stack_entry *up();
};

// Below the bottom slot is one more, of kind STK_ROOT, that nothing ever
// changes: a walk down the array that checks kinds stops there at the latest.
extern stack_entry *stackroot;  // bottom slot, kind STK_ROOT
extern stack_entry *stackhead;  // first free slot, directly above the top entry
extern stack_entry *slots_made; // one past the highest slot made

inline stack_entry *stack_entry::down() { return this == stackroot ? nullptr : this - 1; }
inline stack_entry *stack_entry::up() { return this + 1 < slots_made ? this + 1 : nullptr; }

void init_stack();

// Slots made so far, of at most stack_limit; a program that makes the last
// one is stopped with an error.
constexpr long stack_limit = 500000;
extern long stack_slots;
// Whether `n` more slots could be made without reaching the limit.
inline bool stack_has_room(int n) { return stack_slots + n < stack_limit; }

stack_entry *push_slow();
stack_entry *pop_slow(int expected);

inline bool is_string(int kind) { return kind == STK_STRING || kind == STK_BORROWED_STRING; }

inline bool owns_text(int kind)
{
    return kind == STK_STRING || kind == STK_STRING_ARRAY_REF || kind == STK_NUMBER_ARRAY_REF ||
           kind == STK_LABEL_MARK || kind == STK_GOTO_MARK;
}

// push and pop run for nearly every command, so their common cases are inline:
// a slot that exists and holds no text, and an entry of the expected kind. All
// else (a new slot, a text to release, a mismatch and its message) is out of line.
inline stack_entry *push()
{
    stack_entry *top = stackhead;
    if (top + 1 < slots_made && !(top->pointer && owns_text(top->kind))) {
        stackhead = top + 1;
        return top;
    }
    return push_slow();
}

inline stack_entry *pop(int expected)
{
    stack_entry *e = stackhead - 1;
    // `expected` is a constant at nearly every call, so this test folds to one compare.
    if (stackhead != stackroot &&
        (e->kind == expected || expected == STK_ANY ||
         (expected == STK_STRING && e->kind == STK_BORROWED_STRING) ||
         (expected == STK_STRING_OR_NUMBER && (is_string(e->kind) || e->kind == STK_NUMBER)))) {
        stackhead = e;
        return e;
    }
    return pop_slow(expected);
}
void swap();
void duplicate();
char *stackdesc(int kind, char *buffer); // buffer of at least 50 characters
int count_args(bool skip_top);
void pushname(const char *text);

// Convenience pushes used by the handlers.
inline void push_number(double value)
{
    stack_entry *e = push();
    e->kind = STK_NUMBER;
    e->value = value;
}
void push_string(const char *text);      // pushes a copy
void push_string_owned(char *text);      // takes ownership of a my_malloc'd text
inline stack_entry *top_entry() { return stackhead->down(); }

// The texts of one byte (and the empty one for 0), shared by every result
// that is only read: such a text is pushed as a borrowed string.
extern const std::array<std::array<char, 2>, 256> one_byte_texts;
inline const char *one_byte_text(unsigned char c) { return one_byte_texts[c].data(); }

// Set by the fast loop around a built-in function whose result is only read
// before anything else is pushed there (runtime/string_append.h): a result
// of fewer than eight bytes then stays in its slot, borrowed, instead of
// in a block of its own.
extern bool short_result_in_slot;
// Pushes the `length` bytes at `start` as a string (a copy, or in the slot).
void push_text(const char *start, std::size_t length);

} // namespace kob
