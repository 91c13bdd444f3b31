#include "driver/command.h"

namespace kob {

void register_data_handlers() {}

} // namespace kob
