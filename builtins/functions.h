// The built-in functions: their registration and the helpers they share.
#pragma once

#include "core/functions.h"

namespace kob {

// The substring of `text` from byte `from` to byte `to` (counted from 0, both
// included), clamped to the text; "" when to < from, to < 0 or from is beyond
// the last byte. A fresh my_malloc'd text. left$, right$ and mid$ use it.
char *fromto(const char *text, long long from, long long to);

// The groups of implementations, installed by register_builtin_handlers().
void register_math_functions();   // builtins/math.cpp
void register_text_functions();   // builtins/text.cpp
void register_format_functions(); // builtins/format.cpp (str$, hex$, bin$, dec)

} // namespace kob
