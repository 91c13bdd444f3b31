#pragma once

namespace kob {

// Parses the input set up by open_main (or open_string) to its end; 0 on success.
int parse_program();

// A text made by the lexer for a token; released when the parse ends.
void keep_token_text(char *text);

} // namespace kob
