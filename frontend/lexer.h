// What the lexer shares with the parser and the driver.
#pragma once

extern int yylineno;  // the line the parser is on; advanced by the parser, not the lexer

namespace kob {

extern int flex_line;   // newlines the lexer has passed
extern int fi_pending;  // one-line IFs still owed an implicit ENDIF
extern bool interactive;
extern bool check_compat;

int yylex_next();       // the scanner entry (wrapped by yylex for the parser)
void yyerror(const char *message);

} // namespace kob
