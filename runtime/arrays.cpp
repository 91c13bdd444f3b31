#include "driver/command.h"

namespace kob {

void register_array_handlers() {}

} // namespace kob
