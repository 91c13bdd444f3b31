#include "parser.h"

#include <vector>

#include "driver/diag.h"
#include "grammar.hpp"

namespace kob {

static std::vector<char *> token_texts;

void keep_token_text(char *text) { token_texts.push_back(text); }

int parse_program()
{
#if YYDEBUG
    yydebug = parser_trace;
#endif
    int result = yyparse();
    for (char *text : token_texts)
        my_free(text);
    token_texts.clear();
    return result;
}

} // namespace kob
