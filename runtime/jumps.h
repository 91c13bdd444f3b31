// Jumps, subroutine calls and the stack bookkeeping that loops and SWITCH
// statements share with them.
#pragma once

#include "core/command.h"

namespace kob {

struct stack_entry;

// Jumps and places, created by the grammar and resolved on first execution.
command *create_goto(const char *name);
command *create_gosub(const char *name);
command *create_call(const char *name);
command *create_label(const char *name, unsigned type);
command *search_label(const char *name, int flags);
void append_label(command *cmd);  // puts a place on the label list (the EXPORT link)
void forget_labels(); // for the tests, which build one program after another

// Pushes a subroutine return entry holding `caller`, moves it below the nearest
// argument-list mark and reverses the arguments, so that the first argument is
// on top. CALL uses it, and so does every command that calls a subroutine by
// name (EXECUTE).
void push_sub_return(command *caller);

// Removes every entry from `lowest` up to the top, except the `keep` topmost
// ones, which move down to start at `lowest`'s slot. The removed entries become
// free slots above the head and release their texts when the slots are reused.
void drop_entries(stack_entry *lowest, int keep);

// Removes the entries of the innermost SWITCH statement: its mark and
// everything above it. Returns false when there is no mark on the stack.
bool drop_switch_entries();

// The two deltas of a BREAK_MARK command (see create_break_mark).
inline int case_delta(const command *mark) { return (mark->tag & 15) - 2; }
inline int block_delta(const command *mark) { return ((mark->tag >> 4) & 15) - 2; }

} // namespace kob
