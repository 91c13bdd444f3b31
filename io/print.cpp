// PRINT items and the output routine.
#include <cstdio>
#include <cstring>
#include <vector>

#include "builtins/format.h"
#include "core/command.h"
#include "core/diag.h"
#include "io/io.h"
#include "io/streams.h"
#include "core/stack.h"
#include "runtime/string_append.h"
#include "runtime/symbols.h"

namespace kob {

// The kind of the previous PRINT item. It outlives the statement, so that
// "PRINT 1;" followed by "PRINT 2" still separates the numbers.
static int last = 'n';

void onestring(const char *text)
{
    if (!check_writable())
        return;
    write_selected(text, std::strlen(text));
}

void onestring_command(command *cmd)
{
    onestring(cmd->pointer ? static_cast<const char *>(cmd->pointer) : "");
}

char *print_number_text(double value, char *buffer, std::size_t size)
{
    // A whole number in the range is one its conversion to an integer keeps.
    if (value > -2147483648.0 && value < 2147483647.0 &&
        static_cast<double>(static_cast<long>(value)) == value && size >= 12) {
        // The decimal digits, written by hand: numbers are the commonest item.
        long n = static_cast<long>(value);
        char digits[12];
        int count = 0;
        unsigned long rest = n < 0 ? static_cast<unsigned long>(-n) : static_cast<unsigned long>(n);
        do {
            digits[count++] = static_cast<char>('0' + rest % 10);
            rest /= 10;
        } while (rest);
        char *p = buffer;
        if (n < 0)
            *p++ = '-';
        while (count)
            *p++ = digits[--count];
        *p = '\0';
    } else {
        format_number(value, buffer, size);
    }
    return buffer;
}

// Room for a USING result: a C-style format may ask for any width and
// precision, so the numbers written in the format count as well.
static std::size_t using_size(const char *format)
{
    std::size_t size = std::strlen(format) + 400;
    long run = 0;
    for (const char *p = format;; p++) {
        if (*p >= '0' && *p <= '9') {
            if (run < 1000000)
                run = run * 10 + (*p - '0');
            continue;
        }
        size += static_cast<std::size_t>(run);
        run = 0;
        if (!*p)
            break;
    }
    return size;
}

static char *popped_copy()
{
    stack_entry *e = pop(STK_STRING);
    return my_strdup(e->pointer ? static_cast<char *>(e->pointer) : "");
}

// A number with a USING format; the result is written after one blank when the
// previous item was a number too.
static void print_using(bool with_separators)
{
    char *separators = with_separators ? popped_copy() : nullptr;
    char *format = popped_copy();
    double value = pop(STK_NUMBER)->value;
    std::vector<char> text(using_size(format) + 2);
    text[0] = ' ';
    if (format_with(value, format, separators, text.data() + 1, text.size() - 1)) {
        const char *start = last == 'd' ? text.data() : text.data() + 1;
        write_selected(start, std::strlen(start));
    } else if (errorlevel > ERR) {
        // The formatter leaves the report to its caller.
        errorf(ERR, "'%s' is not a valid format", format);
    }
    last = 'd';
    my_free(format);
    my_free(separators);
}

void print(command *cmd)
{
    // On a stream that cannot be written the item leaves its operands alone;
    // the report stops the run.
    if (!check_writable())
        return;
    switch (cmd->tag) {
    case 'd': {
        char text[64];
        text[0] = ' ';
        print_number_text(pop(STK_NUMBER)->value, text + 1, sizeof text - 1);
        const char *start = last == 'd' ? text : text + 1;
        write_selected(start, std::strlen(start));
        last = 'd';
        break;
    }
    case 's': {
        stack_entry *e = pop(STK_STRING);
        const char *s = e->pointer ? static_cast<const char *>(e->pointer) : "";
        write_selected(s, std::strlen(s));
        last = 's';
        break;
    }
    case 'u': print_using(false); break;
    case 'U': print_using(true); break;
    case 'n':
        write_selected("\n", 1);
        last = 'n';
        break;
    case 't':
        write_selected("\t", 1);
        last = 't';
        break;
    default: errorf(ERR, "unknown print item '%c'", cmd->tag); break;
    }
}

// A PRINT statement to a file whose items are constants and variables
// (cPUSHSTREAM, then pushes each followed by its PRINT, newlines, tabs and
// the closing COLOUR, then cPOPSTREAM): its text gathered and copied into
// the file's buffer at once, with every effect of its commands but the
// slots they would have used above the top. Anything else, a text that
// does not fit the room left, or a variable not yet resolved: null, with
// nothing done, and the commands run one by one.
static command *print_whole_statement(command *push_stream)
{
    stack_entry *top = stackhead - 1;
    if (push_stream->tag != 0 || signal_arrived || stackhead == stackroot ||
        top->kind != STK_NUMBER || stackhead + 1 >= slots_made)
        return nullptr;
    int n = to_int(top->value);
    std::FILE *file = file_for_whole_print(n);
    if (!file)
        return nullptr;
    char text[512];
    std::size_t length = 0;
    int kind = last;
    bool written = false;
    command *c = push_stream->next;
    for (;; c = c->next) {
        const char *item = nullptr;
        double number = 0;
        switch (c->type) {
        case PUSHSTR: item = c->pointer ? static_cast<const char *>(c->pointer) : ""; break;
        case PUSHSTRSYM: {
            void *cache = cache_of(c);
            if (!cache || !(item = *static_cast<char **>(cache)))
                return nullptr;
            break;
        }
        case PUSHDBL: number = *static_cast<double *>(c->pointer); break;
        case PUSHDBLSYM: {
            void *cache = cache_of(c);
            if (!cache)
                return nullptr;
            number = *static_cast<double *>(cache);
            break;
        }
        case PRINT:
            if (c->tag != 'n' && c->tag != 't')
                return nullptr;
            if (length == sizeof text)
                return nullptr;
            text[length++] = c->tag == 'n' ? '\n' : '\t';
            kind = c->tag;
            written = true;
            continue;
        case COLOUR:
            if (c->args != 0)
                return nullptr;
            continue;
        case cPOPSTREAM: goto gathered;
        default: return nullptr;
        }
        command *print = c->next;
        if (print->type != PRINT || print->tag != (item ? 's' : 'd'))
            return nullptr;
        char digits[64];
        if (!item) {
            digits[0] = ' ';
            print_number_text(number, digits + 1, sizeof digits - 1);
            item = kind == 'd' ? digits : digits + 1;
        }
        std::size_t size = std::strlen(item);
        if (size > sizeof text - length)
            return nullptr;
        std::memcpy(text + length, item, size);
        length += size;
        kind = print->tag;
        written = true;
        c = print;
    }
gathered:
    // (Items that are all empty still mark the file as written: left to
    // the commands.)
    if (written && !put_into_buffer(file, text, length))
        return nullptr;
    // What cPUSHSTREAM and cPOPSTREAM leave: the stream number's slot holds
    // the selection in force, taken again.
    oldstream = -n;
    top->value = currstr;
    stackhead = top;
    if (written)
        prompted = true;
    last = kind;
    return c->next;
}

void register_print_handlers()
{
    print_statement_at_once = print_whole_statement;
    set_handler(PRINT, print);
    set_handler(ONESTRING, onestring_command);
}

} // namespace kob
