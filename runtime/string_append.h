// `v$ = v$ + e` appending into the variable's own block. The fast loop finds
// the shape PUSHSTRSYM v$, commands that push exactly one string and can
// change no variable, CONCAT, POPSTRSYM v$; for it the PUSHSTRSYM pushes a
// mark instead of a copy of the text, and the CONCAT appends the right text to
// the variable's block, which grows by doubling, and steps past the POPSTRSYM.
// Anything but the common case turns the mark into the copy PUSHSTRSYM would
// have pushed and lets the plain commands go on.
//
// Where the commands after a PUSHSTRSYM or PUSHSTR only compute values until
// one that only reads its operands (a built-in function, a comparison, a
// CONCAT) or a PRINT takes its text, the fast loop pushes the text itself as
// a borrowed string (STK_BORROWED_STRING), which no slot ever frees. The
// same holds for the short results of chr$, str$, left$, right$, mid$ and of
// a concatenation.
#pragma once

#include <cstddef>

#include "core/command.h"
#include "core/stack.h"

namespace kob {

// The longest string a concatenation makes; longer ones would soon exhaust memory.
constexpr std::size_t max_string_length = 256u << 20;

// For a PUSHSTRSYM run by the fast loop: pushes the mark when `load` starts
// the shape, or its text without a copy when the text is only read (see
// below); returns the command to go on with, or null (nothing done).
command *push_variable(command *load);
// For a PUSHSTR run by the fast loop: its text without a copy when only read.
command *push_constant(command *load);
// For a CONCAT run by the fast loop: appends when the mark is its left
// operand and returns the command after the POPSTRSYM; a result of fewer
// than eight bytes that is only read stays in its slot (the command after
// the CONCAT); else null, with any mark turned into its copy, for the handler.
command *finish_append(command *concat);
// For a FUNCTION run by the fast loop: chr$, str$, left$, right$, mid$ whose
// result is only read give it without a block of its own (a shared text of
// one byte, or the bytes kept in the result's slot), or copy it into the
// variable it is assigned to; len() is measured here; returns the command to
// go on with, or null (nothing done).
command *call_text_function(command *call);
// For a cPUSHSTREAM run by the fast loop: a PRINT statement to a file of
// constants and variables only, written in one piece, or LINE INPUT from a
// plain file into a string variable, the line put into the variable's block
// where it fits; returns the command after its cPOPSTREAM, or null (nothing
// done). io fills in the two.
command *stream_statement_at_once(command *push_stream);
extern command *(*print_statement_at_once)(command *push_stream);
extern command *(*line_input_statement_at_once)(command *push_stream);
// A variable's block is kept for a new text of the same or a smaller size
// when it has room and is not much larger than usual (so that a large one is
// given back as before).
constexpr std::size_t largest_block_kept = 1024;
// Turns the mark at `e` into the copy of the variable's text.
void settle_append_mark(stack_entry *e);

} // namespace kob
