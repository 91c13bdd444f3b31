%{
// The grammar: an LALR(1) routing table. Each action emits its commands at the
// moment the parser gets there, so the command list comes out in postfix order;
// control structures are wired with generated labels that wait on the value stack.
#include <cctype>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "frontend/grammar_support.h"

using namespace kob;

static void syntax_error(const char *);
#define yyerror syntax_error

// Every token the parser reads is noted, so that a parse error can look back.
static int note_token(int token);
#define yylex() note_token(yylex())

// Deeply nested blocks and parentheses need a deep parser stack; beyond this
// depth the parse stops with a message instead of growing without end.
#define YYINITDEPTH 1000
#define YYMAXDEPTH 200000

// Gives up the parse at a statement boundary once an error has been reported.
#define GIVE_UP_ON_ERROR() do { if (errorlevel <= ERR) YYABORT; } while (0)
%}

%expect 0
%define parse.trace
%initial-action { release_tokens_read(); }

%union {
    double fnum;
    char *string;
    int sep;
}

%token <sep> tSEP
%token <fnum> tFNUM
%token <string> tSYMBOL tSTRSYM tDOCU tDIGITS tSTRING
%token tEXECUTE tCOMPILE tRUNTIME_CREATED_SUB tEXPORT tERROR tFOR tBREAK tSWITCH tCASE 
tDEFAULT tLOOP tDO tTO tAS tREADING tWRITING tSTEP tNEXT tWHILE tWEND tREPEAT tUNTIL tGOTO 
tGOSUB tSUB tLOCAL tSTATIC tON tINTERRUPT tCONTINUE tLABEL tIF tTHEN tELSE tELSIF tENDIF tOPEN 
tCLOSE tSEEK tTELL tPRINT tUSING tREVERSE tCOLOUR tINPUT tRETURN tDIM tEND tEXIT tREAD tDATA 
tRESTORE tAND tOR tNOT tEOR tWINDOW tPRINTER tSETUP tNEW tWAIT tBELL tLET tBIND tSET tLOCALIZE 
tBUTTON tALERT tMENU tCHECKBOX tRADIOBUTTON tTEXTCONTROL tLISTBOX tDROPBOX tADD tREMOVE tTEXT 
tRECT tDRAW tFLUSH tFILEPANEL tLAYOUT tTEXTEDIT tCOUNT tVIEW tBOXVIEW tTABVIEW tELLIPSE tDOT 
tLINE tCURVE tCIRCLE tCLEAR tSLIDER tOPTION tDROPZONE tCOLORCONTROL tTREEBOX tSORT tTOOLTIP 
tCOLUMNBOX tCOLUMN tCLIPBOARD tCOPY tSUBMENU tKEYBOARD tSELECT tCALENDAR tSCROLLBAR tCOLLAPSE 
tEXPAND tSOUND tPLAY tSTOP tSPLITVIEW tSTACKVIEW tTEXTURL tSPINCONTROL tPOPUPMENU tTHREAD 
tBITMAP tCANVAS tSHORTCUT tSAVE tISCOMPUTERON tSCREENSHOT tSTATUSBAR tPASTE tIMAGE tSVG 
tMESSAGE tTRANSLATE tGET tMOUSE tISMOUSEIN tMOUSEMOVE tSIN tASIN tCOS tACOS tTAN tATAN tEXP 
tLOG tSQRT tSQR tINT tFRAC tABS tSIG tMOD tRAN tMIN tMAX tLEFT tRIGHT tMID tLOWER tUPPER 
tLTRIM tRTRIM tTRIM tINSTR tRINSTR tLEN tVAL tSTR tINKEY tCHR tASC tHEX tBIN tDEC tAT tSCREEN 
tSYSTEM tDATE tTIME tPEEK tPOKE tTOKEN tSPLIT tGLOB tEXECUTE2 tSYSTEM2 tPEEK2 tTOKENALT 
tSPLITALT tNUMMESSAGE tGETNUM tMSEND tMYEOF tENDSUB tSEND tPUTCHAR tGETCHAR tARDIM tARSIZE 
tPOW tEQU tNEQ tLTN tLEQ tGTN tGEQ

%token tEOPROG tIMPORT

%type <string> label function_name
%type <fnum> number signed_number
%type <sep> print_body

%left tOR
%left tAND
%precedence tNOT
%left tNEQ
%left tGEQ
%left tLEQ
%left tLTN
%left tGTN
%left tEQU
%left '-' '+'
%left '*' '/'
%left tPOW
%precedence UMINUS
/* A comma after a GUI function's shorter form continues its longer form. */
%precedence ','

%%

program
  : statement_list tEOPROG { if (report_open_constructs()) YYABORT; YYACCEPT; }
  ;

statement_list
  : statement
  | statement_list { GIVE_UP_ON_ERROR(); } tSEP { end_of_separator($3); } statement
  ;

statement
  : %empty
  | assignment
  | control
  | declaration
  | io_statement
  | sub_definition
  | tLABEL label { create_label(place($2), LABEL); }
  | tGOTO label { create_goto(place($2)); }
  | tGOSUB label { create_gosub(place($2)); }
  | tON expression tGOTO { create_command(SKIPPER); } goto_list { create_command(NOP); }
  | tON expression tGOSUB { create_command(SKIPPER); } gosub_list { create_command(NOP); }
  | tON tINTERRUPT tBREAK { create_exception(1); }
  | tON tINTERRUPT tCONTINUE { create_exception(0); }
  | tSYMBOL '(' pushfree call_list ')' { create_call(name($1)); create_command(POP); }
  | tSTRSYM '(' pushfree call_list ')' { create_call(name($1)); create_command(POP); }
  | tRETURN { return_statement(0); }
  | tRETURN expression { return_statement(1); }
  | tRETURN string_expression { return_statement(2); }
  | tEND { create_command(END); }
  | tEXIT { create_pushdbl(0); create_command(EXIT); }
  | tEXIT expression { create_command(EXIT); }
  | tERROR string_expression { create_command(ERROR); }
  | tIMPORT {
        report_missing(ERR, "do not import a library in a loop or an if-statement");
        switchlib();
    }
  | tDOCU { create_docu($1); }
  | tBIND string_expression { create_command(BIND); }
  | tCOMPILE string_expression { create_command(COMPILE); }
  | tEXECUTE '(' pushfree call_list ')' { create_execute(0); create_command(POP); create_command(POP); }
  | tEXECUTE2 '(' pushfree call_list ')' { create_execute(1); create_command(POP); create_command(POP); }
  | tWAIT expression { create_command(WAIT); }
  | tBELL { create_command(BELL); }
  | tCLEAR tSCREEN { create_command(CLEARSCR); }
  | tPUTCHAR string_expression tTO expression ',' expression { create_command(PUTCHAR); }
  | inkey_call { create_command(POP); }
  | tSYSTEM2 '(' string_expression ')' { create_function(FN_SYSTEM); create_command(POP); }
  | tPOKE string_expression ',' string_expression { create_poke('s'); }
  | tPOKE string_expression ',' expression { create_poke('d'); }
  | tPOKE stream ',' string_expression { create_poke('S'); }
  | tPOKE stream ',' expression { create_poke('D'); }
  | gui_statement
  ;

pushfree
  : %empty { create_command(PUSHFREE); }
  ;

label
  : tSYMBOL { $$ = $1; }
  | tDIGITS { $$ = $1; }
  ;

goto_list
  : label { create_goto(place($1)); create_command(FINDNOP); }
  | goto_list ',' label { create_goto(place($3)); create_command(FINDNOP); }
  ;

gosub_list
  : label { create_gosub(place($1)); create_command(FINDNOP); }
  | gosub_list ',' label { create_gosub(place($3)); create_command(FINDNOP); }
  ;

/* Assignments */

assignment
  : tSYMBOL tEQU expression { create_named(POPDBLSYM, name($1)); }
  | tSTRSYM tEQU string_expression { create_named(POPSTRSYM, name($1)); }
  | tSYMBOL '(' pushfree call_list ')' tEQU expression { create_doarray(name($1), 1); }
  | tSTRSYM '(' pushfree call_list ')' tEQU string_expression { create_doarray(name($1), 3); }
  | tLET tSYMBOL tEQU expression { create_named(POPDBLSYM, name($2)); }
  | tLET tSTRSYM tEQU string_expression { create_named(POPSTRSYM, name($2)); }
  | tLET tSYMBOL '(' pushfree call_list ')' tEQU expression { create_doarray(name($2), 1); }
  | tLET tSTRSYM '(' pushfree call_list ')' tEQU string_expression { create_doarray(name($2), 3); }
  | tMID '(' string_ref ',' expression ',' expression ')' tEQU string_expression { create_changestring(FN_MID3); }
  | tMID '(' string_ref ',' expression ')' tEQU string_expression { create_changestring(FN_MID); }
  | tLEFT '(' string_ref ',' expression ')' tEQU string_expression { create_changestring(FN_LEFT); }
  | tRIGHT '(' string_ref ',' expression ')' tEQU string_expression { create_changestring(FN_RIGHT); }
  ;

string_ref
  : tSTRSYM { create_named(PUSHSTRPTR, name($1)); }
  | tSTRSYM '(' pushfree call_list ')' { create_doarray(name($1), 4); }
  ;

/* Control structures */

control
  : tIF expression { create_command(DECIDE); storelabel(); pushlabel(); open_construct(MISSING_ENDIF); }
    tTHEN statement_list { swap(); matchgoto(); swap(); poplabel(); }
    elsif_part else_part tENDIF { poplabel(); close_construct(MISSING_ENDIF); }
  | tIF expression { fi_pending++; create_command(DECIDE); pushlabel(); }
    statement_list tENDIF { poplabel(); }
  | tFOR tSYMBOL tEQU { for_start($2); } expression tTO expression step
    { for_test(); } statement_list tNEXT next_name { for_end(); }
  | tWHILE { loop_start(MISSING_WEND); }
    '(' expression ')' { create_command(DECIDE); pushlabel(); }
    statement_list tWEND
    { close_construct(MISSING_WEND); swap(); popgoto(); poplabel(); loop_end(); }
  | tREPEAT { loop_start(MISSING_UNTIL); }
    statement_list tUNTIL { close_construct(MISSING_UNTIL); }
    '(' expression ')' { create_command(DECIDE); popgoto(); loop_end(); }
  | tDO { loop_start(MISSING_LOOP); }
    statement_list tLOOP { close_construct(MISSING_LOOP); popgoto(); loop_end(); }
  | tSWITCH { switch_start(); } switch_value separators case_list default_part tSEND { switch_end(); }
  | tBREAK { create_command(BREAK); if (!in_loop) error(ERR, "break outside loop"); }
  | tCONTINUE { create_command(CONTINUE); if (!in_loop) error(ERR, "continue outside loop"); }
  ;

elsif_part
  : %empty
  | elsif_part tELSIF expression { create_command(DECIDE); pushlabel(); }
    then statement_list { swap(); matchgoto(); swap(); poplabel(); }
  ;

then
  : %empty
  | tTHEN
  ;

else_part
  : %empty
  | tELSE statement_list
  ;

step
  : %empty { create_pushdbl(1); }
  | tSTEP expression
  ;

next_name
  : %empty { for_next(nullptr); }
  | tSYMBOL { for_next($1); }
  ;

switch_value
  : expression
  | string_expression
  ;

separators
  : %empty
  | separators tSEP { end_of_separator($2); }
  ;

case_list
  : %empty
  | case_list tCASE { create_break_mark(0, -1); create_command(BREAK_HERE); } case_value
    { create_command(SWITCH_COMPARE); create_command(DECIDE); create_command(MINOR_BREAK);
      create_break_mark(0, 1); }
    statement_list { create_command(NEXT_CASE); }
  ;

case_value
  : expression
  | string_expression
  ;

default_part
  : %empty
  | tDEFAULT tSEP { end_of_separator($2); create_break_mark(0, -1); create_command(BREAK_HERE); }
    statement_list
  ;

/* Subroutines */

sub_definition
  : sub_prefix tSUB { sub_start(); } function_name { sub_name($4); }
    '(' parameter_list ')' { create_require(STK_FREE); create_command(POP); }
    statement_list tENDSUB { sub_end(); }
  ;

sub_prefix
  : %empty { exported = false; }
  | tEXPORT { exported = true; }
  | tRUNTIME_CREATED_SUB { exported = false; }
  | tRUNTIME_CREATED_SUB tEXPORT { exported = true; }
  ;

function_name
  : tSYMBOL { $$ = $1; function_type = 1; }
  | tSTRSYM { $$ = $1; function_type = 2; }
  ;

parameter_list
  : %empty
  | parameters
  ;

parameters
  : parameter
  | parameters ',' parameter
  ;

parameter
  : tSYMBOL { create_require(STK_NUMBER); create_makelocal(name($1), SYM_NUMBER); create_named(POPDBLSYM, name($1)); }
  | tSTRSYM { create_require(STK_STRING); create_makelocal(name($1), SYM_STRING); create_named(POPSTRSYM, name($1)); }
  | tSYMBOL '(' ')' { create_require(STK_NUMBER_ARRAY_REF); create_arraylink(name($1), STK_NUMBER_ARRAY_REF); }
  | tSTRSYM '(' ')' { create_require(STK_STRING_ARRAY_REF); create_arraylink(name($1), STK_STRING_ARRAY_REF); }
  ;

/* Declarations */

declaration
  : tDIM dim_list
  | tLOCAL { if (!function_type) error(ERR, "no use for 'local' outside functions"); } local_list
  | tSTATIC { if (!function_type) error(ERR, "no use for 'static' outside functions"); } static_list
  | tREAD read_list
  | tDATA data_list
  | tRESTORE { create_restore(""); }
  | tRESTORE label { create_restore(place($2)); }
  ;

dim_list
  : dim_item
  | dim_list ',' dim_item
  ;

dim_item
  : tSYMBOL '(' pushfree call_list ')' { create_dim(name($1), 'D'); }
  | tSTRSYM '(' pushfree call_list ')' { create_dim(name($1), 'S'); }
  ;

local_list
  : local_item
  | local_list ',' local_item
  ;

local_item
  : tSYMBOL { create_makelocal(name($1), SYM_NUMBER); }
  | tSTRSYM { create_makelocal(name($1), SYM_STRING); }
  | tSYMBOL '(' pushfree call_list ')' { create_makelocal(name($1), SYM_ARRAY); create_dim(name($1), 'd'); }
  | tSTRSYM '(' pushfree call_list ')' { create_makelocal(name($1), SYM_ARRAY); create_dim(name($1), 's'); }
  ;

static_list
  : static_item
  | static_list ',' static_item
  ;

static_item
  : tSYMBOL { create_makestatic(place($1), SYM_NUMBER); }
  | tSTRSYM { create_makestatic(place($1), SYM_STRING); }
  | tSYMBOL '(' pushfree call_list ')' { char *n = place($1); create_makestatic(n, SYM_ARRAY); create_dim(n, 'D'); }
  | tSTRSYM '(' pushfree call_list ')' { char *n = place($1); create_makestatic(n, SYM_ARRAY); create_dim(n, 'S'); }
  ;

read_list
  : read_item
  | read_list ',' read_item
  ;

read_item
  : tSYMBOL { create_readdata('d'); create_named(POPDBLSYM, name($1)); }
  | tSTRSYM { create_readdata('s'); create_named(POPSTRSYM, name($1)); }
  | tSYMBOL '(' pushfree call_list ')' { create_readdata('d'); create_doarray(name($1), 1); }
  | tSTRSYM '(' pushfree call_list ')' { create_readdata('s'); create_doarray(name($1), 3); }
  ;

data_list
  : data_item
  | data_list ',' data_item
  ;

data_item
  : tSTRING { create_strdata($1 ? $1 : ""); }
  | signed_number { create_dbldata($1); }
  ;

signed_number
  : number { $$ = $1; }
  | '-' number { $$ = -$2; }
  | '+' number { $$ = $2; }
  ;

number
  : tFNUM { $$ = $1; }
  | tDIGITS { $$ = digits_value($1); }
  ;

/* Input and output */

io_statement
  : tPRINT print_intro print_body
    { create_colour(0); if ($3) create_print($3 == 1 ? 'n' : 't'); create_pps(cPOPSTREAM, 0); }
  | tINPUT { tileol = 0; } input_body
  | tLINE tINPUT { tileol = 1; } input_body
  | tOPEN stream ',' string_expression { create_myopen(1); create_command(CHECKOPEN); }
  | tOPEN stream ',' string_expression ',' string_expression { create_myopen(3); create_command(CHECKOPEN); }
  | tOPEN string_expression tFOR tREADING tAS stream { open_for("r"); }
  | tOPEN string_expression tFOR tWRITING tAS stream { open_for("w"); }
  | tCLOSE stream { create_command(CLOSE); }
  | tSEEK stream ',' expression { create_command(SEEK); create_command(CHECKSEEK); }
  | tSEEK stream ',' expression ',' string_expression { create_command(SEEK2); create_command(CHECKSEEK); }
  ;

stream
  : '#' expression
  | expression
  ;

/* The stream after "#" in PRINT and INPUT: a name, digits or a parenthesised expression. */
hash_stream
  : '#' tSYMBOL { create_named(PUSHDBLSYM, name($2)); }
  | '#' tDIGITS { create_pushdbl(digits_value($2)); }
  | '#' '(' expression ')'
  ;

console
  : %empty { create_pushdbl(1234); }
  ;

print_intro
  : console { create_pps(cPUSHSTREAM, 0); }
  | hash_stream { create_pps(cPUSHSTREAM, 0); }
  | tREVERSE { create_colour(1); } console { create_pps(cPUSHSTREAM, 0); }
  | colour_clause { colour_command(); } console { create_pps(cPUSHSTREAM, 0); }
  | at_clause { create_command(MOVE); } console { create_pps(cPUSHSTREAM, 0); }
  | tREVERSE at_clause { create_command(MOVE); create_colour(1); } console { create_pps(cPUSHSTREAM, 0); }
  | colour_clause at_clause { create_command(MOVE); colour_command(); } console { create_pps(cPUSHSTREAM, 0); }
  | at_clause tREVERSE { create_colour(1); } console { create_pps(cPUSHSTREAM, 0); create_command(MOVE); }
  | at_clause colour_clause { colour_command(); } console { create_pps(cPUSHSTREAM, 0); create_command(MOVE); }
  ;

colour_clause
  : tCOLOUR '(' string_expression ')' { pending_colour = 2; }
  | tCOLOUR '(' string_expression ',' string_expression ')' { pending_colour = 3; }
  ;

at_clause
  : tAT '(' expression ',' expression ')'
  ;

/* What ends the statement: 1 a newline, 0 nothing (";"), 2 a tab (","). */
print_body
  : %empty { $$ = 1; }
  | ';' { $$ = 0; }
  | ',' { $$ = 2; }
  | print_items { $$ = 1; }
  | print_items ';' { $$ = 0; }
  | print_items ',' { $$ = 2; }
  ;

print_items
  : print_item
  | print_items ',' print_item
  ;

print_item
  : expression { create_print('d'); }
  | expression tUSING string_expression { create_print('u'); }
  | expression tUSING '(' string_expression ',' string_expression ')' { create_print('U'); }
  | string_expression { create_print('s'); }
  ;

input_body
  : hash_stream { create_pps(cPUSHSTREAM, 1); } input_items { create_pps(cPOPSTREAM, 1); }
  | at_clause { create_command(MOVE); create_pushdbl(1234); create_pps(cPUSHSTREAM, 1); }
    prompt input_items { create_pps(cPOPSTREAM, 1); }
  | console { create_pps(cPUSHSTREAM, 1); } prompt input_items { create_pps(cPOPSTREAM, 1); }
  ;

prompt
  : %empty { create_pushstr("?"); create_print('s'); }
  | tSTRING { create_pushstr($1 ? $1 : ""); create_print('s'); }
  ;

input_items
  : input_item
  | input_items ',' { create_command(chkprompt); } input_item
  ;

input_item
  : tSYMBOL { create_myread('d', tileol); create_named(POPDBLSYM, name($1)); }
  | tSTRSYM { create_myread('s', tileol); create_named(POPSTRSYM, name($1)); }
  | tSYMBOL '(' pushfree call_list ')' { create_myread('d', tileol); create_doarray(name($1), 1); }
  | tSTRSYM '(' pushfree call_list ')' { create_myread('s', tileol); create_doarray(name($1), 3); }
  ;

/* Expressions */

call_list
  : %empty
  | call_items
  ;

call_items
  : call_item
  | call_items ',' call_item
  ;

call_item
  : expression
  | string_expression
  ;

expression
  : number { create_pushdbl($1); }
  | tSYMBOL { create_named(PUSHDBLSYM, name($1)); }
  | tSYMBOL '(' pushfree call_list ')' { create_named(FUNCTION_OR_ARRAY, name($1)); }
  | '(' expression ')'
  | expression '+' expression { create_dblbin('+'); }
  | expression '-' expression { create_dblbin('-'); }
  | expression '*' expression { create_dblbin('*'); }
  | expression '/' expression { create_dblbin('/'); }
  | expression tPOW expression { create_dblbin('^'); }
  | '-' expression %prec UMINUS { create_command(NEGATE); }
  | expression tEQU expression { create_dblrelop('='); }
  | expression tNEQ expression { create_dblrelop('!'); }
  | expression tLTN expression { create_dblrelop('<'); }
  | expression tLEQ expression { create_dblrelop('{'); }
  | expression tGTN expression { create_dblrelop('>'); }
  | expression tGEQ expression { create_dblrelop('}'); }
  | string_expression tEQU string_expression { create_strrelop('='); }
  | string_expression tNEQ string_expression { create_strrelop('!'); }
  | string_expression tLTN string_expression { create_strrelop('<'); }
  | string_expression tLEQ string_expression { create_strrelop('{'); }
  | string_expression tGTN string_expression { create_strrelop('>'); }
  | string_expression tGEQ string_expression { create_strrelop('}'); }
  | expression tOR { create_command(ORSHORT); pushlabel(); } expression { poplabel(); create_boole('|'); }
  | expression tAND { create_command(ANDSHORT); pushlabel(); } expression { poplabel(); create_boole('&'); }
  | tNOT expression { create_boole('!'); }
  | tARDIM '(' array_ref ')' { create_named(ARRAYDIMENSION, ""); }
  | tARSIZE '(' array_ref ',' expression ')' { create_named(ARRAYSIZE, ""); }
  | tMYEOF '(' stream ')' { create_command(TESTEOF); }
  | tGLOB '(' string_expression ',' string_expression ')' { create_command(GLOB); }
  | tTOKEN '(' string_expression ',' string_array_ref ')' { create_command(TOKEN); }
  | tTOKEN '(' string_expression ',' string_array_ref ',' string_expression ')' { create_command(TOKEN2); }
  | tSPLIT '(' string_expression ',' string_array_ref ')' { create_command(SPLIT); }
  | tSPLIT '(' string_expression ',' string_array_ref ',' string_expression ')' { create_command(SPLIT2); }
  | tEXECUTE '(' pushfree call_list ')' { create_execute(0); create_command(SWAP); create_command(POP); }
  | tOPEN '(' string_expression ')' { create_myopen(0); }
  | tOPEN '(' stream ',' string_expression ')' { create_myopen(1); }
  | tOPEN '(' string_expression ',' string_expression ')' { create_myopen(2); }
  | tOPEN '(' stream ',' string_expression ',' string_expression ')' { create_myopen(3); }
  | numeric_function
  | gui_function
  ;

array_ref
  : tSYMBOL '(' ')' { create_pusharrayref(name($1), STK_NUMBER_ARRAY_REF); }
  | string_array_ref
  ;

string_array_ref
  : tSTRSYM '(' ')' { create_pusharrayref(name($1), STK_STRING_ARRAY_REF); }
  ;

numeric_function
  : tSIN '(' expression ')' { create_function(FN_SIN); }
  | tASIN '(' expression ')' { create_function(FN_ASIN); }
  | tCOS '(' expression ')' { create_function(FN_COS); }
  | tACOS '(' expression ')' { create_function(FN_ACOS); }
  | tTAN '(' expression ')' { create_function(FN_TAN); }
  | tATAN '(' expression ')' { create_function(FN_ATAN); }
  | tATAN '(' expression ',' expression ')' { create_function(FN_ATAN2); }
  | tEXP '(' expression ')' { create_function(FN_EXP); }
  | tLOG '(' expression ')' { create_function(FN_LOG); }
  | tLOG '(' expression ',' expression ')' { create_function(FN_LOG2); }
  | tSQRT '(' expression ')' { create_function(FN_SQRT); }
  | tSQR '(' expression ')' { create_function(FN_SQR); }
  | tINT '(' expression ')' { create_function(FN_INT); }
  | tFRAC '(' expression ')' { create_function(FN_FRAC); }
  | tABS '(' expression ')' { create_function(FN_ABS); }
  | tSIG '(' expression ')' { create_function(FN_SIG); }
  | tMOD '(' expression ',' expression ')' { create_function(FN_MOD); }
  | tRAN '(' ')' { create_function(FN_RAN); }
  | tRAN '(' expression ')' { create_function(FN_RAN1); }
  | tMIN '(' expression ',' expression ')' { create_function(FN_MIN); }
  | tMAX '(' expression ',' expression ')' { create_function(FN_MAX); }
  | tLEN '(' string_expression ')' { create_function(FN_LEN); }
  | tVAL '(' string_expression ')' { create_function(FN_VAL); }
  | tASC '(' string_expression ')' { create_function(FN_ASC); }
  | tDEC '(' string_expression ')' { create_function(FN_DEC); }
  | tDEC '(' string_expression ',' expression ')' { create_function(FN_DEC2); }
  | tINSTR '(' string_expression ',' string_expression ')'
    { if (check_compat) error(WARNING, "instr() has changed in version 2.712"); create_function(FN_INSTR); }
  | tINSTR '(' string_expression ',' string_expression ',' expression ')' { create_function(FN_INSTR3); }
  | tRINSTR '(' string_expression ',' string_expression ')' { create_function(FN_RINSTR); }
  | tRINSTR '(' string_expression ',' string_expression ',' expression ')' { create_function(FN_RINSTR3); }
  | tAND '(' expression ',' expression ')' { create_function(FN_AND); }
  | tOR '(' expression ',' expression ')' { create_function(FN_OR); }
  | tEOR '(' expression ',' expression ')' { create_function(FN_EOR); }
  | tPEEK '(' string_expression ')' { create_function(FN_PEEK); }
  | tPEEK '(' '#' expression ')' { create_function(FN_PEEKFILE); }
  | tTELL '(' stream ')' { create_function(FN_TELL); }
  | tSYSTEM2 '(' string_expression ')' { create_function(FN_SYSTEM); }
  ;

string_expression
  : tSTRING { string_constant($1); }
  | tSTRSYM { create_named(PUSHSTRSYM, name($1)); }
  | tSTRSYM '(' pushfree call_list ')' { create_named(STRINGFUNCTION_OR_ARRAY, name($1)); }
  | '(' string_expression ')'
  | string_expression '+' string_expression { create_command(CONCAT); }
  | tEXECUTE2 '(' pushfree call_list ')' { create_execute(1); create_command(SWAP); create_command(POP); }
  | tTOKENALT '(' string_ref ')' { create_command(TOKENALT); }
  | tTOKENALT '(' string_ref ',' string_expression ')' { create_command(TOKENALT2); }
  | tSPLITALT '(' string_ref ')' { create_command(SPLITALT); }
  | tSPLITALT '(' string_ref ',' string_expression ')' { create_command(SPLITALT2); }
  | inkey_call
  | string_function
  | gui_string_function
  ;

inkey_call
  : tINKEY { create_pushdbl(-1); create_function(FN_INKEY); }
  | tINKEY '(' ')' { create_pushdbl(-1); create_function(FN_INKEY); }
  | tINKEY '(' expression ')' { create_function(FN_INKEY); }
  ;

string_function
  : tLEFT '(' string_expression ',' expression ')' { create_function(FN_LEFT); }
  | tRIGHT '(' string_expression ',' expression ')' { create_function(FN_RIGHT); }
  | tMID '(' string_expression ',' expression ')' { create_function(FN_MID); }
  | tMID '(' string_expression ',' expression ',' expression ')' { create_function(FN_MID3); }
  | tLOWER '(' string_expression ')' { create_function(FN_LOWER); }
  | tUPPER '(' string_expression ')' { create_function(FN_UPPER); }
  | tLTRIM '(' string_expression ')' { create_function(FN_LTRIM); }
  | tRTRIM '(' string_expression ')' { create_function(FN_RTRIM); }
  | tTRIM '(' string_expression ')' { create_function(FN_TRIM); }
  | tSTR '(' expression ')' { create_function(FN_STR); }
  | tSTR '(' expression ',' string_expression ')' { create_function(FN_STR2); }
  | tSTR '(' expression ',' string_expression ',' string_expression ')' { create_function(FN_STR3); }
  | tCHR '(' expression ')' { create_function(FN_CHR); }
  | tHEX '(' expression ')' { create_function(FN_HEX); }
  | tBIN '(' expression ')' { create_function(FN_BIN); }
  | tDATE { create_function(FN_DATE); }
  | tDATE '(' ')' { create_function(FN_DATE); }
  | tTIME { create_function(FN_TIME); }
  | tTIME '(' ')' { create_function(FN_TIME); }
  | tSYSTEM '(' string_expression ')' { create_function(FN_SYSTEM_S); }
  | tPEEK2 '(' string_expression ')' { create_function(FN_PEEK_S); }
  | tPEEK2 '(' string_expression ',' string_expression ')' { create_function(FN_PEEK_S2); }
  | tGETCHAR '(' expression ',' expression tTO expression ',' expression ')' { create_function(FN_GETSCREEN); }
  ;


/* GUI statements and functions: their arguments in source order, then one
   command (a statement) or a function command with its code. Coordinates are
   written x1,y1 TO x2,y2 (or with a comma for TO). A GUI function ends at the
   first comparison or logical operator after its last argument and takes a
   longer form when a comma follows a shorter one. */

gui_point
  : expression ',' expression
  ;

gui_rect
  : gui_point tTO gui_point
  | gui_point ',' gui_point
  ;

gui_statement
  : tWINDOW tOPEN gui_rect ',' string_expression ',' string_expression { create_command(cmd_openwin); }
  | tWINDOW tCLOSE string_expression { create_command(cmd_closewin); }
  | tWINDOW tSET string_expression ',' string_expression { create_command(cmd_winset4); }
  | tWINDOW tSET string_expression ',' string_expression ',' string_expression { create_command(cmd_winset1); }
  | tWINDOW tSET string_expression ',' string_expression ',' expression ',' expression { create_command(cmd_winset3); }
  | tLAYOUT string_expression ',' string_expression { create_command(cmd_setlayout); }
  | tBUTTON gui_rect ',' string_expression ',' string_expression ',' string_expression { create_command(cmd_createbutton); }
  | tBUTTON tIMAGE gui_point ',' string_expression ',' string_expression ',' string_expression ',' string_expression ',' string_expression { create_command(cmd_buttonimage); }
  | tMENU string_expression ',' string_expression ',' string_expression ',' string_expression { create_command(cmd_createmenu); }
  | tMENU tSET string_expression ',' expression ',' string_expression { create_command(cmd_menu2); }
  | tMENU tSET string_expression ',' string_expression ',' string_expression ',' string_expression { create_command(cmd_menu3); }
  | tSUBMENU string_expression ',' string_expression ',' string_expression ',' string_expression ',' string_expression { create_command(cmd_submenu1); }
  | tSUBMENU tSET string_expression ',' string_expression ',' expression ',' string_expression { create_command(cmd_submenu2); }
  | tSUBMENU tSET string_expression ',' string_expression ',' string_expression ',' string_expression ',' string_expression { create_command(cmd_submenu3); }
  | tCHECKBOX gui_point ',' string_expression ',' string_expression ',' expression ',' string_expression { create_command(cmd_createcheckbox); }
  | tCHECKBOX tIMAGE gui_point ',' string_expression ',' string_expression ',' string_expression ',' string_expression ',' string_expression ',' expression ',' string_expression { create_command(cmd_checkboximage); }
  | tCHECKBOX tSET string_expression ',' expression { create_command(cmd_checkboxset); }
  | tRADIOBUTTON gui_point ',' string_expression ',' string_expression ',' expression ',' string_expression { create_command(cmd_createradiobutton); }
  | tRADIOBUTTON tSET string_expression ',' expression { create_command(cmd_radioset); }
  | tTEXTCONTROL gui_rect ',' string_expression ',' string_expression ',' string_expression ',' string_expression { create_command(cmd_createtextcontrol); }
  | tTEXTCONTROL tSET string_expression ',' string_expression { create_command(cmd_textcontrol2); }
  | tTEXTCONTROL tSET string_expression ',' expression { create_command(cmd_textcontrol3); }
  | tTEXTCONTROL tCLEAR string_expression { create_command(cmd_textcontrol4); }
  | tLISTBOX gui_rect ',' string_expression ',' expression ',' string_expression { create_command(cmd_createlistbox); }
  | tLISTBOX tCLEAR string_expression { create_command(cmd_clearitems); }
  | tLISTBOX tADD string_expression ',' string_expression { create_command(cmd_listboxadd1); }
  | tLISTBOX tADD string_expression ',' expression ',' string_expression { create_command(cmd_listboxadd2); }
  | tLISTBOX tREMOVE string_expression ',' string_expression { create_command(cmd_removeitem); }
  | tLISTBOX tREMOVE string_expression ',' expression { create_command(cmd_listboxremove); }
  | tLISTBOX tSELECT string_expression ',' expression { create_command(cmd_listboxselect); }
  | tLISTBOX tSORT string_expression { create_command(cmd_listsort); }
  | tDROPBOX gui_rect ',' string_expression ',' string_expression ',' string_expression { create_command(cmd_createdropbox); }
  | tDROPBOX tADD string_expression ',' string_expression { create_command(cmd_createitem); }
  | tDROPBOX tCLEAR string_expression { create_command(cmd_dropboxclear); }
  | tDROPBOX tREMOVE string_expression ',' expression { create_command(cmd_dropboxremove); }
  | tDROPBOX tSELECT string_expression ',' expression { create_command(cmd_dropboxselect); }
  | tALERT string_expression ',' string_expression ',' string_expression { create_command(cmd_createalert); }
  | tTEXT gui_point ',' string_expression ',' string_expression ',' string_expression { create_command(cmd_createtext); }
  | tTEXT gui_rect ',' string_expression ',' string_expression ',' string_expression { create_command(cmd_text2); }
  | tTEXT tSET string_expression ',' string_expression { create_command(cmd_textalign); }
  | tLOCALIZE { create_command(cmd_localize); }
  | tLOCALIZE string_expression { create_command(cmd_localize2); }
  | tDRAW tTEXT gui_point ',' string_expression ',' string_expression { create_command(cmd_drawtext); }
  | tDRAW tRECT gui_rect ',' string_expression { create_command(cmd_drawrect); }
  | tDRAW tFLUSH string_expression { create_command(cmd_drawclear); }
  | tDRAW tDOT gui_point ',' string_expression { create_command(cmd_drawdot); }
  | tDRAW tLINE gui_rect ',' string_expression { create_command(cmd_drawline); }
  | tDRAW tCIRCLE gui_point ',' expression ',' string_expression { create_command(cmd_drawcircle); }
  | tDRAW tELLIPSE gui_point ',' expression ',' expression ',' string_expression { create_command(cmd_drawellipse); }
  | tDRAW tCURVE gui_point ',' gui_point ',' gui_point ',' gui_point ',' string_expression { create_command(cmd_drawcurve); }
  | tDRAW tSET string_expression ',' string_expression { create_command(cmd_drawset1); }
  | tDRAW tSET expression ',' string_expression { create_command(cmd_drawset2); }
  | tDRAW tSET string_expression ',' expression ',' expression ',' expression ',' string_expression { create_command(cmd_winset2); }
  | tDRAW tSET string_expression ',' expression { create_command(cmd_drawset3); }
  | tDRAW tSET string_expression ',' string_expression ',' string_expression { create_command(cmd_drawset4); }
  | tDRAW tBITMAP gui_point ',' string_expression ',' string_expression ',' string_expression { create_command(cmd_bitmapdraw); }
  | tDRAW tBITMAP gui_rect ',' string_expression ',' string_expression ',' string_expression { create_command(cmd_bitmapdraw2); }
  | tTEXTEDIT gui_rect ',' string_expression ',' expression ',' string_expression { create_command(cmd_textedit); }
  | tTEXTEDIT tADD string_expression ',' string_expression { create_command(cmd_textadd); }
  | tTEXTEDIT tSET string_expression ',' string_expression { create_command(cmd_textset); }
  | tTEXTEDIT tSET string_expression ',' string_expression ',' expression { create_command(cmd_textset2); }
  | tTEXTEDIT tSET string_expression ',' string_expression ',' string_expression { create_command(cmd_textset3); }
  | tTEXTEDIT tCOLOUR string_expression ',' string_expression ',' string_expression { create_command(cmd_textcolor1); }
  | tTEXTEDIT tCOLOUR string_expression ',' string_expression ',' expression ',' expression ',' expression { create_command(cmd_textcolor2); }
  | tTEXTEDIT tCLEAR string_expression { create_command(cmd_textclear); }
  | tSHORTCUT string_expression ',' string_expression ',' string_expression { create_command(cmd_shortcut); }
  | tVIEW gui_rect ',' string_expression ',' string_expression { create_command(cmd_view); }
  | tVIEW tREMOVE string_expression { create_command(cmd_winclear); }
  | tVIEW tDROPZONE string_expression { create_command(cmd_dropzone); }
  | tBOXVIEW gui_rect ',' string_expression ',' string_expression ',' expression ',' string_expression { create_command(cmd_boxview); }
  | tTABVIEW gui_rect ',' string_expression ',' string_expression ',' string_expression { create_command(cmd_tab); }
  | tTABVIEW tSET string_expression ',' expression { create_command(cmd_tabset); }
  | tTABVIEW tADD string_expression ',' string_expression { create_command(cmd_tabadd); }
  | tTABVIEW tREMOVE string_expression ',' expression { create_command(cmd_tabdel); }
  | tSLIDER gui_rect ',' string_expression ',' string_expression ',' expression ',' expression ',' string_expression { create_command(cmd_slider1); }
  | tSLIDER gui_rect ',' string_expression ',' string_expression ',' expression ',' expression ',' string_expression ',' string_expression { create_command(cmd_slider2); }
  | tSLIDER tLABEL string_expression ',' string_expression ',' string_expression { create_command(cmd_slider3); }
  | tSLIDER tSET string_expression ',' string_expression ',' expression { create_command(cmd_slider4); }
  | tSLIDER tCOLOUR string_expression ',' string_expression ',' expression ',' expression ',' expression { create_command(cmd_slider5); }
  | tSLIDER tSET string_expression ',' expression { create_command(cmd_slider6); }
  | tOPTION tSET string_expression ',' string_expression ',' string_expression { create_command(cmd_option1); }
  | tOPTION tCOLOUR string_expression ',' string_expression ',' expression ',' expression ',' expression { create_command(cmd_option2); }
  | tOPTION tSET string_expression ',' string_expression { create_command(cmd_option4); }
  | tOPTION tSET string_expression ',' string_expression ',' expression { create_command(cmd_option5); }
  | tOPTION tSET string_expression ',' string_expression ',' expression ',' expression { create_command(cmd_option3); }
  | tBITMAP gui_point ',' string_expression { create_command(cmd_bitmap); }
  | tBITMAP tGETNUM gui_rect ',' string_expression ',' string_expression { create_command(cmd_bitmapget); }
  | tBITMAP tGETNUM expression ',' string_expression ',' string_expression { create_command(cmd_bitmapget2); }
  | tBITMAP tGETNUM string_expression ',' string_expression ',' string_expression { create_command(cmd_bitmapgeticon); }
  | tBITMAP tREMOVE string_expression { create_command(cmd_bitmapremove); }
  | tSCREENSHOT gui_rect ',' string_expression { create_command(cmd_screenshot); }
  | tCANVAS gui_rect ',' string_expression ',' string_expression { create_command(cmd_canvas); }
  | tCOLORCONTROL gui_point ',' string_expression ',' string_expression { create_command(cmd_colorcontrol1); }
  | tCOLORCONTROL tSET string_expression ',' expression ',' expression ',' expression { create_command(cmd_colorcontrol2); }
  | tTREEBOX gui_rect ',' string_expression ',' expression ',' string_expression { create_command(cmd_treebox1); }
  | tTREEBOX tADD string_expression ',' string_expression { create_command(cmd_treebox2); }
  | tTREEBOX tADD string_expression ',' string_expression ',' string_expression ',' expression { create_command(cmd_treebox3); }
  | tTREEBOX tADD string_expression ',' string_expression ',' expression ',' expression ',' expression { create_command(cmd_treebox13); }
  | tTREEBOX tADD string_expression ',' string_expression ',' expression { create_command(cmd_treebox12); }
  | tTREEBOX tCLEAR string_expression { create_command(cmd_treebox4); }
  | tTREEBOX tREMOVE string_expression ',' string_expression { create_command(cmd_treebox5); }
  | tTREEBOX tSELECT string_expression ',' expression { create_command(cmd_treebox7); }
  | tTREEBOX tREMOVE string_expression ',' expression { create_command(cmd_treebox8); }
  | tTREEBOX tREMOVE string_expression ',' string_expression ',' string_expression { create_command(cmd_treebox9); }
  | tTREEBOX tEXPAND string_expression ',' string_expression { create_command(cmd_treebox10); }
  | tTREEBOX tCOLLAPSE string_expression ',' string_expression { create_command(cmd_treebox11); }
  | tTREEBOX tSORT string_expression { create_command(cmd_treesort); }
  | tTOOLTIP string_expression ',' string_expression { create_command(cmd_tooltip); }
  | tTOOLTIP tCOLOUR string_expression ',' expression ',' expression ',' expression { create_command(cmd_tooltipcolor); }
  | tCOLUMNBOX gui_rect ',' string_expression ',' expression ',' string_expression ',' string_expression { create_command(cmd_filebox); }
  | tCOLUMNBOX tADD string_expression ',' expression ',' expression ',' expression ',' string_expression { create_command(cmd_columnboxadd); }
  | tCOLUMNBOX tCOLUMN string_expression ',' string_expression ',' expression ',' expression ',' expression ',' expression ',' string_expression { create_command(cmd_fileboxadd2); }
  | tCOLUMNBOX tCLEAR string_expression { create_command(cmd_fileboxclear); }
  | tCOLUMNBOX tREMOVE string_expression ',' expression { create_command(cmd_columnboxremove); }
  | tCOLUMNBOX tSELECT string_expression ',' expression { create_command(cmd_columnboxselect); }
  | tCOLUMNBOX tCOLOUR string_expression ',' string_expression ',' expression ',' expression ',' expression { create_command(cmd_columnboxcolor); }
  | tCALENDAR gui_point ',' string_expression ',' string_expression ',' string_expression ',' string_expression { create_command(cmd_calendar1); }
  | tCALENDAR tSET string_expression ',' string_expression { create_command(cmd_calendar3); }
  | tSCROLLBAR string_expression ',' expression ',' string_expression { create_command(cmd_scrollbar); }
  | tSCROLLBAR tSET string_expression ',' string_expression ',' expression { create_command(cmd_scrollbarset1); }
  | tSCROLLBAR tSET string_expression ',' string_expression ',' expression ',' expression { create_command(cmd_scrollbarset2); }
  | tSTATUSBAR gui_rect ',' string_expression ',' string_expression ',' string_expression ',' string_expression { create_command(cmd_statusbar); }
  | tSTATUSBAR tSET string_expression ',' string_expression ',' string_expression ',' expression { create_command(cmd_statusbarset); }
  | tSPINCONTROL gui_point ',' string_expression ',' string_expression ',' expression ',' expression ',' expression ',' string_expression { create_command(cmd_spincontrol1); }
  | tSPINCONTROL tSET string_expression ',' expression { create_command(cmd_spincontrol2); }
  | tCLIPBOARD tCOPY string_expression { create_command(cmd_clipboardcopy); }
  | tPRINTER tSETUP string_expression { create_command(cmd_printerconfig); }
  | tMOUSE tSET string_expression { create_command(cmd_mouseset); }
  | tSOUND tSTOP expression { create_command(cmd_soundstop); }
  | tSOUND tWAIT expression { create_command(cmd_soundwait); }
  | tSPLITVIEW gui_rect ',' string_expression ',' expression ',' expression ',' string_expression { create_command(cmd_splitview1); }
  | tSPLITVIEW tSET string_expression ',' string_expression ',' expression { create_command(cmd_splitview2); }
  | tSPLITVIEW tSET string_expression ',' string_expression ',' expression ',' expression { create_command(cmd_splitview3); }
  | tSTACKVIEW gui_rect ',' string_expression ',' expression ',' string_expression { create_command(cmd_stackview1); }
  | tSTACKVIEW tSET string_expression ',' expression { create_command(cmd_stackview2); }
  | tTEXTURL gui_point ',' string_expression ',' string_expression ',' string_expression ',' string_expression { create_command(cmd_texturl1); }
  | tTEXTURL tCOLOUR string_expression ',' string_expression ',' expression ',' expression ',' expression { create_command(cmd_texturl2); }
  ;

gui_function
  : tWINDOW tCOUNT { create_function(FN_NUMWINDOWS); }
  | tWINDOW tGETNUM string_expression ',' string_expression %prec tEQU { create_function(FN_WINDOWGETNUM); }
  | tVIEW tGETNUM string_expression ',' string_expression %prec tEQU { create_function(FN_VIEWGETNUM); }
  | tDRAW tIMAGE gui_point ',' string_expression ',' string_expression %prec tEQU { create_function(FN_CREATEIMAGE); }
  | tDRAW tIMAGE gui_rect ',' string_expression ',' string_expression %prec tEQU { create_function(FN_CREATEIMAGE2); }
  | tSVG gui_rect ',' string_expression ',' string_expression %prec tEQU { create_function(FN_CREATESVG); }
  | tISMOUSEIN string_expression %prec tEQU { create_function(FN_ISMOUSEIN); }
  | tCOLUMNBOX tCOUNT string_expression %prec tEQU { create_function(FN_COLUMNBOXCOUNT); }
  | tCOLUMNBOX tGETNUM string_expression %prec tEQU { create_function(FN_COLUMNBOXGETNUM); }
  | tALERT string_expression ',' string_expression ',' string_expression ',' string_expression ',' string_expression %prec tEQU { create_function(FN_NEWALERT); }
  | tLISTBOX tCOUNT string_expression %prec tEQU { create_function(FN_LISTBOXCOUNT); }
  | tLISTBOX tGETNUM string_expression %prec tEQU { create_function(FN_LISTBOXGETNUM); }
  | tTREEBOX tCOUNT string_expression %prec tEQU { create_function(FN_TREEBOXCOUNT); }
  | tTREEBOX tGETNUM string_expression %prec tEQU { create_function(FN_TREEBOXGETNUM); }
  | tTREEBOX tGETNUM string_expression ',' string_expression ',' expression %prec tEQU { create_function(FN_TREEBOXGETOPT); }
  | tDROPBOX tCOUNT string_expression %prec tEQU { create_function(FN_DROPBOXCOUNT); }
  | tDROPBOX tGETNUM string_expression %prec tEQU { create_function(FN_DROPBOXGETNUM); }
  | tSCROLLBAR tGETNUM string_expression ',' string_expression %prec tEQU { create_function(FN_SCROLLBARGET); }
  | tSPLITVIEW tGETNUM string_expression ',' string_expression %prec tEQU { create_function(FN_SPLITVIEWGET); }
  | tSTACKVIEW tGETNUM string_expression %prec tEQU { create_function(FN_STACKVIEWGET); }
  | tTABVIEW tGETNUM string_expression %prec tEQU { create_function(FN_TABVIEWGET); }
  | tSPINCONTROL tGETNUM string_expression %prec tEQU { create_function(FN_SPINCONTROLGET); }
  | tSLIDER tGETNUM string_expression %prec tEQU { create_function(FN_SLIDERGET); }
  | tCOLORCONTROL tGETNUM string_expression ',' string_expression %prec tEQU { create_function(FN_COLORCONTROLGET); }
  | tTEXTEDIT tGETNUM string_expression ',' string_expression %prec tEQU { create_function(FN_TEXTGET2); }
  | tTEXTEDIT tGETNUM string_expression ',' string_expression ',' expression %prec tEQU { create_function(FN_TEXTGET4); }
  | tTEXTEDIT tGETNUM string_expression ',' string_expression ',' string_expression %prec tEQU { create_function(FN_TEXTGET5); }
  | tDRAW tGETNUM string_expression ',' string_expression ',' string_expression %prec tEQU { create_function(FN_DRAWGET1); }
  | tDRAW tGETNUM string_expression ',' string_expression %prec tEQU { create_function(FN_DRAWGET2); }
  | tDRAW tGETNUM gui_point ',' string_expression ',' string_expression %prec tEQU { create_function(FN_DRAWGET4); }
  | tNUMMESSAGE tMSEND string_expression ',' string_expression %prec tEQU { create_function(FN_MESSAGESEND); }
  | tTHREAD tREMOVE string_expression ',' expression %prec tEQU { create_function(FN_THREADKILL); }
  | tTHREAD tGETNUM string_expression ',' string_expression %prec tEQU { create_function(FN_THREADGET); }
  | tPRINTER string_expression ',' string_expression ',' string_expression %prec tEQU { create_function(FN_PRINTER); }
  | tSOUND tPLAY string_expression %prec tEQU { create_function(FN_SOUND); }
  | tISCOMPUTERON { create_function(FN_ISCOMPUTERON); }
  | tBITMAP tSAVE string_expression ',' string_expression ',' string_expression %prec tEQU { create_function(FN_BITMAPSAVE); }
  ;

gui_string_function
  : tMESSAGE { create_function(FN_GETMESSAGES); }
  | tMESSAGE '(' ')' { create_function(FN_GETMESSAGES); }
  | tMOUSEMOVE { create_function(FN_GETMOUSEIN); }
  | tMOUSEMOVE '(' ')' { create_function(FN_GETMOUSEIN); }
  | tTRANSLATE '(' string_expression ')' { create_function(FN_GETTRANSLATION); }
  | tTEXTEDIT tGET string_expression %prec tEQU { create_function(FN_TEXTGET); }
  | tTEXTEDIT tGET string_expression ',' expression %prec tEQU { create_function(FN_TEXTGET3); }
  | tTEXTCONTROL tGET string_expression %prec tEQU { create_function(FN_TEXTCONTROLGET); }
  | tFILEPANEL string_expression ',' string_expression ',' string_expression %prec tEQU { create_function(FN_GETLOADFILEPANEL); }
  | tFILEPANEL string_expression ',' string_expression ',' string_expression ',' string_expression %prec tEQU { create_function(FN_GETSAVEFILEPANEL); }
  | tMOUSE tMESSAGE string_expression %prec tEQU { create_function(FN_GETMOUSEMESSAGES); }
  | tKEYBOARD tMESSAGE string_expression %prec tEQU { create_function(FN_KEYBOARDMESSAGES); }
  | tCLIPBOARD tPASTE { create_function(FN_CLIPBOARDPASTE); }
  | tCOLUMNBOX tGET string_expression ',' expression ',' expression %prec tEQU { create_function(FN_COLUMNBOXGET); }
  | tCALENDAR tGET string_expression %prec tEQU { create_function(FN_CALENDAR2); }
  | tLISTBOX tGET string_expression ',' expression %prec tEQU { create_function(FN_LISTBOXGET); }
  | tTREEBOX tGET string_expression ',' expression %prec tEQU { create_function(FN_TREEBOXGET); }
  | tPOPUPMENU gui_point ',' string_expression ',' string_expression %prec tEQU { create_function(FN_POPUPMENU); }
  | tDROPBOX tGET string_expression ',' expression %prec tEQU { create_function(FN_DROPBOXGET); }
  | tDRAW tGET string_expression %prec tEQU { create_function(FN_DRAWGET3); }
  ;

%%

#undef yyerror

static void explain_reserved_word();

// A syntax error at the end of the input while blocks are open is reported as
// what is missing; any other one as "parse error at ..." by the lexer.
static void syntax_error(const char *message)
{
    if (std::strcmp(message, "memory exhausted") == 0) {
        kob::error(ERR, "program nested too deeply (blocks, parentheses or operators)");
        return;
    }
    if (yychar == tEOPROG && report_open_constructs())
        return;
    yyerror("parse error");
    explain_reserved_word();
}

// The tokens whose text may be a word: the keywords, and the number
// constants written as words (pi, true).
static bool is_keyword(int token)
{
    return (token >= tEXECUTE && token <= tARSIZE) || token == tFNUM;
}

namespace {
// The tokens of this parse; and the texts of the last two, when keywords,
// kept in turn in one of two places. Every keyword is shorter than that.
std::vector<unsigned short> tokens_read;
char keyword_texts[2][32];
int last = 0;
} // namespace

static int note_token(int token)
{
    tokens_read.push_back(static_cast<unsigned short>(token));
    last = 1 - last;
    if (is_keyword(token) && static_cast<std::size_t>(yyleng) < sizeof keyword_texts[last])
        std::memcpy(keyword_texts[last], yytext, static_cast<std::size_t>(yyleng) + 1);
    else
        keyword_texts[last][0] = '\0';
    return token;
}

void kob::release_tokens_read()
{
    std::vector<unsigned short>().swap(tokens_read);
    keyword_texts[0][0] = keyword_texts[1][0] = '\0';
}

// Whether the tokens this parse has read, up to `prefix` of them, and then
// `more`, make a beginning the grammar allows. The parser's tables are run
// over them afresh, without actions: their states depend on the tokens alone,
// so any token may stand in for one that was read.
static bool fits(std::size_t prefix, std::initializer_list<int> more)
{
    std::vector<int> stack{0};
    auto shifts = [&](int token) {
        const int kind = YYTRANSLATE(token);
        for (;;) {
            const int state = stack.back();
            int rule = yypact[state];
            if (yypact_value_is_default(rule) || (rule += kind) < 0 || YYLAST < rule ||
                yycheck[rule] != kind) {
                rule = yydefact[state];
                if (rule == 0)
                    return false;
            } else {
                const int action = yytable[rule];
                if (action > 0) {
                    stack.push_back(action);
                    return true;
                }
                if (yytable_value_is_error(action))
                    return false;
                rule = -action;
            }
            stack.resize(stack.size() - static_cast<std::size_t>(yyr2[rule]));
            const int lhs = yyr1[rule] - YYNTOKENS;
            const int below = stack.back();
            const int i = yypgoto[lhs] + below;
            stack.push_back(0 <= i && i <= YYLAST && yycheck[i] == below ? yytable[i]
                                                                       : yydefgoto[lhs]);
        }
    };
    for (std::size_t i = 0; i < prefix; i++)
        if (!shifts(tokens_read[i]))
            return false;
    for (int token : more)
        if (!shifts(token))
            return false;
    return true;
}

// The name token a reserved word would be, had it been a name.
static int as_name(const char *word)
{
    return word[std::strlen(word) - 1] == '$' ? tSTRSYM : tSYMBOL;
}

// The token that a character begins, near enough to tell whether a name
// could come before it.
static int token_begun_by(int c)
{
    switch (c) {
    case 0: case '\n': case ':': return tSEP;
    case '=': return tEQU;
    case '<': return tLTN;
    case '>': return tGTN;
    case '^': return tPOW;
    case '"': return tSTRING;
    }
    if (std::isalpha(c) || c == '_')
        return tSYMBOL;
    if (std::isdigit(c))
        return tFNUM;
    return c;
}

// A keyword written where a name would fit is named in a second line: the
// token at the error (count = 5), when a name in its place would fit with
// what follows it; or the keyword just before the error (line = 5, where LINE
// begins LINE INPUT), when the token at the error would fit after a name.
static void explain_reserved_word()
{
    const std::size_t n = tokens_read.size();
    const char *word = is_word(keyword_texts[last]) ? keyword_texts[last] : nullptr;
    if (!word || !fits(n - 1, {as_name(word), token_begun_by(character_after_token())})) {
        word = n >= 2 && is_word(keyword_texts[1 - last]) ? keyword_texts[1 - last] : nullptr;
        if (!word || !fits(n - 2, {as_name(word), tokens_read[n - 1]}))
            return;
    }
    errorf(ERR, "'%s' is a reserved word and cannot name a variable or subroutine", word);
}
