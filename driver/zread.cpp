// The program an interpreter carries: the bound test, the reading of a bound
// file's trailer, and the delivery of the program text to the lexer.
#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>
#include <unistd.h>
#include <zlib.h>

#include "driver/bind.h"
#include "core/diag.h"
#include "driver/driver.h"
#include "frontend/lexer.h"
#include "frontend/library.h"

namespace kob {

const char bind_cookie[] = "__QuOrLeX_MaGiC_CoOkIe__";

bool isparsed = false;

// A compiled-in program, as registered by the embedding executable. These are
// constant-initialised, so registration from another file's static initialiser
// is safe.
static const char *packed_data = nullptr;
static std::size_t packed_size = 0;
static std::size_t packed_length = 0;

// The text once it is known: read from the trailer, or decompressed.
static char *carried_text = nullptr;
static std::size_t carried_length = 0;
static bool carried_ready = false;
static std::size_t delivered = 0; // what zread has handed out so far

bool set_embedded_program(const char *data, std::size_t compressed_size, std::size_t length)
{
    packed_data = data;
    packed_size = compressed_size;
    packed_length = length;
    // A program registered anew is delivered from its start.
    my_free(carried_text);
    carried_text = nullptr;
    carried_length = 0;
    carried_ready = false;
    delivered = 0;
    isparsed = false;
    return true;
}

const char *self_executable()
{
    // The link opens the running file even when its name was replaced meanwhile.
    if (access("/proc/self/exe", R_OK) == 0)
        return "/proc/self/exe";
    return interpreter_path ? interpreter_path : "";
}

trailer_state read_trailer(std::FILE *file, trailer_info &info)
{
    static const char end_marker[] = "\nend\n";
    const std::size_t end_len = sizeof end_marker - 1;
    char cookie_line[64];
    bformat(cookie_line, sizeof cookie_line, "rem %s\n", bind_cookie);
    const std::size_t cookie_len = std::strlen(cookie_line);

    if (std::fseek(file, 0, SEEK_END) != 0)
        return TRAILER_ABSENT;
    long long size = std::ftell(file);
    if (size <= 0)
        return TRAILER_ABSENT;
    // The trailer is short; its last 256 bytes hold the end marker, count and cookie.
    char tail[256];
    long long tail_len = size < static_cast<long long>(sizeof tail) ? size : sizeof tail;
    if (std::fseek(file, static_cast<long>(size - tail_len), SEEK_SET) != 0 ||
        std::fread(tail, 1, static_cast<std::size_t>(tail_len), file) !=
            static_cast<std::size_t>(tail_len))
        return TRAILER_ABSENT;
    const std::size_t tl = static_cast<std::size_t>(tail_len);

    if (tl < cookie_len || std::memcmp(tail + tl - cookie_len, cookie_line, cookie_len) != 0) {
        // A cookie line near the end that is not the last line means a trailer
        // that was cut or added to.
        std::string_view rest(tail, tl);
        if (rest.find(std::string_view(cookie_line, cookie_len - 1)) != std::string_view::npos) {
            info.problem = "the cookie is not the last line";
            return TRAILER_DAMAGED;
        }
        return TRAILER_ABSENT;
    }

    // The count line ends just before the cookie line.
    std::size_t count_end = tl - cookie_len; // one past the count line
    if (count_end == 0 || tail[count_end - 1] != '\n') {
        info.problem = "the count line is missing";
        return TRAILER_DAMAGED;
    }
    std::size_t count_start = count_end - 1;
    while (count_start > 0 && tail[count_start - 1] != '\n')
        count_start--;
    const char *p = tail + count_start;
    std::size_t n = count_end - 1 - count_start;
    if (n < 5 || std::memcmp(p, "rem ", 4) != 0 || n - 4 > 18) {
        info.problem = "the count line is malformed";
        return TRAILER_DAMAGED;
    }
    long long count = 0;
    for (std::size_t i = 4; i < n; i++) {
        if (p[i] < '0' || p[i] > '9') {
            info.problem = "the count line is malformed";
            return TRAILER_DAMAGED;
        }
        count = count * 10 + (p[i] - '0');
    }
    if (count_start < end_len ||
        std::memcmp(tail + count_start - end_len, end_marker, end_len) != 0) {
        info.problem = "the end of the program text is missing";
        return TRAILER_DAMAGED;
    }
    long long text_end = size - tail_len + static_cast<long long>(count_start - end_len);
    if (count > text_end) {
        info.problem = "the count is larger than the file";
        return TRAILER_DAMAGED;
    }
    info.payload_start = text_end - count;
    info.payload_length = count;
    return TRAILER_VALID;
}

// ---------------------------------------------------------------------------
// The list of the files a bound program was read from

namespace {

const char sources_tag[] = "kob-sources ";
// "kob-sources NNNNNNNN XXXXXXXX\n": the tag, eight digits, a blank, eight hex digits.
constexpr std::size_t sources_footer_length = sizeof sources_tag - 1 + 8 + 1 + 8 + 1;
// A hundred library paths fit many times over; more is not a list of ours.
constexpr unsigned long sources_limit = 1ul << 20;

source_list *sources = nullptr;

// The number written in the n characters at p (one to eight), in the given
// base; false unless they are all digits of it.
bool read_number(const char *p, std::size_t n, int base, unsigned long &value)
{
    value = 0;
    if (n == 0 || n > 8)
        return false;
    for (std::size_t i = 0; i < n; i++) {
        int digit = -1;
        if (p[i] >= '0' && p[i] <= '9')
            digit = p[i] - '0';
        else if (base == 16 && p[i] >= 'a' && p[i] <= 'f')
            digit = p[i] - 'a' + 10;
        if (digit < 0 || digit >= base)
            return false;
        value = value * static_cast<unsigned long>(base) + static_cast<unsigned long>(digit);
    }
    return true;
}

// "NAME LENGTH PATH\n" entries, one of them for the program itself.
bool read_entries(const std::string &entries, std::vector<source_file> &files)
{
    std::size_t i = 0;
    bool program = false;
    while (i < entries.size()) {
        std::size_t name_end = entries.find(' ', i);
        std::size_t length_end = name_end == std::string::npos ? name_end : entries.find(' ', name_end + 1);
        unsigned long length;
        if (length_end == std::string::npos || name_end == i ||
            entries.find('\n', i) < length_end ||
            !read_number(entries.data() + name_end + 1, length_end - name_end - 1, 10, length) ||
            length >= entries.size() - length_end - 1 || entries[length_end + 1 + length] != '\n')
            return false;
        source_file f{entries.substr(i, name_end - i), entries.substr(length_end + 1, length)};
        program = program || f.short_name == "main";
        files.push_back(std::move(f));
        i = length_end + 1 + length + 1;
    }
    return program;
}

} // namespace

std::string source_list_text(const std::vector<source_file> &files, unsigned long text_crc)
{
    std::string entries;
    for (const source_file &f : files)
        entries += f.short_name + ' ' + std::to_string(f.path.size()) + ' ' + f.path + '\n';
    char footer[64];
    bformat(footer, sizeof footer, "%s%08zu %08lx\n", sources_tag, entries.size(),
            text_crc & 0xfffffffful);
    return entries + footer;
}

bool read_source_list(std::FILE *file, const trailer_info &info, const char *text,
                      source_list &list)
{
    long long footer_start = info.payload_start - static_cast<long long>(sources_footer_length);
    char footer[sources_footer_length];
    if (footer_start < 0 || std::fseek(file, static_cast<long>(footer_start), SEEK_SET) != 0 ||
        std::fread(footer, 1, sizeof footer, file) != sizeof footer)
        return false;
    const std::size_t tag = sizeof sources_tag - 1;
    unsigned long length, crc;
    if (std::memcmp(footer, sources_tag, tag) != 0 || footer[tag + 8] != ' ' ||
        footer[sizeof footer - 1] != '\n' || !read_number(footer + tag, 8, 10, length) ||
        !read_number(footer + tag + 9, 8, 16, crc) || length > sources_limit ||
        static_cast<long long>(length) > footer_start)
        return false;
    // A list that some other writer carried along belongs to another text.
    uLong text_crc = crc32(0, reinterpret_cast<const Bytef *>(text),
                           static_cast<uInt>(info.payload_length));
    if ((text_crc & 0xfffffffful) != crc)
        return false;
    std::string entries(length, '\0');
    list.start = footer_start - static_cast<long long>(length);
    list.files.clear();
    return std::fseek(file, static_cast<long>(list.start), SEEK_SET) == 0 &&
           std::fread(entries.data(), 1, length, file) == length &&
           read_entries(entries, list.files);
}

const source_list *bound_sources() { return sources; }

const char *bound_program_name()
{
    if (sources)
        for (const source_file &f : sources->files)
            if (f.short_name == "main")
                return f.path.c_str();
    return interpreter_path ? interpreter_path : "";
}

// The libraries of the text read from a bound file are named by the list before it.
static void load_source_list(std::FILE *file, const trailer_info &info)
{
    auto *list = new source_list;
    if (!read_source_list(file, info, carried_text, *list)) {
        delete list;
        return;
    }
    sources = list;
    for (const source_file &f : list->files)
        if (f.short_name != "main")
            name_inline_library(f.short_name.c_str(), f.path.c_str());
}

// Reads the text described by a valid trailer; false when the file ends early.
static bool load_payload(std::FILE *file, const trailer_info &info)
{
    std::size_t n = static_cast<std::size_t>(info.payload_length);
    char *text = static_cast<char *>(my_malloc(n + 1));
    if (std::fseek(file, static_cast<long>(info.payload_start), SEEK_SET) != 0 ||
        std::fread(text, 1, n, file) != n) {
        my_free(text);
        return false;
    }
    text[n] = '\0';
    carried_text = text;
    carried_length = n;
    carried_ready = true;
    return true;
}

bool isbound()
{
    if (!interpreter_path || !*interpreter_path) {
        error(FATAL, "interpreter_path is not set !");
        return false;
    }
    // The trailer is looked for in the file this process runs, not in whatever a
    // name found on PATH or in the current directory happens to be.
    std::FILE *file = std::fopen(self_executable(), "rb");
    if (!file) {
        errorf(WARNING, "Couldn't open '%s' to check, if it is bound: %s", interpreter_path,
               std::strerror(errno));
        return false;
    }
    trailer_info info;
    trailer_state state = read_trailer(file, info);
    if (state == TRAILER_VALID && !load_payload(file, info)) {
        state = TRAILER_DAMAGED;
        info.problem = "the program text cannot be read";
    }
    if (state == TRAILER_VALID)
        load_source_list(file, info);
    std::fclose(file);
    if (state == TRAILER_DAMAGED) {
        errorf(FATAL, "'%s' holds a damaged bound program: %s", interpreter_path, info.problem);
        return false;
    }
    if (state != TRAILER_VALID && !packed_data)
        return false;
    // The lexer's stream buffers now read the carried program.
    set_stream_reader(zread);
    return true;
}

// Decompresses the compiled-in program once; the length must come out exactly.
static void unpack()
{
    carried_ready = true;
    char *text = static_cast<char *>(my_malloc(packed_length + 1));
    uLongf length = static_cast<uLongf>(packed_length);
    int rc = uncompress(reinterpret_cast<Bytef *>(text), &length,
                        reinterpret_cast<const Bytef *>(packed_data),
                        static_cast<uLong>(packed_size));
    if (rc != Z_OK || length != packed_length) {
        errorf(ERR, "could not decompress the embedded program (%s)",
               rc != Z_OK ? zError(rc) : "wrong length");
        my_free(text);
        carried_text = my_strdup("");
        carried_length = 0;
        return;
    }
    text[length] = '\0';
    carried_text = text;
    carried_length = length;
}

bool embedded_program(const char **text, std::size_t *length)
{
    if (!is_bound)
        return false;
    if (!carried_ready) {
        if (!packed_data)
            return false;
        unpack();
    }
    *text = carried_text;
    *length = carried_length;
    return true;
}

std::size_t zread(void *buffer, std::size_t size, std::size_t count, std::FILE *)
{
    const char *text;
    std::size_t length;
    if (!embedded_program(&text, &length) || delivered >= length) {
        isparsed = true;
        return 0;
    }
    // The lexer reads characters (element size 1); larger elements count as bytes.
    std::size_t want = count;
    if (size != 1)
        want = size != 0 && count <= static_cast<std::size_t>(-1) / size ? count * size : 0;
    std::size_t n = length - delivered < want ? length - delivered : want;
    std::memcpy(buffer, text + delivered, n);
    delivered += n;
    if (delivered >= length)
        isparsed = true;
    return n;
}

} // namespace kob
