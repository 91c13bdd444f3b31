// Number formatting: the default number text, the two format languages of
// PRINT USING and str$, and the base conversions.
#include "builtins/format.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/diag.h"
#include "builtins/functions.h"
#include "core/stack.h"

namespace kob {

// The decimal text of a whole number, as "%ld" writes it; false when it does
// not fit the buffer.
static bool whole_text(long value, char *buffer, std::size_t size)
{
    char digits[24];
    int n = 0;
    unsigned long magnitude = value < 0 ? 0UL - static_cast<unsigned long>(value)
                                        : static_cast<unsigned long>(value);
    do {
        digits[n++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude);
    std::size_t length = static_cast<std::size_t>(n) + (value < 0 ? 1 : 0);
    if (length >= size)
        return false;
    char *p = buffer;
    if (value < 0)
        *p++ = '-';
    while (n)
        *p++ = digits[--n];
    *p = '\0';
    return true;
}

char *format_number(double value, char *buffer, std::size_t size)
{
    if (value == std::trunc(value) && value > -2147483648.0 && value < 2147483647.0) {
        if (!whole_text(static_cast<long>(value), buffer, size))
            std::snprintf(buffer, size, "%ld", static_cast<long>(value));
    } else {
        std::snprintf(buffer, size, "%g", value);
    }
    return buffer;
}

char *format_plain(double value, char *buffer, std::size_t size)
{
    // "%g" writes whole numbers below a million digit by digit (but -0 as "-0").
    if (value == std::trunc(value) && std::fabs(value) < 1e6 && !(value == 0 && std::signbit(value)) &&
        whole_text(static_cast<long>(value), buffer, size))
        return buffer;
    std::snprintf(buffer, size, "%g", value);
    return buffer;
}

// ---------------------------------------------------------------------------
// C-style formats: "%", flags from "+- #0" (each once), then width.precision,
// width., .precision or width alone, then one of "feEgG" and nothing else.

namespace {

struct c_format {
    char flags[6] = {};
    std::size_t nflags = 0;
    bool has_width = false, has_precision = false, has_point = false;
    unsigned long long width = 0, precision = 0; // saturated, never wrap
    char conversion = 0;
};

// Reads an unsigned decimal number; true when at least one digit was there.
bool read_number(const char *&p, unsigned long long &out)
{
    const char *start = p;
    out = 0;
    for (; *p >= '0' && *p <= '9'; p++)
        out = out > 100000000000ULL ? out : out * 10 + static_cast<unsigned>(*p - '0');
    return p != start;
}

bool parse_c_format(const char *format, c_format &f)
{
    const char *p = format;
    if (*p++ != '%')
        return false;
    for (; *p && std::strchr("+- #0", *p); p++) {
        if (std::memchr(f.flags, *p, f.nflags))
            return false;
        f.flags[f.nflags++] = *p;
    }
    f.has_width = read_number(p, f.width);
    if (*p == '.') {
        f.has_point = true;
        p++;
        f.has_precision = read_number(p, f.precision);
    }
    if (!f.has_width && !f.has_precision)
        return false; // "%f", "%.f", "%" and flags alone
    if (!*p || !std::strchr("feEgG", *p))
        return false;
    f.conversion = *p++;
    return *p == '\0';
}

format_status c_style(char *buffer, std::size_t size, double value, const c_format &f)
{
    std::size_t limit = size - 1;
    bool alternate = std::memchr(f.flags, '#', f.nflags) != nullptr;
    unsigned long long precision = f.precision;
    // A width guarantees that many characters; so does a precision for "f" and
    // "e", and for "g" with "#". Refusing those early keeps the C library from
    // working on huge conversions that could never fit.
    if (f.width > limit)
        return FORMAT_TOO_LONG;
    if (precision > limit) {
        if (f.conversion == 'g' || f.conversion == 'G') {
            if (alternate)
                return FORMAT_TOO_LONG;
            // Without "#" a "g" conversion drops trailing zeros and no double has
            // more than 767 significant digits, so this cut changes nothing.
            precision = 1100;
        } else {
            return FORMAT_TOO_LONG;
        }
    }
    char directive[64];
    std::size_t n = 0;
    directive[n++] = '%';
    std::memcpy(directive + n, f.flags, f.nflags);
    n += f.nflags;
    if (f.has_width)
        n += static_cast<std::size_t>(std::snprintf(directive + n, sizeof directive - n, "%llu", f.width));
    if (f.has_point) {
        directive[n++] = '.';
        if (f.has_precision)
            n += static_cast<std::size_t>(
                std::snprintf(directive + n, sizeof directive - n, "%llu", precision));
    }
    directive[n++] = f.conversion;
    directive[n] = '\0';
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    // The conversion has been checked above: one double, nothing else.
    int written = std::snprintf(buffer, size, directive, value);
#pragma GCC diagnostic pop
    if (written < 0 || static_cast<std::size_t>(written) > limit) {
        buffer[0] = '\0';
        return FORMAT_TOO_LONG;
    }
    return FORMAT_OK;
}

// ---------------------------------------------------------------------------
// Pictures: "#" digit positions, "," grouping marks, at most one "." and no ","
// after it. The result is exactly as long as the picture.

format_status picture(char *buffer, std::size_t size, double value, const char *format,
                      const char *separators)
{
    std::size_t length = std::strlen(format);
    const char *point = std::strchr(format, '.');
    std::size_t point_pos = point ? static_cast<std::size_t>(point - format) : length;
    int fraction_digits = 0;
    for (std::size_t i = 0; i < length; i++) {
        char c = format[i];
        if (c == '#') {
            if (i > point_pos)
                fraction_digits++;
        } else if (c == ',') {
            if (i > point_pos)
                return FORMAT_INVALID;
        } else if (c != '.' || i != point_pos) {
            return FORMAT_INVALID;
        }
    }
    if (length > size - 1)
        return FORMAT_TOO_LONG;

    bool minus = value < 0;
    if (minus)
        value = -value;
    double rounding = 0.5;
    for (int i = 0; i < fraction_digits; i++)
        rounding /= 10;
    if (value < rounding)
        minus = false; // rounds to zero: no sign
    value += rounding;
    double integer = std::floor(value);
    double fraction = value - integer;
    if (!(fraction >= 0 && fraction <= 1))
        fraction = 0;

    char *out = buffer;
    std::memset(out, ' ', length);
    out[length] = '\0';
    if (point)
        out[point_pos] = '.';

    // Integer part, from the point leftwards.
    std::size_t pos = point_pos;
    if (integer == 0 && pos > 0)
        out[--pos] = '0';
    while (pos > 0) {
        pos--;
        if (minus && integer == 0) {
            out[pos] = '-';
            minus = false;
        } else if (format[pos] == '#') {
            int digit = to_int(std::fmod(integer, 10.0));
            integer = std::floor(integer / 10);
            if (digit < 0 || digit > 9)
                digit = 0;
            out[pos] = digit == 0 && integer == 0 ? ' ' : static_cast<char>('0' + digit);
        } else {
            out[pos] = integer != 0 ? ',' : ' ';
        }
    }
    if (minus || integer != 0) {
        // Does not fit: the picture itself stands for the number.
        std::memcpy(out, format, length + 1);
        return FORMAT_OK;
    }

    for (std::size_t i = point_pos + 1; i < length; i++) {
        fraction *= 10;
        int digit = to_int(std::trunc(fraction));
        if (digit < 0 || digit > 9)
            digit = 0;
        fraction -= digit;
        out[i] = static_cast<char>('0' + digit);
    }

    if (separators && separators[0] && separators[1]) {
        for (std::size_t i = 0; i < length; i++) {
            if (out[i] == ',')
                out[i] = separators[0];
            else if (out[i] == '.')
                out[i] = separators[1];
        }
    }
    return FORMAT_OK;
}

} // namespace

format_status myformat(char *buffer, std::size_t size, double value, const char *format,
                       const char *separators)
{
    if (size == 0)
        return FORMAT_TOO_LONG;
    buffer[0] = '\0';
    format_status status;
    if (format[0] == '%') {
        c_format f;
        status = parse_c_format(format, f) ? c_style(buffer, size, value, f) : FORMAT_INVALID;
    } else {
        status = picture(buffer, size, value, format, separators);
    }
    if (status != FORMAT_OK)
        buffer[0] = '\0';
    return status;
}

bool format_with(double value, const char *format, const char *separators, char *buffer,
                 std::size_t size)
{
    switch (myformat(buffer, size, value, format, separators)) {
    case FORMAT_OK:
        return true;
    case FORMAT_INVALID:
        errorf(ERR, "'%s' is not a valid format", format);
        return false;
    case FORMAT_TOO_LONG:
        errorf(ERR, "format '%s' gives a text longer than %d characters", format,
               static_cast<int>(size > 0 ? size - 1 : 0));
        return false;
    }
    return false;
}

// ---------------------------------------------------------------------------
// Bases.

static const char digits[] = "0123456789abcdef";

char *dec2other(double value, int base)
{
    if (!std::isfinite(value)) {
        errorf(ERR, "Cannot convert %g to a base-%d number", value, base);
        return nullptr;
    }
    double c = std::floor(std::fabs(value));
    // At most 1024 digits (the largest double in base 2).
    std::size_t count = 1;
    for (double rest = c; rest >= base; rest = std::floor(rest / base))
        count++;
    bool negative = value < 0;
    std::size_t length = count + (negative ? 1 : 0);
    char *text = static_cast<char *>(my_malloc(length + 1));
    text[length] = '\0';
    for (std::size_t i = length; i > length - count; i--) {
        int digit = to_int(std::floor(c - base * std::floor(c / base) + 0.5));
        if (digit < 0 || digit >= base)
            digit = 0;
        text[i - 1] = digits[digit];
        c = std::floor(c / base);
    }
    if (negative)
        text[0] = '-';
    return text;
}

double other2dec(const char *text, int base)
{
    if (base != 2 && base != 16) {
        errorf(ERR, "Cannot convert base-%d numbers", base);
        return 0;
    }
    double value = 0;
    for (const char *p = text; *p; p++) {
        char c = *p;
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        const char *at = std::strchr(digits, c);
        if (!at || at - digits >= base) {
            errorf(ERR, "Not a base-%d number: '%s'", base, text);
            return 0;
        }
        value = value * base + static_cast<double>(at - digits);
    }
    return value;
}

// ---------------------------------------------------------------------------
// str$, hex$, bin$ and dec.

namespace {

char formatted[format_limit + 1];

void fn_str(command *)
{
    const char *text = format_plain(pop_number_arg(), formatted, sizeof formatted);
    push_text(text, std::strlen(text));
}

void str_with(const char *separators, const char *format, double value)
{
    // On an invalid format the buffer is "" after the report: the result then.
    format_with(value, format, separators, formatted, sizeof formatted);
    push_string(formatted);
}

void fn_str2(command *)
{
    const char *format = pop_string_arg();
    double value = pop_number_arg();
    str_with(nullptr, format, value);
}

void fn_str3(command *)
{
    const char *separators = pop_string_arg();
    const char *format = pop_string_arg();
    double value = pop_number_arg();
    str_with(separators, format, value);
}

template <int base> void to_base(command *)
{
    char *text = dec2other(pop_number_arg(), base);
    push_string_owned(text ? text : my_strdup(""));
}

void fn_dec(command *)
{
    const char *text = pop_string_arg();
    push_number(other2dec(text, 16));
}

void fn_dec2(command *)
{
    int base = to_int(pop_number_arg());
    const char *text = pop_string_arg();
    push_number(other2dec(text, base));
}

} // namespace

void register_format_functions()
{
    set_function(FN_STR, fn_str);
    set_function(FN_STR2, fn_str2);
    set_function(FN_STR3, fn_str3);
    set_function(FN_HEX, to_base<16>);
    set_function(FN_BIN, to_base<2>);
    set_function(FN_DEC, fn_dec);
    set_function(FN_DEC2, fn_dec2);
}

} // namespace kob
