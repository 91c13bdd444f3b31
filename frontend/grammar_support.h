// What the generated parser needs from the rest of the front end: the emitters,
// and the actions too long to sit inside a grammar rule.
#pragma once

#include <cstdlib>

#include "core/function_codes.h"
#include "core/command.h"
#include "core/diag.h"
#include "frontend/emit.h"
#include "frontend/lexer.h"
#include "frontend/library.h"
#include "frontend/parse_state.h"
#include "frontend/parser.h"
#include "core/stack.h"
#include "core/switch_ids.h"
#include "runtime/symbols.h"

int yylex();
void yyerror(const char *message);

namespace kob {

// Qualified names, valid until a few more calls.
const char *name(const char *token);   // a variable, array or subroutine
char *place(const char *token);        // a label or static storage, private inside a SUB

void end_of_separator(int lines);      // a separator was read: count its lines
void string_constant(const char *text);// null text: the lexer found no closing quote
void return_statement(int value_kind); // 0 none, 1 number, 2 string

void for_start(const char *variable);
void for_test();
void for_next(const char *variable);
void for_end();
void loop_start(int missing_kind);
void loop_end();
void switch_start();
void switch_end();

void sub_start();
void sub_name(const char *token);
void sub_end();

void open_for(const char *mode);

extern int pending_colour;
void colour_command();

} // namespace kob
