// Diagnostics: every message of the interpreter core goes through error().
#pragma once

#include <cstddef>

namespace kob {

enum level { FATAL = 0, ERR = 1, INFO = 2, DUMP = 3, WARNING = 4, NOTE = 5, DEBUG = 6 };

constexpr std::size_t message_size = 10000;
extern char string[message_size];      // shared buffer for composing messages
extern char errorstring[message_size]; // the program's I/O error text (PEEK "errorstring")
extern int errorcode;                  // the program's I/O error number (PEEK "errorcode")

extern int infolevel;   // most verbose level shown
extern int errorlevel;  // most severe level reported so far
extern int error_count, warning_count, note_count, debug_count;
extern bool parser_trace; // "-infolevel bison"

void reset_diagnostics();

// Whether a report names the place it is about: the line being compiled or
// the command being run (each printed only when it changed), or nothing, as
// for the summary after a run.
enum class position { shown, none };

// Reports text at a level with the current position. Returns for every level
// but FATAL, which shuts the interpreter down.
void error(int level, const char *text);
void error_with_line(int level, const char *text, position where);
// printf-style report; the text is cut to the message buffer, never overflows it.
void errorf(int level, const char *format, ...) __attribute__((format(printf, 2, 3)));
[[noreturn]] void fatal(const char *text);

// Bounded composition into a buffer of `size` bytes; returns the buffer.
char *bformat(char *buffer, std::size_t size, const char *format, ...)
    __attribute__((format(printf, 3, 4)));

struct command;
void std_diag(const char *word, unsigned type, const char *name);
inline bool debugging() { return infolevel >= DEBUG; }
// The chain of subroutine calls at the dump level; mode 1 while running.
void dump_sub(int mode);

void *my_malloc(std::size_t size);
char *my_strdup(const char *text);
char *my_strndup(const char *text, std::size_t n);
void my_free(void *p);

// Truncates toward zero into the int range; NaN gives 0.
int to_int(double value);

} // namespace kob
