/*
 * Prints the interpreter's messages to standard error, and supplies the checked allocation and
 * number conversion other code builds on. Reports from errorf, fatal, std_diag and the call-chain
 * walk all end in error_with_line, which compares the level with infolevel, adds a place and
 * updates the shared counters. A report of ERR or FATAL also moves program_state to
 * STATE_FINISHED, which is how an error ends a run. Smaller level numbers are more severe
 * throughout.
 */
#include "core/diag.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/command.h"
#include "core/host.h"
#include "core/library.h"
#include "core/stack.h"

namespace kob {

// Each errorf call overwrites this buffer, so text left here does not survive the next one.
char string[message_size];
char errorstring[message_size];
int errorcode = 0;

int infolevel = WARNING;
int errorlevel = DEBUG;
int error_count = 0, warning_count = 0, note_count = 0, debug_count = 0;
bool parser_trace = false;

// The line number printed last; `first` lets the first known place through whatever its number is.
static bool first = true;
static int lastline = 0;

// DEBUG is the least severe level, so the next more severe report lowers errorlevel again. The
// last printed line and infolevel are kept.
void reset_diagnostics()
{
    errorlevel = DEBUG;
    error_count = warning_count = note_count = debug_count = 0;
}

// Indexed by the level value, so the order must match the enum, from FATAL = 0 to DEBUG = 6.
static const char *const prefixes[] = {"---Fatal", "---Error",   "---Info",  "---Dump",
                                       "---Warning", "---Note", "---Debug"};

static void dump_sub_error();

void error(int level, const char *text) { error_with_line(level, text, position::shown); }

void error_with_line(int level, const char *text, position where)
{
    // A level above infolevel is neither printed nor counted, but still reaches the errorlevel
    // update below. With infolevel at WARNING (4), a NOTE (5) leaves note_count alone yet can
    // lower errorlevel from 6 to 5.
    if (level <= infolevel) {
        switch (level) {
        case ERR: error_count++; break;
        case WARNING: warning_count++; break;
        case NOTE: note_count++; break;
        case DEBUG: debug_count++; break;
        }
        // Assemble the whole line first, so that it reaches standard error in one write.
        char out[message_size + 400];
        // The 400 spare bytes hold what surrounds the text: at most 10 characters of prefix, 321
        // of place and 3 of punctuation and newline. So n stays below the buffer size and the
        // subtractions from it cannot wrap.
        size_t n = static_cast<size_t>(std::snprintf(out, sizeof out, "%s", prefixes[level]));
        if (where == position::shown) {
            const char *file = nullptr;
            int pos = -1;
            // While compiling, the place is the parser's line; while running, it is that of the
            // current command. In any other state no place is printed.
            if (program_state == STATE_COMPILING && currlib) {
                file = currlib->path;
                pos = yylineno;
            } else if (program_state == STATE_RUNNING && current && current->line > 0) {
                file = current->lib ? current->lib->path : nullptr;
                pos = current->line;
            }
            if (file && pos >= 0 && (first || pos != lastline)) {
                n += static_cast<size_t>(
                    std::snprintf(out + n, sizeof out - n, " in %.300s, line %d", file, pos));
                lastline = pos;
                first = false;
            }
        }
        std::snprintf(out + n, sizeof out - n, ": %s\n", text);
        // Flushing standard output first puts the program's earlier output ahead of the message
        // when both go to one terminal.
        std::fflush(stdout);
        std::fputs(out, stderr);
        std::fflush(stderr);
        // This must precede the change of program_state below, since it tests for a running
        // program. The chain is reported at DUMP, which is above ERR, so the nested reports do not
        // start another dump.
        if (program_state == STATE_RUNNING && level <= ERR)
            dump_sub_error();
    }
    if (level < errorlevel)
        errorlevel = level;
    if (level <= ERR) {
        program_state = STATE_FINISHED;
        endreason = END_ERROR;
        exitcode = 1;
    }
    if (level == FATAL) {
        std::fputs("---Immediate exit to system, due to a fatal error.\n", stderr);
        end_it();
    }
}

// The arguments must not point into `string`, because the result is formatted into it.
void errorf(int level, const char *format, ...)
{
    va_list ap;
    va_start(ap, format);
    std::vsnprintf(string, sizeof string, format, ap);
    va_end(ap);
    error(level, string);
}

void fatal(const char *text)
{
    error(FATAL, text);
    end_it(); // not reached: a fatal report shuts down
}

char *bformat(char *buffer, std::size_t size, const char *format, ...)
{
    va_list ap;
    va_start(ap, format);
    std::vsnprintf(buffer, size, format, ap);
    va_end(ap);
    return buffer;
}

// The subroutine call chain, from the innermost call outward.
static void walk_calls(bool listing)
{
    bool any = false;
    // After an error, a recursion without end would list every one of its calls.
    const int error_lines = 100;
    int shown = 0, hidden = 0;
    // A listing the program asks for names the line it is asked on, as every
    // report while running does; after an error the chain follows the error's
    // own line.
    const position where = listing ? position::shown : position::none;
    // Needs an existing stack: stackhead is followed without a null check, and the walk starts at
    // the entry below it.
    for (stack_entry *e = stackhead->down(); e; e = e->down()) {
        if (e->kind != STK_SUB_RETURN || !e->pointer)
            continue;
        auto *call = static_cast<command *>(e->pointer);
        if (call->type != CALL && call->type != QCALL)
            continue;
        // With 250 nested calls after an error, 100 are printed and the closing line says "and 150
        // more subroutine calls". A requested listing has no limit.
        if (!listing && shown >= error_lines) {
            hidden++;
            continue;
        }
        shown++;
        if (listing && !any)
            error_with_line(DUMP, "Executing in:", where);
        any = true;
        const char *name = call->name ? call->name : "";
        // Drops everything up to the first dot, so "lib.area" is shown as "area".
        const char *dot = std::strchr(name, '.');
        char line[600];
        bformat(line, sizeof line, "sub %.250s() called in %.300s,%d", dot ? dot + 1 : name,
                call->lib ? call->lib->path : "", call->line);
        error_with_line(DUMP, line, where);
    }
    if (hidden) {
        char line[100];
        bformat(line, sizeof line, "and %d more subroutine calls", hidden);
        error_with_line(DUMP, line, where);
    }
    if (listing) {
        // The heading is still due here if no call was found.
        if (!any)
            error_with_line(DUMP, "Executing in:", where);
        error_with_line(DUMP, "main program", where);
    }
}

static void dump_sub_error() { walk_calls(false); }
void dump_sub(int mode) { walk_calls(mode != 0); }

void std_diag(const char *word, unsigned type, const char *name)
{
    if (infolevel < DEBUG)
        return;
    char buf[message_size];
    size_t n;
    if (type >= command_type_count)
        n = static_cast<size_t>(std::snprintf(buf, sizeof buf, "%s Illegal %d ", word, type));
    else if (name)
        n = static_cast<size_t>(
            std::snprintf(buf, sizeof buf, "%s '%s' (%.200s) ", word, explanation[type], name));
    else
        n = static_cast<size_t>(std::snprintf(buf, sizeof buf, "%s '%s' ", word, explanation[type]));
    // The stack part is left out when nothing lies between the head and the root.
    if (stackhead && stackhead->down() && stackhead->down() != stackroot) {
        n += static_cast<size_t>(std::snprintf(buf + n, sizeof buf - n, "t["));
        int shown = 0, total = 0;
        for (stack_entry *e = stackhead->down(); e && e != stackroot; e = e->down())
            total++;
        // Shows at most five entries from the top; a stack of eight ends in ";+3". Stopping 300
        // bytes before the end leaves room for one more entry, whose text is cut to 200
        // characters, and for the tail.
        for (stack_entry *e = stackhead->down(); e && e != stackroot && shown < 5 && n < sizeof buf - 300;
             e = e->down()) {
            if (shown)
                n += static_cast<size_t>(std::snprintf(buf + n, sizeof buf - n, ","));
            // What pointer refers to depends on the kind: for a subroutine return it is a command.
            // Read p as text only in the string and array cases.
            const char *p = static_cast<const char *>(e->pointer);
            switch (e->kind) {
            case STK_GOTO_MARK: n += std::snprintf(buf + n, sizeof buf - n, "goto"); break;
            case STK_STRING:
                n += std::snprintf(buf + n, sizeof buf - n, "'%.200s'", p ? p : "");
                break;
            case STK_STRING_ARRAY_REF:
            case STK_NUMBER_ARRAY_REF:
                if (p)
                    n += std::snprintf(buf + n, sizeof buf - n, "%.200s()", p);
                else
                    n += std::snprintf(buf + n, sizeof buf - n, "ARRAY()");
                break;
            case STK_NUMBER: n += std::snprintf(buf + n, sizeof buf - n, "%g", e->value); break;
            case STK_LABEL_MARK: n += std::snprintf(buf + n, sizeof buf - n, "label"); break;
            case STK_GOSUB_RETURN: n += std::snprintf(buf + n, sizeof buf - n, "retadd"); break;
            case STK_SUB_RETURN: n += std::snprintf(buf + n, sizeof buf - n, "retaddcall"); break;
            case STK_FREE: n += std::snprintf(buf + n, sizeof buf - n, "free"); break;
            case STK_ROOT: n += std::snprintf(buf + n, sizeof buf - n, "root"); break;
            case STK_SWITCH_MARK: n += std::snprintf(buf + n, sizeof buf - n, "switch_mark"); break;
            case STK_SWITCH_STRING_HIT:
                n += std::snprintf(buf + n, sizeof buf - n, "switch_string");
                break;
            case STK_SWITCH_NUMBER_HIT:
                n += std::snprintf(buf + n, sizeof buf - n, "switch_number");
                break;
            default: n += std::snprintf(buf + n, sizeof buf - n, "unknown"); break;
            }
            shown++;
        }
        if (total > shown)
            n += static_cast<size_t>(std::snprintf(buf + n, sizeof buf - n, ";+%d", total - shown));
        std::snprintf(buf + n, sizeof buf - n, "]b");
    }
    error(DEBUG, buf);
}

// Never returns null, because fatal does not return; callers need no check. The extra 4 bytes also
// keep a request for 0 bytes from being a zero-size malloc, whose null result need not mean
// failure.
void *my_malloc(std::size_t size)
{
    void *p = std::malloc(size + 4);
    if (!p) {
        char text[100];
        bformat(text, sizeof text, "Can't malloc %zu bytes of memory", size);
        fatal(text);
    }
    return p;
}

// Null is copied as an empty string, so the result is a block of its own in either case.
char *my_strdup(const char *text)
{
    if (!text)
        text = "";
    size_t n = std::strlen(text);
    auto *p = static_cast<char *>(my_malloc(n + 1));
    std::memcpy(p, text, n + 1);
    return p;
}

// Copies exactly n bytes and does not stop at a terminator, unlike strndup, so text must have n
// readable bytes.
char *my_strndup(const char *text, std::size_t n)
{
    auto *p = static_cast<char *>(my_malloc(n + 1));
    std::memcpy(p, text, n);
    p[n] = '\0';
    return p;
}

// Accepts null, and otherwise only blocks from the malloc family, not from operator new.
void my_free(void *p) { std::free(p); }

// All three tests must come before the cast, which is undefined for NaN and for values outside the
// int range. For example, 3e9 gives 2147483647 and -2.7 gives -2.
int to_int(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0)
        return 2147483647;
    if (value <= -2147483648.0)
        return -2147483647 - 1;
    return static_cast<int>(value);
}

} // namespace kob
