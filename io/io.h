// Internals shared by the stream, PRINT, INPUT and screen modules.
#pragma once

#include <cstddef>
#include <cstdio>

namespace kob {

struct command;

constexpr int stream_table_size = 128;
constexpr int max_stream = 124;       // highest number a program may name
constexpr int max_free_stream = 123;  // highest number OPEN without a number takes
constexpr int console_stream = 1234;  // standard input and standard output

enum { MODE_READ = 1, MODE_WRITE = 2 };

extern std::FILE *streams[stream_table_size];
extern int stream_modes[stream_table_size]; // 0 for a closed stream

// The selected stream: positive when selected for input, the negated number
// when selected for output, +-1234 for the console.
extern int currstr;
extern int oldstream;

inline bool valid_stream(int n) { return n >= 1 && n <= max_stream; }
inline bool is_console(int selection) { return selection == console_stream || selection == -console_stream; }
void report_invalid_stream(int n);

// Direction checks of the selected stream; each reports its failure.
bool check_writable();
bool check_readable();

// Writing to the selected output: the console or the selected file stream.
void write_selected(const char *text, std::size_t length);
void onestring(const char *text);
extern bool prompted; // something was written since the last console line was read

// Byte-wise reading of stream n (open for reading) and of standard input;
// both act on signals that arrive while they wait.
int read_stream_byte(int n);
int read_console_byte();
// Reading from a file that may have to wait for its input (a device, a pipe):
// the wait looks at the signals; a plain file is read directly.
int read_byte_waiting(std::FILE *file, bool may_block);
bool stream_may_block(int n);
inline int read_byte(std::FILE *file, bool may_block)
{
    if (!may_block) {
        int c = getc_unlocked(file);
        if (c != EOF)
            return c;
    }
    return read_byte_waiting(file, may_block);
}
// Before reading stream n: what other streams wrote to the same file is
// flushed, so that the reader sees it.
void prepare_read(int n);
// After writing to stream n: streams that share their file with another, and
// devices, are flushed at once; plain files keep their large buffer.
void after_write(int n);
void report_write_failure(int n);

// The console reader.
int onechar();
void backchar(int c);
bool console_line_used_up();
void reset_console_input(); // forget the current console line (for tests)

// Handlers, reachable for the unit tests.
void myopen(command *cmd);
void checkopen(command *cmd);
void myclose(command *cmd);
void myseek(command *cmd);
void checkseek(command *cmd);
void testeof(command *cmd);
void pokefile(command *cmd);
void pushstream(command *cmd);
void popstream(command *cmd);
void print(command *cmd);
void onestring_command(command *cmd);
void myread(command *cmd);
void check_prompt(command *cmd); // the "chkprompt" command
void select_stream(int selection);

// The default text of a PRINT number: a decimal integer when the value is one
// within the int range, else the "%g" form.
char *print_number_text(double value, char *buffer, std::size_t size);

// The terminal screen.
extern int curinized;
const char *key_name(int index); // the INKEY$ key names; null past the end
int key_name_count();
bool parse_screen_header(const char *text, int *width, int *height);
char *screen_region_text(int x1, int y1, int x2, int y2); // my_malloc'd, or null when too large

void register_print_handlers();
void register_input_handlers();
void register_screen_handlers();

} // namespace kob
