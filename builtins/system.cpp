#include "driver/command.h"

namespace kob {

void register_system_handlers() {}

} // namespace kob
