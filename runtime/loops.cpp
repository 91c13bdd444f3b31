#include "driver/command.h"

namespace kob {

void register_loop_handlers() {}

} // namespace kob
