// Fuzz target for kob-compress and the reading back of what it writes: the
// input is a program file. kob-compress packs it into "program.h"; the array
// found there, registered as a compiled-in program, must give the input back.
// The raw input is also registered as a (mostly damaged) packed program.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "driver/bind.h"
#include "core/diag.h"
#include "driver/driver.h"

int kob_compress_main(int argc, char **argv);

namespace {

std::string scratch;

std::string read_file(const char *name)
{
    std::string text;
    if (FILE *f = std::fopen(name, "rb")) {
        char buf[65536];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
            text.append(buf, n);
        std::fclose(f);
    }
    return text;
}

// The elements of "const char myProg[] = {1,-2,...,' ' };".
std::vector<char> parse_array(const std::string &text)
{
    std::vector<char> bytes;
    const std::string head = "const char myProg[] = {";
    const std::string tail = "' ' };\n";
    if (text.compare(0, head.size(), head) != 0 || text.size() < head.size() + tail.size() ||
        text.compare(text.size() - tail.size(), tail.size(), tail) != 0)
        __builtin_trap();
    const char *p = text.c_str() + head.size();
    const char *end = text.c_str() + text.size() - tail.size();
    while (p < end) {
        char *next;
        long v = std::strtol(p, &next, 10);
        if (next == p || *next != ',' || v < -128 || v > 127)
            __builtin_trap();
        bytes.push_back(static_cast<char>(v));
        p = next + 1;
    }
    bytes.push_back(' ');
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (scratch.empty()) {
        char dir[] = "/tmp/kob-compress-fuzz-XXXXXX";
        if (!mkdtemp(dir) || chdir(dir) != 0)
            std::abort();
        scratch = dir;
        kob::infolevel = kob::FATAL; // "could not decompress" is expected below
    }
    if (FILE *f = std::fopen("in.kob", "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    char *argv[] = {const_cast<char *>("kob-compress"), const_cast<char *>("in.kob"), nullptr};
    if (kob_compress_main(2, argv) != 0)
        __builtin_trap();
    std::vector<char> packed = parse_array(read_file("program.h"));

    kob::is_bound = true;
    kob::set_embedded_program(packed.data(), packed.size(), size);
    const char *text = nullptr;
    size_t length = 0;
    if (!kob::embedded_program(&text, &length) || length != size ||
        (size && std::memcmp(text, data, size) != 0))
        __builtin_trap();
    // zread hands out the same text in pieces.
    kob::set_embedded_program(packed.data(), packed.size(), size);
    std::string pieces;
    char buf[97];
    size_t n;
    while ((n = kob::zread(buf, 1, 1 + size % sizeof buf, nullptr)) > 0)
        pieces.append(buf, n);
    if (pieces.size() != size || (size && std::memcmp(pieces.data(), data, size) != 0))
        __builtin_trap();

    // The input itself as a packed program: a length it does not have fails cleanly.
    if (size >= 2) {
        size_t claimed = (static_cast<size_t>(data[0]) << 8 | data[1]) * 16;
        kob::set_embedded_program(reinterpret_cast<const char *>(data), size, claimed);
        if (!kob::embedded_program(&text, &length) || (length != 0 && length != claimed))
            __builtin_trap();
    }
    kob::set_embedded_program(nullptr, 0, 0);
    return 0;
}
