// The string functions: substrings, searching, case and trimming, the
// conversions between bytes, numbers and text, and the clock texts.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "core/diag.h"
#include "builtins/functions.h"
#include "core/stack.h"

namespace kob {

// Where the substring from byte `from` to byte `to` lies in a text of
// `length` bytes: its start and its length (0 for an empty one).
static std::size_t clamp_range(long long length, long long &from, long long to)
{
    if (to < from || to < 0 || from > length - 1)
        return from = 0;
    if (from < 0)
        from = 0;
    if (to > length - 1)
        to = length - 1;
    if (to < from)
        return from = 0;
    return static_cast<std::size_t>(to - from + 1);
}

char *fromto(const char *text, long long from, long long to)
{
    std::size_t n = clamp_range(static_cast<long long>(std::strlen(text)), from, to);
    return my_strndup(text + from, n);
}

// The same substring pushed (push_text: a short one may stay in its slot).
static void push_fromto(const char *text, long long from, long long to)
{
    std::size_t n = clamp_range(static_cast<long long>(std::strlen(text)), from, to);
    push_text(text + from, n);
}

namespace {

std::time_t program_start;

// Counts and positions are truncated to integers first; the arithmetic on them
// is done in a wider type so that extreme values cannot overflow.
long long int_arg(double value) { return to_int(value); }

void fn_left(command *)
{
    long long n = int_arg(pop_number_arg());
    const char *s = pop_string_arg();
    push_fromto(s, 0, n - 1);
}

void fn_right(command *)
{
    long long n = int_arg(pop_number_arg());
    const char *s = pop_string_arg();
    long long length = static_cast<long long>(std::strlen(s));
    push_fromto(s, length - n, length - 1);
}

void fn_mid(command *)
{
    long long p = int_arg(pop_number_arg());
    const char *s = pop_string_arg();
    push_fromto(s, p - 1, static_cast<long long>(std::strlen(s)));
}

void fn_mid3(command *)
{
    long long n = int_arg(pop_number_arg());
    long long p = int_arg(pop_number_arg());
    const char *s = pop_string_arg();
    push_fromto(s, p - 1, p + n - 2);
}

void fn_instr(command *)
{
    const char *t = pop_string_arg();
    const char *s = pop_string_arg();
    const char *found = *t ? std::strstr(s, t) : nullptr;
    push_number(found ? static_cast<double>(found - s + 1) : 0);
}

void fn_instr3(command *)
{
    long long p = int_arg(pop_number_arg());
    const char *t = pop_string_arg();
    const char *s = pop_string_arg();
    long long length = static_cast<long long>(std::strlen(s));
    double result = 0;
    if (p <= length) {
        if (p < 1)
            p = 1;
        const char *found = std::strstr(s + p - 1, t);
        if (found)
            result = static_cast<double>(found - s + 1);
    }
    push_number(result);
}

// The last position at or before `last` (from 1) where t starts in s; 0 if none.
double search_back(const char *s, const char *t, long long last)
{
    std::size_t tlen = std::strlen(t);
    for (long long i = last; i >= 1; i--)
        if (std::strncmp(s + i - 1, t, tlen) == 0)
            return static_cast<double>(i);
    return 0;
}

void fn_rinstr(command *)
{
    const char *t = pop_string_arg();
    const char *s = pop_string_arg();
    push_number(search_back(s, t, static_cast<long long>(std::strlen(s))));
}

void fn_rinstr3(command *)
{
    long long p = int_arg(pop_number_arg());
    const char *t = pop_string_arg();
    const char *s = pop_string_arg();
    long long length = static_cast<long long>(std::strlen(s));
    if (p > length)
        p = length;
    push_number(p <= 0 ? 0 : search_back(s, t, p));
}

void fn_len(command *) { push_number(static_cast<double>(std::strlen(pop_string_arg()))); }

// Byte classes of the C locale, whatever locale the process runs in.
bool is_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

template <bool upper> void change_case(command *)
{
    char *copy = my_strdup(pop_string_arg());
    for (char *p = copy; *p; p++) {
        if (upper && *p >= 'a' && *p <= 'z')
            *p = static_cast<char>(*p - 'a' + 'A');
        else if (!upper && *p >= 'A' && *p <= 'Z')
            *p = static_cast<char>(*p - 'A' + 'a');
    }
    push_string_owned(copy);
}

template <bool left, bool right> void trim(command *)
{
    const char *s = pop_string_arg();
    const char *end = s + std::strlen(s);
    if (left)
        while (s < end && is_space(*s))
            s++;
    if (right)
        while (end > s && is_space(end[-1]))
            end--;
    push_string_owned(my_strndup(s, static_cast<std::size_t>(end - s)));
}

// What strtod makes of a plain whole number (blanks, a sign, at most 15
// digits and then nothing that would continue the number), or false.
static bool plain_whole_number(const char *s, double &value)
{
    while (*s == ' ' || (*s >= '\t' && *s <= '\r'))
        s++;
    bool negative = *s == '-';
    if (*s == '-' || *s == '+')
        s++;
    const char *digits = s;
    long long n = 0;
    while (*s >= '0' && *s <= '9' && s - digits < 15)
        n = n * 10 + (*s++ - '0');
    if (s == digits || (*s >= '0' && *s <= '9') || *s == '.' || *s == 'e' || *s == 'E' ||
        *s == 'x' || *s == 'X')
        return false;
    value = negative ? -static_cast<double>(n) : static_cast<double>(n);
    return true;
}

void fn_val(command *)
{
    const char *s = pop_string_arg();
    double value;
    if (plain_whole_number(s, value)) {
        push_number(value);
        return;
    }
    char *end = nullptr;
    value = std::strtod(s, &end);
    push_number(end == s ? 0 : value);
}

void fn_asc(command *) { push_number(static_cast<unsigned char>(pop_string_arg()[0])); }

void fn_chr(command *)
{
    double x = pop_number_arg();
    double code = std::floor(x);
    if (!(code >= 0 && code <= 255)) {
        errorf(ERR, "can\xb4t convert %g to character", x);
        push_string(""); // the run stops; the stack stays balanced
        return;
    }
    char text[2] = {static_cast<char>(to_int(code)), '\0'};
    push_text(text, text[0] ? 1 : 0);
}

void fn_date(command *)
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    char text[100] = "";
    if (localtime_r(&now, &local))
        std::strftime(text, sizeof text, "%w-%m-%d-%Y-%a-%b", &local);
    push_string(text);
}

void fn_time(command *)
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    char clock[40] = "";
    if (localtime_r(&now, &local))
        std::strftime(clock, sizeof clock, "%H-%M-%S", &local);
    char text[80];
    bformat(text, sizeof text, "%s-%lld", clock, static_cast<long long>(now - program_start));
    push_string(text);
}

} // namespace

void register_text_functions()
{
    program_start = std::time(nullptr);
    set_function(FN_LEFT, fn_left);
    set_function(FN_RIGHT, fn_right);
    set_function(FN_MID, fn_mid);
    set_function(FN_MID3, fn_mid3);
    set_function(FN_INSTR, fn_instr);
    set_function(FN_INSTR3, fn_instr3);
    set_function(FN_RINSTR, fn_rinstr);
    set_function(FN_RINSTR3, fn_rinstr3);
    set_function(FN_LEN, fn_len);
    set_function(FN_UPPER, change_case<true>);
    set_function(FN_LOWER, change_case<false>);
    set_function(FN_LTRIM, trim<true, false>);
    set_function(FN_RTRIM, trim<false, true>);
    set_function(FN_TRIM, trim<true, true>);
    set_function(FN_VAL, fn_val);
    set_function(FN_ASC, fn_asc);
    set_function(FN_CHR, fn_chr);
    set_function(FN_DATE, fn_date);
    set_function(FN_TIME, fn_time);
}

} // namespace kob
