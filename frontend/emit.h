// Command emitters used by the grammar's actions. Each appends one command with
// add_command and fills its payload; the handler of the type reads it back.
//
// Payload conventions (name = the command's name field, as given):
//   PUSHDBL            pointer: heap double
//   PUSHSTR            pointer: owned copy of the text
//   GOTO/GOSUB/CALL    name: qualified target
//   LABEL/USER_FUNCTION name: qualified place
//   FUNCTION           args: function code
//   DOARRAY            name: array; tag: access (0 push number, 1 store number,
//                      2 push string copy, 3 store string, 4 push string in place);
//                      args: index count, -1 until first execution
//   DIM                name: array; tag: 'd','s' (local) or 'D','S' (global); args: -1
//   PUSHARRAYREF       name: array; tag: STK_NUMBER_ARRAY_REF or STK_STRING_ARRAY_REF
//   ARRAYLINK          name: parameter array; tag: the reference kind required
//   MAKELOCAL/MAKESTATIC name: variable (static: with "@" suffix); tag: symbol type
//   NUMPARAM           name: qualified "numparams"
//   REQUIRE            tag: stack kind required
//   RETVAL             args: 0 no value, 1 number, 2 string; tag: function_type
//   BREAK_MARK         tag: 34 + case_delta + 16 * block_delta
//   CLEAN_SWITCH_MARK  args: entries to keep; tag: 0 switch-mark mode, 1 return mode
//   OPEN               tag: open mode 0..3
//   cPUSHSTREAM        tag: 1 for input, 0 for output
//   PRINT              tag: 'd', 'u', 'U', 's', 'n' (newline), 't' (tab)
//   COLOUR             args: 0 reset, 1 reverse, 2 foreground, 3 fore- and background
//   READ               tag: 'd' or 's'; args: tileol (1 for LINE INPUT)
//   READDATA           tag: 'd' or 's'
//   DATA               tag: 'd' (pointer: heap double) or 's' (pointer: owned text)
//   RESTORE            name: qualified label, or "" (stored as null)
//   CHANGESTRING       args: function code (FN_MID, FN_MID3, FN_LEFT, FN_RIGHT)
//   POKE/POKEFILE      tag: 's', 'd', 'S', 'D'
//   EXECUTE/EXECUTE$   (type says which)
//   DOCU               pointer: owned text
//   EXCEPTION          args: 1 break, 0 continue
//   SEEK/SEEK2, CLOSE, TESTEOF, WAIT, BELL, ...: no payload
#pragma once

#include "runtime/jumps.h"

namespace kob {

struct command;

command *create_pushdbl(double value);
command *create_pushstr(const char *text);
command *create_command(unsigned type);
command *create_named(unsigned type, const char *name);
command *create_function(int code);
command *create_dblbin(char op);    // + - * / ^
command *create_dblrelop(char op);  // = ! (<>) < { (<=) > } (>=)
command *create_strrelop(char op);  // likewise, for strings
command *create_boole(char op);     // & (and), | (or), ! (not)
command *create_doarray(const char *name, int access);
command *create_dim(const char *name, char kind);
command *create_pusharrayref(const char *name, int kind);
command *create_arraylink(const char *name, int kind);
command *create_makelocal(const char *name, int symtype);
command *create_makestatic(const char *name, int symtype);
command *create_numparam();
command *create_require(int kind);
command *create_retval(int kind, int function_type);
command *create_endfunction();
command *create_break_mark(int block_delta, int case_delta);
command *create_clean_switch_mark(int keep, int return_mode);
command *create_myopen(int mode);
command *create_pps(unsigned type, int input);
command *create_print(char kind);
command *create_colour(int kind);
command *create_myread(char kind, int tileol);
command *create_onestring(const char *text);
command *create_readdata(char kind);
command *create_strdata(const char *text);
command *create_dbldata(double value);
command *create_restore(const char *label);
command *create_changestring(int code);
command *create_poke(char kind);
command *create_execute(int string_flag);
command *create_docu(const char *text);
command *create_exception(int on_break);

// Generated labels, kept on the value stack while a structure is open.
void pushlabel();
void poplabel();
void pushgoto();
void popgoto();
void storelabel();
void matchgoto();

extern int in_loop;

} // namespace kob
