#include "parser.h"

#include "driver/diag.h"

int yyparse();
extern int yydebug;

namespace kob {

int parse_program()
{
#if YYDEBUG
    yydebug = parser_trace;
#endif
    return yyparse();
}

} // namespace kob
