#include "driver/command.h"

namespace kob {

void register_strings_handlers() {}

} // namespace kob
