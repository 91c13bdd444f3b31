// Placeholder formatting until the formatter is built.
#include "format.h"

#include <cstdio>

namespace kob {

char *format_number(double value, char *buffer, std::size_t size)
{
    std::snprintf(buffer, size, "%g", value);
    return buffer;
}

bool format_with(double value, const char *, const char *, char *buffer, std::size_t size)
{
    format_number(value, buffer, size);
    return true;
}

} // namespace kob
