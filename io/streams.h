// Numbered streams: the table of open files, the console pseudo-stream and the
// settings of the console reader that other parts of the system may change.
#pragma once

#include "core/host.h" // read_controls

namespace kob {

void init_streams();  // every stream closed; entry 0 is standard input
// Everything written so far reaches its file and the console. Safe at any time
// (the streams stay open); called at every shutdown and before running outside
// commands, so that they see what the program wrote.
void flush_streams();

// The terminal screen's fixed size (PEEK "screenheight" and "screenwidth").
constexpr int screen_lines = 25;
constexpr int screen_columns = 80;

} // namespace kob
