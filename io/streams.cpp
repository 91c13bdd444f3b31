// The stream table: OPEN, CLOSE, SEEK, TELL, eof, PEEK and POKE on streams, and
// the selection of the stream that PRINT and INPUT work on.
//
// Plain files get a large stdio buffer and are flushed when needed: at CLOSE,
// whenever two open streams share one file (so that each sees what the other
// wrote), before the program waits, at every ending, and otherwise a short
// while after output first stays in the buffer (the watchdog of
// runtime/signals.cpp asks the run loop to flush). Devices, pipes and files
// opened twice are flushed after every write.
#include "io/streams.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/functions.h"
#include "core/places.h"
#include "core/command.h"
#include "core/diag.h"
#include "core/host.h"
#include "io/io.h"
#include "core/stack.h"
#include "runtime/signals.h"

namespace kob {

std::FILE *streams[stream_table_size];
int stream_modes[stream_table_size];
int currstr = console_stream;
int oldstream = console_stream;

namespace {

constexpr std::size_t file_buffer_size = 128 * 1024;

struct stream_info {
    char *buffer = nullptr; // our stdio buffer, freed after fclose
    bool regular = false;   // a plain file (not a device, pipe or socket)
    bool shared = false;    // another open stream uses the same file
    bool failed = false;    // a write failure was reported already
    dev_t dev = 0;
    ino_t ino = 0;
};

stream_info info[stream_table_size];
bool stdin_may_block = true; // standard input is not a plain file
// Console output is shown at the end of every statement when someone may be
// watching it (a terminal, a pipe); into a file it keeps the stdio buffer and
// is written before the program reads the console, reports, runs an outside
// command or ends.
bool console_shown_at_once = true;

} // namespace

void report_write_failure(int n)
{
    if (info[n].failed)
        return;
    info[n].failed = true;
    errorf(ERR, "could not write to stream %d: %s", n, std::strerror(errno));
}

namespace {

// A write to a pipe or device may be cut short by a signal; the program then
// acts on the signal and, if it goes on, the rest is written.
void interrupted(std::FILE *file)
{
    std::clearerr(file);
    if (program_state == STATE_RUNNING)
        check_signal();
}

bool put_bytes(std::FILE *file, const char *text, std::size_t length)
{
#ifdef __GLIBC__
    // A short text that fits the room left in the buffer is copied there
    // directly, as putc_unlocked does byte by byte; fwrite's bookkeeping costs
    // more than the copy of a PRINT item.
    if (length && length <= static_cast<std::size_t>(file->_IO_write_end - file->_IO_write_ptr)) {
        std::memcpy(file->_IO_write_ptr, text, length);
        file->_IO_write_ptr += length;
        return true;
    }
#endif
    while (length) {
#ifdef __GLIBC__
        std::size_t done = fwrite_unlocked(text, 1, length, file); // one thread uses it
#else
        std::size_t done = std::fwrite(text, 1, length, file);
#endif
        text += done;
        length -= done;
        if (length) {
            if (errno != EINTR)
                return false;
            interrupted(file);
        }
    }
    return true;
}

bool flush_file(std::FILE *file)
{
    while (std::fflush(file) != 0) {
        if (errno != EINTR)
            return false;
        interrupted(file);
    }
    return true;
}

bool same_file(int a, int b)
{
    return info[a].dev == info[b].dev && info[a].ino == info[b].ino;
}

// Marks n and every other open stream on its file as shared. What the others
// hold in their buffers goes to the file first, to keep the order of writes.
void note_sharing(int n)
{
    for (int m = 1; m < stream_table_size; m++) {
        if (m != n && streams[m] && same_file(m, n)) {
            info[m].shared = info[n].shared = true;
            if ((stream_modes[m] & MODE_WRITE) && !flush_file(streams[m]))
                report_write_failure(m);
        }
    }
}

// n is about to close: the streams on its file may no longer share it.
void forget_sharing(int n)
{
    if (!info[n].shared)
        return;
    for (int m = 1; m < stream_table_size; m++) {
        if (m == n || !streams[m] || !same_file(m, n))
            continue;
        bool still = false;
        for (int k = 1; k < stream_table_size && !still; k++)
            still = k != n && k != m && streams[k] && same_file(k, m);
        info[m].shared = still;
    }
    info[n].shared = false;
}

const struct {
    const char *text;
    int bits;
} open_modes[] = {
    {"r", MODE_READ}, {"w", MODE_WRITE}, {"a", MODE_WRITE},
    {"rb", MODE_READ}, {"wb", MODE_WRITE}, {"ab", MODE_WRITE},
};

int mode_bits(const char *mode)
{
    for (const auto &m : open_modes)
        if (std::strcmp(m.text, mode) == 0)
            return m.bits;
    return 0;
}

// Opens a file for a stream; fills errno and returns null on failure. A
// directory opened for reading counts as a failure, as it does for writing.
std::FILE *open_file(const char *name, const char *mode, stream_info &si)
{
    flush_pending_output(); // opening a FIFO may wait
    const std::string path = map_system_path(name);
    std::FILE *f;
    for (;;) {
        f = std::fopen(path.c_str(), mode);
        if (f || errno != EINTR)
            break;
        check_signal(); // opening a FIFO waits for its other end
    }
    if (!f)
        return nullptr;
    struct stat st;
    if (fstat(fileno(f), &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
            std::fclose(f);
            errno = EISDIR;
            return nullptr;
        }
        si.regular = S_ISREG(st.st_mode);
        si.dev = st.st_dev;
        si.ino = st.st_ino;
    } else {
        si.regular = false;
        si.dev = 0;
        si.ino = 0;
    }
    if (si.regular) {
        si.buffer = static_cast<char *>(my_malloc(file_buffer_size));
        std::setvbuf(f, si.buffer, _IOFBF, file_buffer_size);
    }
    return f;
}

// Closes stream n; false (with errno) when its last writes failed.
bool close_stream(int n)
{
    forget_sharing(n);
    bool ok = std::fclose(streams[n]) == 0;
    int saved = errno;
    streams[n] = nullptr;
    stream_modes[n] = 0;
    my_free(info[n].buffer);
    info[n] = stream_info{};
    errno = saved;
    return ok;
}

char *take_string(stack_entry *e)
{
    return my_strdup(e->pointer ? static_cast<char *>(e->pointer) : "");
}

} // namespace

void report_invalid_stream(int n)
{
    errorf(ERR, "invalid stream: %d (can handle only streams from 1 to %d)", n, max_stream);
}


void init_streams()
{
    for (int n = 1; n < stream_table_size; n++) {
        if (streams[n])
            close_stream(n);
    }
    streams[0] = stdin;
    stream_modes[0] = MODE_READ | MODE_WRITE;
    struct stat st;
    stdin_may_block = !(fstat(STDIN_FILENO, &st) == 0 && S_ISREG(st.st_mode));
    console_shown_at_once = isatty(STDOUT_FILENO) ||
                            (fstat(STDOUT_FILENO, &st) == 0 &&
                             (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode)));
    currstr = oldstream = console_stream;
}

// Flushes the streams open for writing that are plain files, or the others.
static void flush_written(bool regular)
{
    for (int n = 1; n < stream_table_size; n++) {
        if (streams[n] && (stream_modes[n] & MODE_WRITE) && info[n].regular == regular &&
            !flush_file(streams[n]))
            report_write_failure(n);
    }
}

static void flush_plain_files()
{
    flush_written(true);
    if (!console_shown_at_once)
        std::fflush(stdout);
    // Only now: a signal that comes during the flush waits for its end.
    output_pending.store(false, std::memory_order_relaxed);
}

void flush_streams()
{
    // The plain files first: flushing a pipe whose reader does not read may
    // wait for long.
    flush_plain_files();
    flush_written(false);
    std::fflush(nullptr);
}

void prepare_read(int n)
{
    if (!info[n].shared)
        return;
    for (int m = 1; m < stream_table_size; m++) {
        if (m != n && streams[m] && (stream_modes[m] & MODE_WRITE) && same_file(m, n) &&
            !flush_file(streams[m]))
            report_write_failure(m);
    }
    // What was written after the reader met the end is there now.
    if (std::feof(streams[n]))
        std::clearerr(streams[n]);
}

void after_write(int n)
{
    if ((info[n].shared || !info[n].regular) && !flush_file(streams[n]))
        report_write_failure(n);
}

namespace {

// Whether stdio holds unread input for the file, so that a read returns at once.
bool input_buffered(std::FILE *file)
{
#ifdef __GLIBC__
    return file->_IO_read_ptr < file->_IO_read_end;
#else
    (void)file;
    return false;
#endif
}

// Waits until fd has input, acting on signals meanwhile. A signal may be
// taken by another thread of the process, so a blocking read would not be
// interrupted by it: the wait looks at the signal state every 100 ms. When
// there is no input yet, what the program printed is written out first.
void wait_for_input(int fd)
{
    for (bool waiting = false;; waiting = true) {
        if (signal_arrived)
            check_signal();
        struct pollfd p = {fd, POLLIN, 0};
        int r = poll(&p, 1, waiting ? 100 : 0);
        if (r > 0 || (r < 0 && errno != EINTR))
            return;
        if (!waiting)
            flush_pending_output();
    }
}

} // namespace

int read_byte_waiting(std::FILE *file, bool may_block)
{
    for (;;) {
        if (may_block && !input_buffered(file))
            wait_for_input(fileno(file));
        int c = getc_unlocked(file);
        if (c != EOF || !std::ferror(file) || errno != EINTR)
            return c;
        // The read was cut short by a signal: act on it, and go on waiting if
        // the program is to continue.
        std::clearerr(file);
        check_signal();
    }
}

bool stream_may_block(int n) { return !info[n].regular; }

int read_stream_byte(int n) { return read_byte(streams[n], stream_may_block(n)); }

int read_console_byte() { return read_byte(stdin, stdin_may_block); }

// Writes to stream n (open for writing) and reports a failure.
static void write_stream(int n, const char *text, std::size_t length)
{
    // Marked before the write, so that a signal meanwhile has it flushed.
    bool kept_buffered = info[n].regular && !info[n].shared;
    if (kept_buffered)
        note_buffered_output();
    if (!put_bytes(streams[n], text, length)) {
        report_write_failure(n);
        return;
    }
    if (!kept_buffered)
        after_write(n);
}

std::FILE *file_for_whole_print(int n)
{
    if (!valid_stream(n) || !(stream_modes[n] & MODE_WRITE) || !info[n].regular || info[n].shared)
        return nullptr;
    return streams[n];
}

std::FILE *file_for_whole_line(int selection)
{
    int n = selection;
    if (!valid_stream(n) || !(stream_modes[n] & MODE_READ) || !info[n].regular || info[n].shared)
        return nullptr;
    return streams[n];
}

bool put_into_buffer(std::FILE *file, const char *text, std::size_t length)
{
#ifdef __GLIBC__
    if (!length || length > static_cast<std::size_t>(file->_IO_write_end - file->_IO_write_ptr))
        return false;
    note_buffered_output();
    std::memcpy(file->_IO_write_ptr, text, length);
    file->_IO_write_ptr += length;
    return true;
#else
    (void)file;
    (void)text;
    (void)length;
    return false;
#endif
}

void write_selected(const char *text, std::size_t length)
{
    if (is_console(currstr)) {
        if (!console_shown_at_once)
            note_buffered_output();
        std::fwrite(text, 1, length, stdout);
    } else {
        int n = currstr < 0 ? -currstr : currstr;
        write_stream(n, text, length);
    }
    prompted = true;
}

void select_stream(int selection) { currstr = selection; }

bool check_writable()
{
    if (is_console(currstr))
        return true;
    int n = currstr < 0 ? -currstr : currstr;
    if (currstr < 0 && n < stream_table_size && (stream_modes[n] & MODE_WRITE))
        return true;
    errorf(ERR, "stream %d not open for writing or printing", n);
    return false;
}

bool check_readable()
{
    if (is_console(currstr))
        return true;
    int n = currstr < 0 ? -currstr : currstr;
    if (currstr > 0 && n < stream_table_size && (stream_modes[n] & MODE_READ))
        return true;
    errorf(ERR, "stream %d not open for reading", n);
    return false;
}

// OPEN: tag bit 1 a number was given, bit 2 a mode was given.
void myopen(command *cmd)
{
    bool has_number = cmd->tag & 1;
    bool has_mode = cmd->tag & 2;
    char *mode = has_mode ? take_string(pop(STK_STRING)) : my_strdup("r");
    char *name = take_string(pop(STK_STRING));
    int n = 0;
    if (has_number) {
        n = to_int(pop(STK_NUMBER)->value);
    } else {
        for (int m = 1; m <= max_free_stream && !n; m++)
            if (!stream_modes[m])
                n = m;
        if (!n) {
            errorcode = 5;
            bformat(errorstring, message_size, "reached maximum number of open files");
            push_number(0);
            my_free(mode);
            my_free(name);
            return;
        }
    }

    double result = 0;
    int bits = mode_bits(mode);
    if (!valid_stream(n)) {
        errorcode = 9;
        bformat(errorstring, message_size, "invalid stream number %d", n);
    } else if (stream_modes[n]) {
        errorcode = 2;
        bformat(errorstring, message_size, "stream already in use");
    } else if (!bits) {
        errorcode = 3;
        bformat(errorstring, message_size, "'%s' is not a valid filemode", mode);
    } else {
        stream_info si;
        std::FILE *f = open_file(name, mode, si);
        if (!f) {
            errorcode = 4;
            bformat(errorstring, message_size, "could not open '%s': %s", name,
                    std::strerror(errno));
        } else {
            streams[n] = f;
            stream_modes[n] = bits;
            info[n] = si;
            note_sharing(n);
            errorcode = 0;
            result = n;
        }
    }
    push_number(result);
    my_free(mode);
    my_free(name);
}

// CHECKOPEN and CHECKSEEK: the statement forms stop the program on failure.
void checkopen(command *)
{
    if (pop(STK_NUMBER)->value <= 0)
        error(ERR, errorstring);
}

void checkseek(command *cmd) { checkopen(cmd); }

void myclose(command *)
{
    int n = to_int(pop(STK_NUMBER)->value);
    if (n == console_stream)
        return;
    if (!valid_stream(n)) {
        report_invalid_stream(n);
        return;
    }
    if (!stream_modes[n]) {
        errorf(WARNING, "stream %d already closed", n);
        return;
    }
    bool writing = stream_modes[n] & MODE_WRITE;
    bool reported = info[n].failed;
    if (!close_stream(n) && writing && !reported)
        errorf(ERR, "could not write to stream %d: %s", n, std::strerror(errno));
}

// SEEK (from the beginning) and SEEK2 (with a mode text).
void myseek(command *cmd)
{
    std::string mode = "begin";
    if (cmd->type == SEEK2) {
        stack_entry *e = pop(STK_STRING);
        mode = e->pointer ? static_cast<char *>(e->pointer) : "";
    }
    int position = to_int(pop(STK_NUMBER)->value);
    int n = to_int(pop(STK_NUMBER)->value);
    double result = 0;

    std::string lower = mode;
    for (char &c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    int whence = -1;
    if (lower == "begin")
        whence = SEEK_SET;
    else if (lower == "end")
        whence = SEEK_END;
    else if (lower == "here")
        whence = SEEK_CUR;

    if (whence < 0) {
        errorcode = 12;
        bformat(errorstring, message_size, "seek mode '%s' is none of begin,end,here",
                mode.c_str());
    } else if (n == console_stream) {
        result = 1; // the console has no position: nothing to do, and nothing failed
    } else if (!valid_stream(n)) {
        report_invalid_stream(n);
    } else if (!stream_modes[n]) {
        errorcode = 11;
        bformat(errorstring, message_size, "stream %d not open", n);
    } else if (std::fseek(streams[n], position, whence) != 0) {
        errorcode = 10;
        bformat(errorstring, message_size, "could not position stream %d to byte %d", n, position);
    } else {
        result = 1;
    }
    push_number(result);
}

// tell(#n): the byte position.
static void fn_tell(command *)
{
    int n = to_int(pop(STK_NUMBER)->value);
    double result = 0;
    if (n == console_stream) {
        result = 0; // the console has no position
    } else if (!valid_stream(n)) {
        report_invalid_stream(n);
    } else if (!stream_modes[n]) {
        errorf(ERR, "stream %d not opened", n);
    } else {
        result = static_cast<double>(std::ftell(streams[n]));
    }
    push_number(result);
}

// Reads one byte from standard input for PEEK(#0).
static int console_byte()
{
    std::fflush(stdout);
    return read_console_byte();
}

// peek(#n): the next byte, or -1 at the end of the file.
static void fn_peekfile(command *)
{
    int n = to_int(pop(STK_NUMBER)->value);
    double result = 0;
    if (n == 0 || n == console_stream) {
        int c = console_byte();
        result = c == EOF ? -1 : c;
    } else if (!valid_stream(n)) {
        report_invalid_stream(n);
    } else if (!(stream_modes[n] & MODE_READ)) {
        errorf(ERR, "stream %d not open for reading", n);
    } else {
        prepare_read(n);
        int c = read_stream_byte(n);
        result = c == EOF ? -1 : c;
    }
    push_number(result);
}

// eof(#n): 1 at the end of the file (and for a stream not open for reading).
void testeof(command *)
{
    int n = to_int(pop(STK_NUMBER)->value);
    double result = 1;
    if (n == console_stream) {
        result = 0; // the console's input never counts as ended
    } else if (!valid_stream(n)) {
        report_invalid_stream(n);
    } else if (stream_modes[n] & MODE_READ) {
        prepare_read(n);
        int c = read_stream_byte(n);
        if (c != EOF) {
            std::ungetc(c, streams[n]);
            result = 0;
        }
    }
    push_number(result);
}

// POKE #n, x (tag 'D', one byte) and POKE #n, s$ (tag 'S', the string).
void pokefile(command *cmd)
{
    char *text = nullptr;
    double value = 0;
    if (cmd->tag == 'S')
        text = take_string(pop(STK_STRING));
    else
        value = pop(STK_NUMBER)->value;
    int n = to_int(pop(STK_NUMBER)->value);

    char byte = 0;
    bool in_range = text || (value >= 0 && value <= 255);
    if (in_range && !text)
        byte = static_cast<char>(static_cast<unsigned char>(to_int(value)));
    const char *data = text ? text : &byte;
    std::size_t length = text ? std::strlen(text) : 1;

    if (n == console_stream) {
        if (in_range) {
            if (!console_shown_at_once)
                note_buffered_output();
            std::fwrite(data, 1, length, stdout);
            if (console_shown_at_once)
                std::fflush(stdout);
        } else
            error(ERR, "stream poke out of byte range (0..255)");
    } else if (!valid_stream(n)) {
        report_invalid_stream(n);
    } else if (!(stream_modes[n] & MODE_WRITE)) {
        errorf(ERR, "Stream %d not open for writing", n);
    } else if (!in_range) {
        error(ERR, "stream poke out of byte range (0..255)");
    } else {
        write_stream(n, data, length);
    }
    my_free(text);
}

// cPUSHSTREAM: tag 1 selects for input, 0 for output. The selection in force
// is saved on the stack, so that nested statements (a PRINT inside a function
// called by a PRINT) give back exactly what they found.
void pushstream(command *cmd)
{
    int n = to_int(pop(STK_NUMBER)->value);
    if (n != console_stream && !valid_stream(n)) {
        report_invalid_stream(n);
        return;
    }
    int selection = cmd->tag ? n : -n;
    push_number(currstr);
    if (debugging())
        errorf(DEBUG, "pushing %d on stack, switching to %d", currstr, selection);
    oldstream = selection;
    select_stream(selection);
}

void popstream(command *)
{
    int selection = to_int(pop(STK_NUMBER)->value);
    if (debugging())
        errorf(DEBUG, "popping %d from stack, switching to it", selection);
    if (is_console(currstr) && console_shown_at_once)
        std::fflush(stdout);
    select_stream(selection);
}

void register_io_handlers()
{
    flush_output = flush_streams;
    flush_buffers = flush_plain_files;
    set_handler(OPEN, myopen);
    set_handler(CHECKOPEN, checkopen);
    set_handler(CHECKSEEK, checkseek);
    set_handler(CLOSE, myclose);
    set_handler(SEEK, myseek);
    set_handler(SEEK2, myseek);
    set_handler(TESTEOF, testeof);
    set_handler(POKEFILE, pokefile);
    set_handler(cPUSHSTREAM, pushstream);
    set_handler(cPOPSTREAM, popstream);
    set_function(FN_TELL, fn_tell);
    set_function(FN_PEEKFILE, fn_peekfile);
    register_print_handlers();
    register_input_handlers();
    register_screen_handlers();
}

} // namespace kob
