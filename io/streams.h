// Numbered streams: the table of open files, the console pseudo-stream and the
// settings of the console reader that other parts of the system may change.
#pragma once

#include <cstddef>
#include <cstdio>

#include "core/host.h" // read_controls

namespace kob {

void init_streams();  // every stream closed; entry 0 is standard input
// Everything written so far reaches its file and the console. Safe at any time
// (the streams stay open); called at every shutdown and before running outside
// commands, so that they see what the program wrote.
void flush_streams();

// The file of stream n when a whole PRINT statement to it may be copied into
// its buffer: open for writing, a plain file no other stream shares (what is
// written there needs nothing after the write); else null.
std::FILE *file_for_whole_print(int n);
// Copies `length` bytes into the room left in the file's buffer, as writing
// them to the file would; false, with nothing done, when they do not fit.
bool put_into_buffer(std::FILE *file, const char *text, std::size_t length);

// The file of the selection when LINE INPUT may read a whole line from it at
// once: a stream open for reading, a plain file no other stream shares; else
// null.
std::FILE *file_for_whole_line(int selection);

// The terminal screen's fixed size (PEEK "screenheight" and "screenwidth").
constexpr int screen_lines = 25;
constexpr int screen_columns = 80;

} // namespace kob
