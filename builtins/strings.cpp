#include "driver/command.h"

namespace kob {

void register_string_handlers() {}

} // namespace kob
