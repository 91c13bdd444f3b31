// Numbered streams: 0 is the console, 1 to 9 are files.
#pragma once

namespace kob {

void init_streams();     // streams 1 to 9 closed, stream 0 the console
void flush_streams();    // everything written reaches its file (called at every shutdown)

} // namespace kob
