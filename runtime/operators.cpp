#include "driver/command.h"

namespace kob {

void register_operator_handlers() {}

} // namespace kob
