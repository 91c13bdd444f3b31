#pragma once

#include <cstddef>

namespace kob {

// Parses the input set up by open_main (or open_string) to its end; 0 on success.
int parse_program();

// A copy of a token's text for the lexer to hand to the parser; all of them
// are released when the parse ends (or by release_token_texts).
char *token_text(const char *text, std::size_t n);
char *token_text(const char *text);
void release_token_texts();

// The parser keeps the tokens it reads, to look back at after a parse error;
// released when the parse ends.
void release_tokens_read();

// The value of a tDIGITS token (what strtod gives, faster for short ones).
double digits_value(const char *digits);

} // namespace kob
