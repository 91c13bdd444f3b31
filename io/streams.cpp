#include "streams.h"

#include <cstdio>

#include "driver/command.h"

namespace kob {

void init_streams() {}
void flush_streams() { std::fflush(nullptr); }

void register_io_handlers() {}

} // namespace kob
