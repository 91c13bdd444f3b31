#include "driver/command.h"

namespace kob {

void register_builtin_handlers() {}

} // namespace kob
