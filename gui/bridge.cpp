#include "driver/command.h"

namespace kob {

void register_gui_handlers() {}

} // namespace kob
