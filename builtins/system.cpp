// System queries: peek and peek$ with their keys, POKE, system and system$,
// WAIT and BELL.
#include "builtins/system.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sys/select.h>

#include "builtins/functions.h"
#include "core/command.h"
#include "core/diag.h"
#include "core/host.h"
#include "core/library.h"
#include "gui/ki.h"
#include "core/stack.h"
#include "runtime/signals.h"
#include "runtime/symbols.h"

namespace kob {

char *refsRec = nullptr;

static void terminal_bell()
{
    std::fputc('\a', stderr);
    std::fflush(stderr);
}
void (*ring_bell)() = terminal_bell;

// The program arguments not yet taken by peek$("argument").
static int next_argument = 0;

// Works in place on the caller's text, so the original spelling is lost; the length never changes.
void lower_key(char *key)
{
    // The cast to unsigned char matters: a byte above 127 can be negative as a plain char, and
    // std::tolower is undefined for negative values other than EOF.
    for (char *p = key; *p; p++)
        *p = static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
}

// The returned key still lies in the popped stack entry, so it is readable only until the next
// push reuses that slot. Callers therefore finish their comparisons before they push a result.
static char *pop_key()
{
    stack_entry *e = pop(STK_STRING);
    // A null text becomes a fresh empty one stored in the entry itself, so the key can be
    // lower-cased and compared without null checks and belongs to the entry like other texts.
    if (!e->pointer)
        e->pointer = my_strdup("");
    auto *key = static_cast<char *>(e->pointer);
    lower_key(key);
    return key;
}

// Keys answered by the application object's desktop metrics.
struct desktop_key {
    const char *key;
    int (*query)(ki_app *);
};
// The names must be written in lower case, because pop_key() has already lowered the key they are
// compared with.
static const desktop_key desktop_keys[] = {
    {"deskbarposition", ki_DeskbarPosition}, {"deskbarexpanded", ki_DeskbarExpanded},
    {"deskbarwidth", ki_DeskbarWidth},       {"deskbarheight", ki_DeskbarHeight},
    {"deskbar-x", ki_DeskbarX},              {"deskbar-y", ki_DeskbarY},
    {"desktopwidth", ki_DesktopWidth},       {"desktopheight", ki_DesktopHeight},
    {"scrollbarwidth", ki_ScrollbarWidth},   {"menuheight", ki_MenuHeight},
    {"tabheight", ki_TabHeight},
};

// Null means that the key is not a desktop metric, which lets peek_number() go on to its remaining
// keys.
static const desktop_key *find_desktop_key(const char *key)
{
    for (const desktop_key &k : desktop_keys)
        if (std::strcmp(key, k.key) == 0)
            return &k;
    return nullptr;
}

// A GUI failure stops the program with the statement's line and library.
static double desktop_metric(const command *cmd, const desktop_key *k)
{
    const char *library = cmd->lib && cmd->lib->short_name ? cmd->lib->short_name : "main";
    ki_SetCurrentLineNumber(cmd->line, library, ki_application());
    return k->query(ki_application());
}

// Each path reaches the single push at the end. An invalid key reports its error and still pushes
// 0, so the stack stays balanced.
static void peek_number(command *cmd)
{
    const char *key = pop_key();
    double result = 0;
    if (std::strcmp(key, "screenheight") == 0)
        result = 25;
    else if (std::strcmp(key, "screenwidth") == 0)
        result = 80;
    else if (const desktop_key *k = find_desktop_key(key))
        result = desktop_metric(cmd, k);
    else if (std::strcmp(key, "argument") == 0 || std::strcmp(key, "arguments") == 0)
        result = kobargc;
    else if (std::strcmp(key, "version") == 0)
        result = 1;
    else if (std::strcmp(key, "error") == 0)
        result = errorcode;
    else if (std::strcmp(key, "read_controls") == 0)
        result = read_controls ? 1 : 0;
    else if (std::strcmp(key, "isbound") == 0)
        result = is_bound ? 1 : 0;
    else if (key[0] == '#')
        error(ERR, "don't use quotes when peeking into a file");
    else
        error(ERR, "invalid peek");
    push_number(result);
}

static const char *infolevel_name()
{
    switch (infolevel) {
    case DEBUG: return "debug";
    case NOTE: return "note";
    case WARNING: return "warning";
    case ERR: return "error";
    case FATAL: return "fatal";
    default: return "unkown";
    }
}

static void peek_string(command *cmd)
{
    const char *key = pop_key();
    const char *result = "";
    if (std::strcmp(key, "infolevel") == 0) {
        result = infolevel_name();
    } else if (std::strcmp(key, "error") == 0) {
        result = errorstring;
    } else if (std::strcmp(key, "library") == 0) {
        result = cmd->lib && cmd->lib->short_name ? cmd->lib->short_name : "main";
    } else if (std::strcmp(key, "os") == 0) {
        result = "ZETA";
    } else if (std::strcmp(key, "directory") == 0) {
        result = appdirectory ? appdirectory : "";
    } else if (std::strcmp(key, "refsreceived") == 0) {
        result = refsRec ? refsRec : "";
    } else if (std::strcmp(key, "argument") == 0 || std::strcmp(key, "arguments") == 0) {
        // The index moves up as kobargc moves down, so peek("argument") gives the number still to
        // be read. With two arguments left, two calls return them in order and bring the count to
        // 0; a third call returns "".
        if (kobargc > 0 && kobargv && kobargv[next_argument]) {
            result = kobargv[next_argument++];
            kobargc--;
        }
    } else {
        error(ERR, "invalid peek");
    }
    push_string(result);
}

static void peek_string2(command *)
{
    // The name was pushed last and so comes off first. Only the key is lower-cased; the variable's
    // name goes to getenv with its case unchanged.
    auto *name = static_cast<const char *>(pop(STK_STRING)->pointer);
    const char *key = pop_key();
    const char *result = "";
    if (std::strcmp(key, "env") == 0 || std::strcmp(key, "environment") == 0) {
        const char *value = name ? std::getenv(name) : nullptr;
        result = value ? value : "";
    } else {
        error(ERR, "invalid peek");
    }
    push_string(result);
}

// Only the first letter counts, in either case: "debug", "D" and "d" all select DEBUG. An empty
// value has the null byte as its letter, so it ends in the error and leaves the level as it was.
static void set_infolevel(const char *value)
{
    char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(value[0])));
    switch (letter) {
    case 'd': infolevel = DEBUG; break;
    case 'e': infolevel = ERR; break;
    case 'f': infolevel = FATAL; break;
    case 'n': infolevel = NOTE; break;
    case 'w': infolevel = WARNING; break;
    default: error(ERR, "invalid infolevel"); return;
    }
    // Tested after the assignment, so the new level decides: switching to debug is announced,
    // switching away from it is not.
    if (infolevel == DEBUG)
        errorf(DEBUG, "switching infolevel to '%c'", letter);
}

// The match is exact. Poke lowers its key but not its value, so "Subs" is not recognised and ends
// as an invalid poke.
static bool is_sub_dump(const char *value)
{
    return std::strcmp(value, "sub") == 0 || std::strcmp(value, "subs") == 0 ||
           std::strcmp(value, "subroutine") == 0 || std::strcmp(value, "subroutines") == 0;
}

// POKE key$, value: tag 's' for a string value, 'd' for a number.
static void poke_command(command *cmd)
{
    bool string_value = cmd->tag == 's';
    const char *text = nullptr;
    double number = 0;
    if (string_value) {
        text = static_cast<const char *>(pop(STK_STRING)->pointer);
        if (!text)
            text = "";
    } else {
        number = pop(STK_NUMBER)->value;
    }
    const char *key = pop_key();

    // The kind of value is part of each match: "read_controls" with a string, or "infolevel" with
    // a number, falls through to the errors at the end.
    if (string_value && std::strcmp(key, "dump") == 0 && std::strcmp(text, "symbols") == 0)
        dump_sym();
    else if (string_value && std::strcmp(key, "dump") == 0 && is_sub_dump(text))
        dump_sub(1);
    else if (string_value && std::strcmp(key, "infolevel") == 0)
        set_infolevel(text);
    else if (string_value && std::strcmp(key, "stdout") == 0) {
        note_buffered_output();
        std::fputs(text, stdout);
    }
    else if (!string_value && std::strcmp(key, "read_controls") == 0)
        read_controls = number != 0 ? 1 : 0;
    else if (key[0] == '#')
        error(ERR, "don't use quotes when poking into file");
    else
        error(ERR, "invalid poke");
}

char *run_for_output(const char *command)
{
    flush_output(); // the command sees everything written so far
#ifdef KOB_FUZZ
    // Fuzzed programs never reach a shell.
    (void)command;
    return my_strdup("");
#endif
    FILE *pipe = popen(command, "r");
    // A command that the shell cannot find does not end here: the shell itself has started, so the
    // result is an empty text rather than null.
    if (!pipe)
        return nullptr;
    std::size_t size = 0, capacity = 128;
    auto *result = static_cast<char *>(my_malloc(capacity));
    char chunk[100];
    std::size_t got;
    // A read of 0 bytes normally means the end of the output, but a signal can also interrupt it;
    // that case is retried instead of cutting the text short.
    while ((got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0 ||
           (std::ferror(pipe) && errno == EINTR)) {
        if (got == 0) {
            // The error flag stays set until cleared. With errno still EINTR, the real end of the
            // output would otherwise look like one more interruption and the loop would not
            // finish.
            std::clearerr(pipe);
            continue;
        }
        // The extra 1 keeps room for the closing null byte. With 100 bytes held and 100 more read,
        // 201 exceeds 128 and the capacity becomes 256.
        if (size + got + 1 > capacity) {
            while (size + got + 1 > capacity)
                capacity *= 2;
            auto *bigger = static_cast<char *>(my_malloc(capacity));
            std::memcpy(bigger, result, size);
            my_free(result);
            result = bigger;
        }
        std::memcpy(result + size, chunk, got);
        size += got;
    }
    result[size] = '\0';
    // Waits for the command to end; its exit status is dropped, so a failing command still returns
    // what it wrote.
    pclose(pipe);
    return result;
}

// system$(command$): what the command writes to its standard output.
static void system_string(command *)
{
    auto *command = static_cast<const char *>(pop(STK_STRING)->pointer);
    if (!command)
        command = "";
    char *output = run_for_output(command);
    if (!output) {
        // The message must come before the push, since command still points into the popped entry.
        errorf(ERR, "couldn't execute '%s'", command);
        push_string("");
        return;
    }
    push_string_owned(output);
}

// system(command$): the command writes to our own standard output.
static void system_number(command *)
{
    auto *command = static_cast<const char *>(pop(STK_STRING)->pointer);
    flush_output(); // the command sees everything written so far
    std::fflush(stderr);
#ifdef KOB_FUZZ
    // Fuzzed programs never reach a shell.
    (void)command;
    int result = 0;
#else
    // The status is passed on undecoded: on Linux, a command that exits with code 1 gives 256.
    int result = std::system(command ? command : "");
#endif
    push_number(result);
}

// The starting point of this clock is arbitrary, so only differences mean anything. Setting the
// system's time does not shift it, and so cannot stretch or shorten a wait.
static double monotonic_seconds()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

// WAIT seconds (also PAUSE and SLEEP): fractions count, a negative time is none.
static void wait_command(command *)
{
    double seconds = pop(STK_NUMBER)->value;
    // Written as a negation so that NaN also returns at once; it would pass a test for seconds <=
    // 0.
    if (!(seconds > 0))
        return;
#ifdef KOB_FUZZ
    return; // fuzzed programs do not wait
#endif
    flush_output(); // a waiting program holds nothing back
    // Waits longer than the int range of seconds are waits of that range.
    if (seconds > 2147483647.0)
        seconds = 2147483647.0;
    // The deadline is fixed once, so repeated interruptions do not lengthen the wait: 10 seconds
    // interrupted after 4 leave 6.
    double until = monotonic_seconds() + seconds;
    while (seconds > 0) {
        double whole = std::floor(seconds);
        timeval tv;
        tv.tv_sec = to_int(whole);
        // The fraction is below 1, which keeps the microseconds under a million as select
        // requires. A wait of 2.5 becomes 2 seconds and 500000 microseconds.
        tv.tv_usec = static_cast<suseconds_t>((seconds - whole) * 1e6);
        // With no descriptors to watch, select is just a sleep, and 0 means that the time has run
        // out.
        if (select(0, nullptr, nullptr, nullptr, &tv) == 0)
            break;
        // Interrupted: stop when a signal is to be acted on, else wait the rest.
        if (errno != EINTR || signal_arrived)
            break;
        seconds = until - monotonic_seconds();
    }
}

// The pointer is read at each BELL, so a beep installed after registration still takes effect. It
// is called unchecked and must not be null.
static void bell_command(command *) { ring_bell(); }

// Those given to set_function push exactly one result on each path, errors included; the
// statements given to set_handler take their operands and push nothing.
void register_system_handlers()
{
    set_function(FN_PEEK, peek_number);
    set_function(FN_PEEK_S, peek_string);
    set_function(FN_PEEK_S2, peek_string2);
    set_function(FN_SYSTEM_S, system_string);
    set_function(FN_SYSTEM, system_number);
    set_handler(POKE, poke_command);
    set_handler(WAIT, wait_command);
    set_handler(BELL, bell_command);
}

} // namespace kob
