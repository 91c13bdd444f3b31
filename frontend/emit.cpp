/*
 * Appends the commands that the grammar's actions ask for, and generates the labels that tie the
 * jumps of a structure together. A plain emitter calls add_command first and then writes tag, args
 * or pointer into the command it got back, so the payload is complete only when the emitter
 * returns. The label functions work through the value stack: one pushes a generated name and
 * another takes it off, so structures must close in the reverse order of their opening.
 */
#include "frontend/emit.h"

#include <cstdio>

#include "core/command.h"
#include "core/diag.h"
#include "core/stack.h"

namespace kob {

int in_loop = 0;

command *create_command(unsigned type) { return add_command(type, nullptr); }
command *create_named(unsigned type, const char *name) { return add_command(type, name); }

// The constants of PUSHDBL commands, allocated in blocks: they live as long
// as the commands, for the whole run.
namespace {
constexpr std::size_t constants_per_block = 511;
struct constant_block {
    constant_block *next;
    double values[constants_per_block];
};
constant_block *constant_blocks = nullptr;
// Starts at the full mark, so that the first new_constant call allocates a block instead of
// following the null constant_blocks.
std::size_t constants_used = constants_per_block;
} // namespace

// Hands out the slots of the newest block in order and puts a fresh block at the head of the list
// once that one is full. Blocks never move, so a pointer stored in a command stays valid when more
// are added.
static double *new_constant(double value)
{
    if (constants_used == constants_per_block) {
        auto *b = new constant_block;
        b->next = constant_blocks;
        constant_blocks = b;
        constants_used = 0;
    }
    double *p = &constant_blocks->values[constants_used++];
    *p = value;
    return p;
}

command *create_pushdbl(double value)
{
    command *cmd = add_command(PUSHDBL, nullptr);
    cmd->pointer = new_constant(value);
    return cmd;
}

command *create_pushstr(const char *text)
{
    command *cmd = add_command(PUSHSTR, nullptr);
    cmd->pointer = my_strdup(text);
    return cmd;
}

command *create_function(int code)
{
    command *cmd = add_command(FUNCTION, nullptr);
    cmd->args = code;
    return cmd;
}

command *create_dblbin(char op)
{
    switch (op) {
    case '+': return add_command(DBLADD, nullptr);
    case '-': return add_command(DBLMIN, nullptr);
    case '*': return add_command(DBLMUL, nullptr);
    case '/': return add_command(DBLDIV, nullptr);
    default: return add_command(DBLPOW, nullptr);
    }
}

static unsigned relop_type(char op, bool strings)
{
    switch (op) {
    case '=': return strings ? STREQ : EQ;
    case '!': return strings ? STRNE : NE;
    case '<': return strings ? STRLT : LT;
    case '{': return strings ? STRLE : LE;
    case '>': return strings ? STRGT : GT;
    // '}' has no case of its own and arrives here: STRGE when strings is true, otherwise GE.
    default: return strings ? STRGE : GE;
    }
}

command *create_dblrelop(char op) { return add_command(relop_type(op, false), nullptr); }
command *create_strrelop(char op) { return add_command(relop_type(op, true), nullptr); }

command *create_boole(char op)
{
    return add_command(op == '&' ? AND : op == '|' ? OR : NOT, nullptr);
}

command *create_doarray(const char *name, int access)
{
    command *cmd = add_command(DOARRAY, name);
    cmd->tag = access;
    cmd->args = -1;
    return cmd;
}

command *create_dim(const char *name, char kind)
{
    command *cmd = add_command(DIM, name);
    cmd->tag = kind;
    cmd->args = -1;
    return cmd;
}

command *create_pusharrayref(const char *name, int kind)
{
    command *cmd = add_command(PUSHARRAYREF, name);
    cmd->tag = kind;
    return cmd;
}

command *create_arraylink(const char *name, int kind)
{
    command *cmd = add_command(ARRAYLINK, name);
    cmd->tag = kind;
    return cmd;
}

command *create_makelocal(const char *name, int symtype)
{
    command *cmd = add_command(MAKELOCAL, name);
    cmd->tag = symtype;
    return cmd;
}

command *create_makestatic(const char *name, int symtype)
{
    command *cmd = add_command(MAKESTATIC, name);
    cmd->tag = symtype;
    return cmd;
}

command *create_require(int kind)
{
    command *cmd = add_command(REQUIRE, nullptr);
    cmd->tag = kind;
    return cmd;
}

command *create_retval(int kind, int function_type)
{
    command *cmd = add_command(RETVAL, nullptr);
    cmd->args = kind;
    cmd->tag = function_type;
    return cmd;
}

command *create_endfunction() { return add_command(END_FUNCTION, nullptr); }

command *create_break_mark(int block_delta, int case_delta)
{
    in_loop += block_delta;
    command *cmd = add_command(BREAK_MARK, nullptr);
    // Both deltas share one number, each raised by 2 so that small negative ones do not go below
    // zero: the multiple of 16 carries block_delta, the remainder case_delta. A block_delta of 1
    // with a case_delta of -1 gives 34 - 1 + 16 = 49, which is 3 * 16 + 1.
    cmd->tag = 34 + case_delta + 16 * block_delta;
    return cmd;
}

command *create_clean_switch_mark(int keep, int return_mode)
{
    command *cmd = add_command(CLEAN_SWITCH_MARK, nullptr);
    cmd->args = keep;
    cmd->tag = return_mode;
    return cmd;
}

command *create_myopen(int mode)
{
    command *cmd = add_command(OPEN, nullptr);
    cmd->tag = mode;
    return cmd;
}

command *create_pps(unsigned type, int input)
{
    command *cmd = add_command(type, nullptr);
    cmd->tag = input;
    return cmd;
}

command *create_print(char kind)
{
    command *cmd = add_command(PRINT, nullptr);
    cmd->tag = kind;
    return cmd;
}

command *create_colour(int kind)
{
    command *cmd = add_command(COLOUR, nullptr);
    cmd->args = kind;
    return cmd;
}

command *create_myread(char kind, int tileol)
{
    command *cmd = add_command(READ, nullptr);
    cmd->tag = kind;
    cmd->args = tileol;
    return cmd;
}

command *create_onestring(const char *text)
{
    command *cmd = add_command(ONESTRING, nullptr);
    cmd->pointer = my_strdup(text);
    return cmd;
}

command *create_readdata(char kind)
{
    command *cmd = add_command(READDATA, nullptr);
    cmd->tag = kind;
    return cmd;
}

command *create_strdata(const char *text)
{
    command *cmd = add_command(DATA, nullptr);
    cmd->tag = 's';
    cmd->pointer = my_strdup(text);
    return cmd;
}

command *create_dbldata(double value)
{
    command *cmd = add_command(DATA, nullptr);
    cmd->tag = 'd';
    cmd->pointer = new double(value);
    return cmd;
}

command *create_restore(const char *label) { return add_command(RESTORE, label); }

command *create_changestring(int code)
{
    command *cmd = add_command(CHANGESTRING, nullptr);
    cmd->args = code;
    return cmd;
}

command *create_poke(char kind)
{
    // Capital letters select the file variant; kind goes into the tag unchanged, so its case can
    // still be read there.
    command *cmd = add_command(kind == 'S' || kind == 'D' ? POKEFILE : POKE, nullptr);
    cmd->tag = kind;
    return cmd;
}

command *create_execute(int string_flag)
{
    return add_command(string_flag ? EXECUTE2 : EXECUTE, nullptr);
}

command *create_exception(int on_break)
{
    command *cmd = add_command(EXCEPTION, nullptr);
    cmd->args = on_break;
    return cmd;
}

// Generated labels are named "***" and a counter, which no program name can be.
static int labelcount = 0;

static char *new_label_name()
{
    // "***" and the decimal counter, written out directly (this runs for every block).
    char digits[16];
    int n = 0;
    // Digits come out lowest first. The n == 0 test forces one pass for the counter value 0, which
    // gives "***0"; for 12 the buffer holds '2', '1' and the loop below reverses them into
    // "***12".
    for (unsigned v = static_cast<unsigned>(labelcount++); n == 0 || v; v /= 10)
        digits[n++] = static_cast<char>('0' + v % 10);
    auto *name = static_cast<char *>(my_malloc(static_cast<std::size_t>(n) + 4));
    name[0] = name[1] = name[2] = '*';
    for (int i = 0; i < n; i++)
        name[3 + i] = digits[n - 1 - i];
    name[3 + n] = '\0';
    return name;
}

// Stores the pointer itself, not a copy, so the name has to stay allocated until the matching pop
// has used it.
static void push_mark(int kind, char *name)
{
    stack_entry *e = push();
    e->kind = kind;
    e->pointer = name;
}

// Forward jump: emits the goto now, while its label is still unplaced, and leaves the name for
// poplabel to place further on.
void pushlabel()
{
    char *name = new_label_name();
    create_goto(name);
    push_mark(STK_LABEL_MARK, name);
}

void poplabel()
{
    stack_entry *e = pop(STK_LABEL_MARK);
    create_label(static_cast<char *>(e->pointer), LABEL);
}

// Backward jump: places the label first and leaves the name for popgoto, which emits the goto back
// to it.
void pushgoto()
{
    char *name = new_label_name();
    create_label(name, LABEL);
    push_mark(STK_GOTO_MARK, name);
}

void popgoto()
{
    stack_entry *e = pop(STK_GOTO_MARK);
    create_goto(static_cast<char *>(e->pointer));
}

// Reserves a name without emitting a command; the mark has the kind poplabel pops, so that call
// can place the label later.
void storelabel() { push_mark(STK_LABEL_MARK, new_label_name()); }

// Reads the name without popping it, so the mark stays for the call that closes the structure; the
// entry reached must hold a label name.
void matchgoto() { create_goto(static_cast<char *>(stackhead->down()->pointer)); }

} // namespace kob
