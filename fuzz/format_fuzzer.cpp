// Fuzz target for the number formatter: arbitrary formats (C-style and
// pictures), values, separators and buffer sizes, and the base conversions.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "builtins/format.h"
#include "core/diag.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 12)
        return 0;
    kob::infolevel = kob::FATAL; // the reports of bad formats are not wanted here
    double value;
    std::memcpy(&value, data, sizeof value);
    size_t room = 1 + data[8] % 64;
    if (data[9] & 1)
        room = kob::format_limit + 1;
    std::string separators(reinterpret_cast<const char *>(data + 10), 2);
    std::string format(reinterpret_cast<const char *>(data + 12), size - 12);
    format = format.c_str(); // up to the first NUL, as the interpreter's strings are

    std::string buffer(room, '\x7f');
    kob::format_status st = kob::myformat(buffer.data(), room, value, format.c_str(),
                                          (data[9] & 2) ? separators.c_str() : nullptr);
    size_t len = std::strlen(buffer.c_str());
    if (len >= room)
        __builtin_trap();
    if (st != kob::FORMAT_OK && len != 0)
        __builtin_trap();

    char out[kob::format_limit + 2];
    kob::format_with(value, format.c_str(), nullptr, out, sizeof out);
    if (std::strlen(out) > kob::format_limit + 1)
        __builtin_trap();

    char small[40];
    kob::format_number(value, small, sizeof small);
    kob::format_plain(value, small, sizeof small);
    kob::format_number(value, small, 1 + data[8] % sizeof small);

    int base = 2 + data[9] % 15;
    if (char *digits = kob::dec2other(value, base)) {
        if (base == 2 || base == 16) {
            double back = kob::other2dec(digits[0] == '-' ? digits + 1 : digits, base);
            if (std::isfinite(value) && std::fabs(value) < 9e15 &&
                back != std::floor(std::fabs(value)))
                __builtin_trap();
        }
        kob::my_free(digits);
    }
    kob::other2dec(format.c_str(), (data[9] & 4) ? 16 : 2);
    kob::other2dec(format.c_str(), base);
    return 0;
}
