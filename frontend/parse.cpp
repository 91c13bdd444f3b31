#include "frontend/parser.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>

#include "core/diag.h"
#include "grammar.hpp"

namespace kob {

// Token texts are cut from blocks, most tokens being a few bytes long; the
// blocks go when the parse is over.
namespace {
constexpr std::size_t text_block_size = 64 * 1024;
struct text_block {
    text_block *next;
    std::size_t size, used;
    char *text() { return reinterpret_cast<char *>(this + 1); }
};
text_block *text_blocks = nullptr;
} // namespace

char *token_text(const char *text, std::size_t n)
{
    text_block *b = text_blocks;
    if (!b || b->size - b->used < n + 1) {
        // A text too long for a block gets one of its own, behind the current one.
        std::size_t size = n + 1 > text_block_size / 4 ? n + 1 : text_block_size;
        auto *fresh = static_cast<text_block *>(my_malloc(sizeof(text_block) + size));
        fresh->size = size;
        fresh->used = 0;
        if (b && size != text_block_size) {
            fresh->next = b->next;
            b->next = fresh;
        } else {
            fresh->next = b;
            text_blocks = fresh;
        }
        b = fresh;
    }
    char *p = b->text() + b->used;
    b->used += n + 1;
    std::memcpy(p, text, n);
    p[n] = '\0';
    return p;
}

char *token_text(const char *text) { return token_text(text, std::strlen(text)); }

double digits_value(const char *digits)
{
    // Up to 15 digits the whole number is exact in a double, just as strtod makes it.
    std::size_t n = std::strlen(digits);
    if (n == 0 || n > 15)
        return std::strtod(digits, nullptr);
    long long value = 0;
    for (std::size_t i = 0; i < n; i++) {
        if (digits[i] < '0' || digits[i] > '9')
            return std::strtod(digits, nullptr);
        value = value * 10 + (digits[i] - '0');
    }
    return static_cast<double>(value);
}

void release_token_texts()
{
    while (text_blocks) {
        text_block *next = text_blocks->next;
        my_free(text_blocks);
        text_blocks = next;
    }
}

int parse_program()
{
#if YYDEBUG
    yydebug = parser_trace;
#endif
    int result = yyparse();
    release_token_texts();
    release_tokens_read();
    return result;
}

} // namespace kob
