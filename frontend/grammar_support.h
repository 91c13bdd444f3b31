// What the generated parser needs from the rest of the front end.
#pragma once

#include "driver/command.h"
#include "driver/diag.h"
#include "frontend/emit.h"
#include "frontend/lexer.h"
#include "frontend/library.h"

int yylex();
void yyerror(const char *message);
