// Parse-time state shared by the grammar's actions.
#pragma once

namespace kob {

extern int function_type;        // 0 outside a SUB, 1 numeric SUB, 2 string SUB
extern char *current_function;   // qualified name of the SUB being compiled
extern bool exported;
extern int tileol;               // 1 for LINE INPUT, 0 for INPUT

enum missing_kind { MISSING_ENDIF, MISSING_NEXT, MISSING_WEND, MISSING_UNTIL, MISSING_LOOP,
                    MISSING_ENDSUB, MISSING_KINDS };
extern int missing[MISSING_KINDS];
extern int missing_line[MISSING_KINDS];

void open_construct(int kind);   // count one more open construct, opened on this line
void close_construct(int kind);
void report_missing(int level, const char *message);
// At end of input: the open constructs, if any, reported; true if there were some.
bool report_open_constructs();

// Qualified names: variables and subroutines, and places (labels, static storage),
// which inside a SUB are private to it.
char *qualify(const char *name);
char *qualify_place(const char *name);

} // namespace kob
