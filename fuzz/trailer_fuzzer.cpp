// Fuzz target for the reader of a bound file's trailer: the input is the whole
// file. A valid trailer must describe a text inside the file, ending where the
// trailer starts, and the list of source files before it lies before the text.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "driver/bind.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0; // fmemopen wants a buffer
    std::FILE *f = fmemopen(const_cast<uint8_t *>(data), size, "rb");
    if (!f)
        return 0;
    kob::trailer_info info;
    kob::trailer_state st = kob::read_trailer(f, info);
    std::fclose(f);
    if (!info.problem)
        __builtin_trap();
    if (st == kob::TRAILER_VALID) {
        long long end = info.payload_start + info.payload_length;
        if (info.payload_start < 0 || info.payload_length < 0 ||
            end > static_cast<long long>(size))
            __builtin_trap();
        // The trailer follows the text: "\nend\n" comes right after it.
        if (end + 5 > static_cast<long long>(size) ||
            std::memcmp(data + end, "\nend\n", 5) != 0)
            __builtin_trap();
        // The list of source files lies before the text, inside the file.
        kob::source_list list;
        std::FILE *g = fmemopen(const_cast<uint8_t *>(data), size, "rb");
        if (g && kob::read_source_list(g, info, reinterpret_cast<const char *>(data) +
                                                    info.payload_start, list) &&
            (list.start < 0 || list.start > info.payload_start || list.files.empty()))
            __builtin_trap();
        if (g)
            std::fclose(g);
    }
    return 0;
}
