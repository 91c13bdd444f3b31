#include "driver/command.h"

namespace kob {

void register_compile_handlers() {}

} // namespace kob
