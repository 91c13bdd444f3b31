// The FUNCTION command: one implementation per function code. Each pops its
// arguments (last first) and pushes one result.
#pragma once

#include "function_codes.h"

namespace kob {

struct command;
using function_impl = void (*)(command *cmd);

// Installs the implementation of a code; modules outside builtins/ register
// theirs (tell, peek(#n), inkey$, the GUI queries) from their own handler setup.
void set_function(int code, function_impl fn);

// Argument helpers for implementations. Each pops one argument (as a string or
// a number); the text stays valid until the next push, so compute the result
// before pushing it. A wrong kind is reported and gives 0 or "".
double pop_number_arg();
const char *pop_string_arg();

// The substring of `text` from byte `from` to byte `to` (counted from 0, both
// included), clamped to the text; "" when to < from, to < 0 or from is beyond
// the last byte. A fresh my_malloc'd text. left$, right$ and mid$ use it.
char *fromto(const char *text, long long from, long long to);

// The groups of implementations, installed by register_builtin_handlers().
void register_math_functions();   // builtins/math.cpp
void register_text_functions();   // builtins/text.cpp
void register_format_functions(); // builtins/format.cpp (str$, hex$, bin$, dec)

} // namespace kob
