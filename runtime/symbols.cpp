// Placeholder until the symbol commands are built: the global list only.
#include "symbols.h"

#include "driver/command.h"

namespace kob {

symlist *symroot, *symhead;

void init_symbols() { symroot = symhead = new symlist; }

void register_symbol_handlers() {}

} // namespace kob
