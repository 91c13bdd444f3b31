#pragma once

namespace kob {

// Parses the input set up by open_main (or open_string) to its end; 0 on success.
int parse_program();

} // namespace kob
