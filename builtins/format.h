// Number formatting shared by str$ and PRINT.
#pragma once

#include <cstddef>

namespace kob {

// The default text of a number, as PRINT and str$(x) show it ("%g" style).
char *format_number(double value, char *buffer, std::size_t size);
// str$(x, format$): false (after reporting) when the format is invalid.
bool format_with(double value, const char *format, const char *separators, char *buffer,
                 std::size_t size);

} // namespace kob
