// Number formatting shared by str$ and PRINT, and the base conversions of
// hex$, bin$ and dec.
#pragma once

#include <cstddef>

namespace kob {

// The text PRINT writes for a number without a format: a whole number strictly
// inside the 32-bit range as a plain integer (so -0 is "0"), anything else in the
// "%g" form. Always within `size` bytes; returns the buffer.
char *format_number(double value, char *buffer, std::size_t size);

// The text of str$(x): the "%g" form. Returns the buffer.
char *format_plain(double value, char *buffer, std::size_t size);

// The formatter behind PRINT USING and str$ with a format. A format starting with
// "%" is one C-style floating-point conversion, any other is a picture of "#", ","
// and "." (see myformat). `separators` may be null; its first two characters
// replace "," and "." in a picture's result.
enum format_status { FORMAT_OK, FORMAT_INVALID, FORMAT_TOO_LONG };

// Writes the formatted text into `buffer` (at most size-1 characters and the
// terminator) without reporting anything. FORMAT_INVALID: the format is not
// valid; FORMAT_TOO_LONG: the text would not fit. In both cases `buffer` holds "".
format_status myformat(char *buffer, std::size_t size, double value, const char *format,
                       const char *separators);

// myformat with the report: "'%s' is not a valid format", or the too-long error,
// at level error. Returns false (buffer "") after reporting; PRINT writes the
// buffer only when this returns true and reports nothing itself.
bool format_with(double value, const char *format, const char *separators, char *buffer,
                 std::size_t size);

// Longest text str$ with a format produces (the size of the message buffer that
// PRINT USING formats into, less its terminator and the leading blank).
constexpr std::size_t format_limit = 9998;

// hex$ / bin$: the digits of floor(|value|) in `base` (2 to 16), lower case, with
// "-" in front for a negative value. A fresh my_malloc'd text, or null (after
// reporting) for an infinite or NaN value.
char *dec2other(double value, int base);

// dec: the value of `text` read as digits of `base` (2 or 16), no sign, no
// prefix; "" is 0. Reports and gives 0 for another base or a foreign character.
double other2dec(const char *text, int base);

} // namespace kob
