/*
 * Keeps track of what the parser has open and builds qualified names that outlive dotify's buffer.
 * open_construct and close_construct keep a count for each kind, and the two public report
 * functions read those counts: report_missing stops at the first kind still open, while
 * report_open_constructs goes through all of them.
 */
#include "frontend/parse_state.h"

#include <cstring>

#include "core/diag.h"
#include "frontend/lexer.h"
#include "frontend/library.h"

namespace kob {

int function_type = 0;
char *current_function = nullptr;
bool exported = false;
int tileol = 0;
int missing[MISSING_KINDS];
int missing_line[MISSING_KINDS];

void open_construct(int kind)
{
    missing[kind]++;
    missing_line[kind] = yylineno;
}

void close_construct(int kind) { missing[kind]--; }

// Describes the first open construct, in a fixed order of kinds.
static void report_open_construct(int level)
{
    if (missing[MISSING_ENDIF] > 0)
        errorf(level, "if statement starting at line %d has seen no 'endif' yet",
               missing_line[MISSING_ENDIF]);
    else if (missing[MISSING_NEXT] > 0)
        errorf(level, "for-loop starting at line %d has seen no 'next' yet",
               missing_line[MISSING_NEXT]);
    else if (missing[MISSING_WEND] > 0)
        errorf(level, "while-loop starting at line %d has seen no 'wend' yet",
               missing_line[MISSING_WEND]);
    else if (missing[MISSING_UNTIL] > 0)
        errorf(level, "repeat-loop starting at line %d has seen no 'until' yet",
               missing_line[MISSING_UNTIL]);
    else if (missing[MISSING_LOOP] > 0)
        errorf(level, "do-loop starting at line %d has seen no 'loop' yet",
               missing_line[MISSING_LOOP]);
}

void report_missing(int level, const char *message)
{
    // MISSING_ENDSUB lies past the end of this range, so an open SUB alone produces no message
    // here.
    for (int kind = MISSING_ENDIF; kind <= MISSING_LOOP; kind++) {
        if (missing[kind] > 0) {
            error(level, message);
            report_open_construct(level);
            return;
        }
    }
}

bool report_open_constructs()
{
    bool any = false;
    auto report = [&](int kind, const char *what) {
        if (missing[kind] > 0) {
            errorf(ERR, "%d %s(s) are missing (last at line %d)", missing[kind], what,
                   missing_line[kind]);
            any = true;
        }
    };
    report(MISSING_ENDIF, "endif");
    report(MISSING_NEXT, "next");
    report(MISSING_WEND, "wend");
    report(MISSING_UNTIL, "until");
    report(MISSING_LOOP, "loop");
    report(MISSING_ENDSUB, "end-sub");
    return any;
}
// Copies at once, since the next dotify call overwrites the buffer; the caller gets a string of
// its own.
char *qualify(const char *name) { return my_strdup(dotify(name, false)); }

char *qualify_place(const char *name)
{
    char *plain = my_strdup(dotify(name, false));
    if (!function_type)
        return plain;
    char *full = my_strdup(dotify(plain, true));
    my_free(plain);
    return full;
}

} // namespace kob
