// The terminal-screen statements. This build has no character terminal: the
// statements are accepted and either report the missing support or do nothing,
// so that programs written for a terminal stop with a clear message.
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "core/functions.h"
#include "core/command.h"
#include "core/diag.h"
#include "core/host.h"
#include "io/io.h"
#include "core/stack.h"
#include "io/streams.h"

namespace kob {

int curinized = 0; // CLEAR SCREEN was called

namespace {

// The names INKEY$ gives special keys, ended by an empty entry.
const char *const keynames[] = {
    "error", "up",  "down",  "left",  "right", "del", "ins", "clear", "home", "end",
    "f0",    "f1",  "f2",    "f3",    "f4",    "f5",  "f6",  "f7",    "f8",   "f9",
    "f10",   "f11", "f12",   "f13",   "f14",   "f15", "f16", "f17",   "f18",  "f19",
    "f20",   "f21", "f22",   "f23",   "f24",   "backspace", "scrndown", "scrnup",
    "enter", "esc", "tab",   "",
};

const struct {
    const char *name;
    int number;
} colours[] = {
    {"black", 0}, {"bla", 0}, {"white", 1}, {"whi", 1}, {"red", 2},     {"blue", 3},
    {"blu", 3},   {"green", 4}, {"gre", 4}, {"yellow", 5}, {"yel", 5}, {"cyan", 6},
    {"cya", 6},   {"magenta", 7}, {"mag", 7},
};

int colour_number(const std::string &name)
{
    std::string lower = name;
    for (char &c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    for (const auto &entry : colours)
        if (lower == entry.name)
            return entry.number;
    return -1;
}

std::string popped_text()
{
    stack_entry *e = pop(STK_STRING);
    return e->pointer ? static_cast<const char *>(e->pointer) : "";
}

constexpr const char *not_initialised = "need to call 'clear screen' first";

// Every cell reads as an empty cell: the terminal is never initialised, so
// there is no content inside its area either.
constexpr const char cell_text[] = " blbl";
constexpr long long max_region_cells = 4L * 1024 * 1024;

void clearscreen(command *)
{
    curinized = 1;
    error(ERR, "ncurses support was not compiled!");
}

// AT(x, y): the position is dropped; output goes on where it is.
void move_cursor(command *)
{
    pop(STK_NUMBER);
    pop(STK_NUMBER);
}

// COLOUR: 0 reset at the end of every PRINT, 1 REVERSE, 2 a foreground, 3 a
// fore- and a background colour.
void colour(command *cmd)
{
    int kind = cmd->args;
    if (kind == 0)
        return;
    std::string fore, back;
    if (kind == 3)
        back = popped_text();
    if (kind >= 2)
        fore = popped_text();
    if (!curinized) {
        error(ERR, not_initialised);
        return;
    }
    if (kind >= 2 && colour_number(fore) < 0)
        errorf(ERR, "unknown foreground colour: '%s'", fore.c_str());
    else if (kind == 3 && colour_number(back) < 0)
        errorf(ERR, "unknown background colour: '%s'", back.c_str());
}

// PUTSCREEN s$ TO x, y: the text must carry its size header; nothing is drawn.
void putscreen(command *)
{
    pop(STK_NUMBER);
    pop(STK_NUMBER);
    std::string text = popped_text();
    int width, height;
    if (!parse_screen_header(text.c_str(), &width, &height))
        error(ERR, "illegal screen string");
}

void fn_inkey(command *)
{
    pop(STK_NUMBER); // the timeout
    error(ERR, not_initialised);
    push_string("");
}

void fn_getscreen(command *)
{
    int y2 = to_int(pop(STK_NUMBER)->value);
    int x2 = to_int(pop(STK_NUMBER)->value);
    int y1 = to_int(pop(STK_NUMBER)->value);
    int x1 = to_int(pop(STK_NUMBER)->value);
    char *text = screen_region_text(x1, y1, x2, y2);
    if (!text) {
        error(ERR, "screen region too large");
        push_string("");
        return;
    }
    push_string_owned(text);
}

bool screen_in_use() { return curinized != 0; }

} // namespace

const char *key_name(int index)
{
    if (index < 0 || index >= key_name_count())
        return nullptr;
    return keynames[index];
}

int key_name_count() { return static_cast<int>(sizeof keynames / sizeof keynames[0]); }

// "width,height:" at the start of a screen text.
bool parse_screen_header(const char *text, int *width, int *height)
{
    int used = 0;
    if (std::sscanf(text, "%d,%d%n", width, height, &used) != 2)
        return false;
    return text[used] == ':';
}

char *screen_region_text(int x1, int y1, int x2, int y2)
{
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    long long width = static_cast<long long>(x2) - x1 + 1;
    long long height = static_cast<long long>(y2) - y1 + 1;
    if (width * height > max_region_cells)
        return nullptr;
    char header[40];
    int header_length = std::snprintf(header, sizeof header, "%lld,%lld:", width, height);
    std::size_t cell_length = sizeof cell_text - 1;
    std::size_t total = static_cast<std::size_t>(header_length) +
                        static_cast<std::size_t>(width * height) * cell_length;
    auto *text = static_cast<char *>(my_malloc(total + 1));
    std::memcpy(text, header, static_cast<std::size_t>(header_length));
    char *p = text + header_length;
    for (long long x = 0; x < width; x++)
        for (long long y = 0; y < height; y++) {
            std::memcpy(p, cell_text, cell_length);
            p += cell_length;
        }
    // The text ends without the last character of its last cell.
    text[total - 1] = '\0';
    return text;
}

void register_screen_handlers()
{
    set_handler(CLEARSCR, clearscreen);
    set_handler(MOVE, move_cursor);
    set_handler(COLOUR, colour);
    set_handler(PUTCHAR, putscreen);
    set_function(FN_INKEY, fn_inkey);
    set_function(FN_GETSCREEN, fn_getscreen);
    terminal_initialised = screen_in_use;
}

} // namespace kob
