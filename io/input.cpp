// INPUT and LINE INPUT: the character reader shared by the console and the file
// streams, and the item reader.
//
// Lines and items have no length limit: a line of any length is read whole,
// so that nothing is cut or split at some buffer size.
#include <malloc.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/command.h"
#include "core/diag.h"
#include "io/io.h"
#include "core/stack.h"
#include "io/streams.h"
#include "runtime/string_append.h"
#include "runtime/symbols.h"

namespace kob {

bool prompted = false;

namespace {

// The current console line with its newline (if it had one), and the next
// character to deliver. line_loaded is false before the first read and after
// the end of the line was delivered: the next read then takes a new line.
std::string linebuffer;
std::size_t currchar = 0;
bool line_loaded = false;

std::string buffer; // the item being assembled

void readline()
{
    // A prompt written without a newline must be visible while we wait, and
    // a signal that came before the wait is acted on now.
    std::fflush(stdout);
    if (signal_arrived)
        check_signal();
    linebuffer.clear();
    for (;;) {
        int c = read_console_byte();
        if (c == EOF)
            break;
        linebuffer.push_back(static_cast<char>(c));
        if (c == '\n')
            break;
    }
    currchar = 0;
    line_loaded = true;
    prompted = false;
}

// Control characters are dropped unless read_controls is set; a zero byte
// cannot be part of a string and is always dropped.
inline bool skipped(int c)
{
    return c == 0 || (!read_controls && (c < 32 || c == 127) && c != '\t');
}

// Where the characters come from: the console line, or a file.
struct source {
    bool console;
    std::FILE *file;
    bool may_block;
};

source selected_source()
{
    if (is_console(currstr))
        return {true, nullptr, false};
    return {false, streams[currstr], stream_may_block(currstr)};
}

int next_console_char()
{
    for (;;) {
        if (!line_loaded)
            readline();
        if (currchar >= linebuffer.size()) {
            line_loaded = false;
            return 0;
        }
        int c = static_cast<unsigned char>(linebuffer[currchar++]);
        if (c == '\n') {
            line_loaded = false;
            return 0;
        }
        if (!skipped(c))
            return c;
    }
}

// The next character of the selected (and checked) input; 0 at the end of
// the line or of the input.
inline int next_char(const source &from)
{
    if (from.console)
        return next_console_char();
    for (;;) {
        int c = read_byte(from.file, from.may_block);
        if (c == EOF || c == '\n')
            return 0;
        if (!skipped(c))
            return c;
    }
}

void give_back(const source &from, int c)
{
    if (from.console) {
        if (line_loaded && currchar > 0)
            currchar--;
    } else {
        std::ungetc(c, from.file);
    }
}

inline bool blank(int c) { return c == ' ' || c == '\t'; }

void push_item(const char *text, std::size_t length, bool number)
{
    if (!number) {
        push_string_owned(my_strndup(text, length));
        return;
    }
    double value = 0;
    if (length) {
        std::string item(text, length);
        char *end = nullptr;
        double v = std::strtod(item.c_str(), &end);
        if (end != item.c_str())
            value = v;
    }
    push_number(value);
}

// The length of the start of text, in whole words, that holds no control
// character and no 127 (a tab counts as one here; the byte-wise scan after it
// decides).
std::size_t plain_prefix(const char *text, std::size_t length)
{
    constexpr std::uint64_t ones = 0x0101010101010101u;
    constexpr std::uint64_t highs = 0x8080808080808080u;
    std::size_t done = 0;
    for (; done + 8 <= length; done += 8) {
        std::uint64_t word;
        std::memcpy(&word, text + done, 8);
        std::uint64_t below_32 = (word - ones * 32) & ~word & highs;
        std::uint64_t del = word ^ (ones * 127);
        std::uint64_t is_del = (del - ones) & ~del & highs;
        if (below_32 | is_del)
            break;
    }
    return done;
}

// LINE INPUT from a regular file, a whole line at a time: what next_char
// would deliver up to the end of the line, without the characters it drops;
// its length, the line at `line`.
std::size_t read_plain_line(std::FILE *file, const char *&text)
{
    static char *line = nullptr;
    static std::size_t capacity = 0;
    ssize_t n = getline(&line, &capacity, file);
    std::size_t kept = 0;
    if (n > 0) {
        std::size_t length = static_cast<std::size_t>(n);
        if (line[length - 1] == '\n')
            length--;
        // Most lines hold nothing to drop: only from the first such
        // character on are the others moved down.
        auto plain = [](unsigned char c) { return (c >= 32 && c != 127) || c == '\t'; };
        kept = plain_prefix(line, length);
        while (kept < length && plain(static_cast<unsigned char>(line[kept])))
            kept++;
        bool controls = read_controls != 0;
        for (std::size_t i = kept; i < length; i++) {
            auto c = static_cast<unsigned char>(line[i]);
            if (c != 0 && (controls || plain(c)))
                line[kept++] = line[i];
        }
    }
    text = line ? line : "";
    return kept;
}

void read_file_line(std::FILE *file, bool number)
{
    const char *line;
    std::size_t length = read_plain_line(file, line);
    push_item(line, length, number);
}

// LINE INPUT #n v$ from a plain file (cPUSHSTREAM, READ, POPSTRSYM,
// cPOPSTREAM) as its commands do it, the line put into the variable's own
// block where it fits; the command after the statement, or null with
// nothing done.
command *line_input_into_variable(command *push_stream)
{
    stack_entry *top = stackhead - 1;
    command *read = push_stream->next, *store = read->next, *pop_stream = store->next;
    if (signal_arrived || stackhead == stackroot || top->kind != STK_NUMBER ||
        stackhead + 1 >= slots_made ||
        read->type != READ || read->args == 0 || read->tag == 'd' || store->type != POPSTRSYM ||
        !cache_of(store) || pop_stream->type != cPOPSTREAM)
        return nullptr;
    int n = to_int(top->value);
    std::FILE *file = file_for_whole_line(n);
    if (!file)
        return nullptr;
    // What cPUSHSTREAM and cPOPSTREAM leave: the stream number's slot holds
    // the selection in force, taken again.
    oldstream = n;
    top->value = currstr;
    stackhead = top;
    const char *line;
    std::size_t length = read_plain_line(file, line);
    auto **text = static_cast<char **>(cache_of(store));
    char *own = *text;
    std::size_t room = own ? malloc_usable_size(own) : 0;
    if (length < room && room <= largest_block_kept) {
        std::memcpy(own, line, length);
        own[length] = '\0';
    } else {
        char *copy = my_strndup(line, length);
        my_free(own);
        *text = copy;
    }
    return pop_stream->next;
}

} // namespace

int onechar()
{
    if (!check_readable())
        return 0;
    return next_char(selected_source());
}

void backchar(int c)
{
    if (is_console(currstr) ||
        (currstr > 0 && currstr < stream_table_size && streams[currstr]))
        give_back(selected_source(), c);
}

bool console_line_used_up() { return !line_loaded; }

void reset_console_input()
{
    linebuffer.clear();
    currchar = 0;
    line_loaded = false;
}

// READ: one item of INPUT (args 0: ended by blanks) or LINE INPUT (args 1:
// the rest of the line); tag 'd' pushes a number, 's' a string.
void myread(command *cmd)
{
    bool tileol = cmd->args != 0;
    bool number = cmd->tag == 'd';
    if (!check_readable()) {
        if (number)
            push_number(0);
        else
            push_string("");
        return;
    }
    if (!is_console(currstr))
        prepare_read(currstr);

    // The item starts at the first character that is not a blank (INPUT) or
    // right here (LINE INPUT), and goes on to the end of the line or, for
    // INPUT, to the next blank.
    source from = selected_source();
    if (tileol && !from.console && !from.may_block) {
        read_file_line(from.file, number);
        return;
    }
    buffer.clear();
    int c = next_char(from);
    if (!tileol)
        while (blank(c))
            c = next_char(from);
    bool at_end = false;
    for (;;) {
        if (c == 0) {
            at_end = true;
            break;
        }
        if (!tileol && blank(c))
            break;
        buffer.push_back(static_cast<char>(c));
        c = next_char(from);
    }
    // Ended by a blank: the next item starts at the first character after
    // the blanks. The end of the line is not given back, so the line is used
    // up.
    if (!at_end) {
        do
            c = next_char(from);
        while (blank(c));
        if (c != 0)
            give_back(from, c);
    }

    push_item(buffer.data(), buffer.size(), number);
}

// Between two targets of one INPUT statement: ask again when the console line
// is used up and nothing was written since it was read.
void check_prompt(command *)
{
    if (currstr == console_stream && !line_loaded && !prompted)
        onestring("?");
}

void register_input_handlers()
{
    set_handler(READ, myread);
    line_input_statement_at_once = line_input_into_variable;
    set_handler(chkprompt, check_prompt);
}

} // namespace kob
