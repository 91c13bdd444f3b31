// What the lexer shares with the parser and the driver.
#pragma once

#include <cstddef>
#include <cstdio>

#include "core/command.h" // yylineno

int yylex();                         // the next token for the parser; its value in yylval
extern char *yytext;                 // the text of the token just read, yyleng long
extern int yyleng;
void yyerror(const char *message);   // "parse error at ..." for the token just read

namespace kob {

extern int flex_line;   // newlines the lexer has passed
extern int fi_pending;  // one-line IFs still owed an implicit ENDIF
extern bool interactive;
extern bool check_compat;

// The block read behind stream buffers, with the contract of fread. A bound
// program installs its own (which delivers the embedded text); nullptr puts
// fread back. A stream that is a terminal is read line by line instead.
using stream_reader = std::size_t (*)(void *buffer, std::size_t size, std::size_t count,
                                      FILE *stream);
void set_stream_reader(stream_reader reader);

// Input switching. lexer_begin drops every buffer of an earlier parse and
// starts level 0 afresh: over text when given, else over stream; the start
// condition, the implicit-ENDIF count and the kept text are reset too.
void lexer_begin(FILE *stream, const char *text);
// A library's text at the given include level; the lexer reads it next and
// closes the file when its end is reached.
void lexer_push_file(FILE *file, int level);

// Whether text has a name's shape (as the keywords count and left$ have),
// and the first character after the token just read, blanks skipped (0
// where the text read so far ends): what a parse error needs to tell a
// keyword that stands where a name would fit.
bool is_word(const char *text);
int character_after_token();

// A scanner failure: its text on standard error, then exit status 2.
[[noreturn]] void lexer_fatal(const char *text);

// The string escapes of a literal's text (the part between the quotes, of
// length n): a fresh copy with \n, \t, \x41 and the like replaced.
char *replace(const char *text, std::size_t n);

} // namespace kob
