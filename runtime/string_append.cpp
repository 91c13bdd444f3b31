#include "runtime/string_append.h"

#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/diag.h"
#include "core/function_codes.h"
#include "core/functions.h"
#include "runtime/symbols.h"

namespace kob {

static command *not_at_once(command *) { return nullptr; }
command *(*print_statement_at_once)(command *) = not_at_once;
command *(*line_input_statement_at_once)(command *) = not_at_once;

command *stream_statement_at_once(command *push_stream)
{
    return push_stream->tag ? line_input_statement_at_once(push_stream)
                            : print_statement_at_once(push_stream);
}

// The built-in functions that only compute a value from their arguments:
// none runs a program's code, waits or touches a variable.
static bool computes_only(int code)
{
    switch (code) {
    case FN_SIN: case FN_ASIN: case FN_COS: case FN_ACOS: case FN_TAN: case FN_ATAN:
    case FN_EXP: case FN_LOG: case FN_LEN: case FN_STR: case FN_SQRT: case FN_SQR:
    case FN_FRAC: case FN_ABS: case FN_SIG: case FN_INT: case FN_VAL: case FN_ASC:
    case FN_HEX: case FN_BIN: case FN_DEC: case FN_UPPER: case FN_LOWER: case FN_LTRIM:
    case FN_RTRIM: case FN_TRIM: case FN_CHR: case FN_DEC2: case FN_ATAN2: case FN_LEFT:
    case FN_AND: case FN_OR: case FN_EOR: case FN_LOG2: case FN_RIGHT: case FN_INSTR:
    case FN_RINSTR: case FN_STR2: case FN_MOD: case FN_MIN: case FN_MAX: case FN_MID:
    case FN_MID3: case FN_INSTR3: case FN_RINSTR3: case FN_STR3:
        return true;
    default:
        return false;
    }
}

// The arguments a function code takes (the ranges of function_codes.h).
static int arguments_of(int code)
{
    if (code < 9)
        return 0;
    if (code < 66)
        return 1;
    if (code < 97)
        return 2;
    return code < 110 ? 3 : 4;
}

static bool same_name(const command *a, const command *b)
{
    return a->name && b->name && std::strcmp(a->name, b->name) == 0;
}

// How many entries a command that only computes a value from the entries
// on top takes (it pushes the one value); -1 for any other command.
static int values_taken(const command *c)
{
    switch (c->type) {
    case PUSHDBL: case PUSHDBLSYM: case PUSHSTR: case PUSHSTRSYM: return 0;
    case NEGATE: case NOT: return 1;
    case DBLADD: case DBLMIN: case DBLMUL: case DBLDIV: case DBLPOW: case EQ: case NE: case LT:
    case LE: case GT: case GE: case AND: case OR: case STREQ: case STRNE: case STRLT: case STRLE:
    case STRGT: case STRGE: case CONCAT:
        return 2;
    case FUNCTION: return computes_only(c->args) ? arguments_of(c->args) : -1;
    default: return -1;
    }
}

// The longest stretch of value commands looked at after a push.
constexpr int stretch_looked_at = 64;

// Whether `load` (a PUSHSTRSYM) starts the shape: the commands after it only
// compute values until a CONCAT takes its text as the left operand, followed
// by a POPSTRSYM of the same name.
static bool starts_append(const command *load)
{
    int depth = 1; // entries from the variable's upwards
    int looked = 0;
    for (const command *c = load->next; c && ++looked < stretch_looked_at; c = c->next) {
        int taken = values_taken(c);
        if (taken < 0)
            return false;
        if (c->type == CONCAT && depth == 2)
            return c->next && c->next->type == POPSTRSYM && same_name(load, c->next);
        if (taken >= depth)
            return false; // the variable's text is taken by something else
        depth += 1 - taken;
    }
    return false;
}

// Whether the text `load` (a PUSHSTRSYM or PUSHSTR) pushes may stay where it
// is: the commands after it only compute values until one of them, which
// only reads its operands, or a PRINT of a string takes it.
static bool read_in_place(const command *load)
{
    int depth = 1;
    int looked = 0;
    for (const command *c = load->next; c && ++looked < stretch_looked_at; c = c->next) {
        if (c->type == PRINT)
            return depth == 1 && c->tag == 's';
        int taken = values_taken(c);
        if (taken < 0)
            return false;
        if (taken >= depth)
            return true;
        depth += 1 - taken;
    }
    return false;
}

// The `hits` of a PUSHSTRSYM, PUSHSTR, FUNCTION or CONCAT: what it pushes,
// once looked at.
enum : std::int16_t {
    not_looked_at = 0,
    appends = 1,
    reads_in_place = 2,
    pushes_copy = 3,
    copied_into_variable = 4, // followed by a POPSTRSYM: the text copied into the variable
};

// The variable's text, as variable_text gives it, without the call once resolved.
static inline char **text_of(command *c)
{
    void *cache = cache_of(c);
    return cache ? static_cast<char **>(cache) : variable_text(c);
}

// The pieces appended are mostly a few bytes long: those are measured and
// copied here, without a call.
constexpr std::size_t short_piece = 8;

static inline std::size_t piece_length(const char *s)
{
    for (std::size_t n = 0; n < short_piece; n++)
        if (!s[n])
            return n;
    return short_piece + std::strlen(s + short_piece);
}

// A new slot (and the stack's limit) is the plain command's.
static bool slot_at_hand() { return stackhead + 1 < slots_made; }

static void push_borrowed(const char *text)
{
    stack_entry *e = push();
    e->kind = STK_BORROWED_STRING;
    e->pointer = const_cast<char *>(text);
}

// `v$ = "..."`: the constant copied into the variable's own block, where it
// fits; the command after the POPSTRSYM, or null.
static command *copy_into_variable(command *load)
{
    command *store = load->next;
    char *own = *text_of(store);
    const auto *constant = static_cast<const char *>(load->pointer);
    if (!own || !constant || own == constant)
        return nullptr;
    std::size_t room = malloc_usable_size(own), length = std::strlen(constant);
    if (length >= room || room > largest_block_kept)
        return nullptr;
    std::memcpy(own, constant, length + 1);
    return store->next;
}

command *push_constant(command *load)
{
    if (load->hits == not_looked_at) {
        bool stored = load->next && load->next->type == POPSTRSYM;
        load->hits = stored ? copied_into_variable : read_in_place(load) ? reads_in_place : pushes_copy;
    }
    if (load->hits == copied_into_variable)
        return copy_into_variable(load);
    if (load->hits != reads_in_place || !slot_at_hand())
        return nullptr;
    push_borrowed(static_cast<const char *>(load->pointer));
    return load->next;
}

command *push_variable(command *load)
{
    if (load->hits == not_looked_at)
        load->hits = starts_append(load) ? appends : read_in_place(load) ? reads_in_place : pushes_copy;
    if (load->hits == pushes_copy || !slot_at_hand())
        return nullptr;
    char **text = text_of(load); // resolved (or made) now, as the plain command does
    if (load->hits == reads_in_place) {
        push_borrowed(*text);
        return load->next;
    }
    stack_entry *e = push();
    e->kind = STK_APPEND_MARK;
    e->pointer = load;
    return load->next;
}

// The functions whose result may be kept in its slot (or shared, for chr$).
static bool gives_short_text(int code)
{
    return code == FN_CHR || code == FN_LEFT || code == FN_RIGHT || code == FN_MID ||
           code == FN_MID3 || code == FN_STR;
}

// Whether the arguments of a function giving a short text are on top as
// the grammar makes them: numbers, below them a string for the substrings.
static bool text_function_arguments(int code)
{
    int numbers = code == FN_MID3 ? 2 : 1;
    stack_entry *e = stackhead - 1;
    for (int i = 0; i < numbers; i++, e--)
        if (e->kind != STK_NUMBER)
            return false;
    return code == FN_CHR || code == FN_STR || is_string(e->kind);
}

// `v$ = ...` of a short text on top: the text copied into the variable's
// block where it fits, else into a block of its own, as POPSTRSYM takes a
// text over; the command after the store.
[[gnu::noinline]] static command *store_short_text(command *store)
{
    stack_entry *e = stackhead - 1;
    char **text = text_of(store);
    char *own = *text;
    const auto *value = static_cast<const char *>(e->pointer);
    std::size_t length = piece_length(value);
    std::size_t room = own ? malloc_usable_size(own) : 0;
    if (length < room && room <= largest_block_kept) {
        std::memcpy(own, value, length + 1);
    } else {
        char *copy = my_strndup(value, length);
        my_free(own);
        *text = copy;
    }
    stackhead = e;
    return store->next;
}

// The function's handler, told that a short result may stay in its slot;
// false (nothing done) where the arguments are not as the grammar makes them.
[[gnu::noinline]] static bool call_for_short_result(command *call)
{
    if (!text_function_arguments(call->args))
        return false;
    short_result_in_slot = true;
    function_command(call);
    short_result_in_slot = false;
    return true;
}

// len() of the text on top, as its handler leaves the slot: the number in
// place of the text, which is given back if the slot owned it.
[[gnu::noinline]] static command *measure_text(command *call)
{
    stack_entry *e = stackhead - 1;
    if (!is_string(e->kind))
        return nullptr;
    auto *text = static_cast<char *>(e->pointer);
    double length = text ? static_cast<double>(std::strlen(text)) : 0;
    if (text && e->kind == STK_STRING) {
        my_free(text);
        e->pointer = nullptr;
    }
    e->kind = STK_NUMBER;
    e->value = length;
    return call->next;
}

command *call_text_function(command *call)
{
    int code = call->args;
    if (code == FN_LEN)
        return measure_text(call);
    if (call->hits == not_looked_at) {
        bool stored = call->next && call->next->type == POPSTRSYM;
        call->hits = !gives_short_text(code) ? pushes_copy
                     : stored                ? copied_into_variable
                     : read_in_place(call)   ? reads_in_place
                                             : pushes_copy;
    }
    if (call->hits == pushes_copy)
        return nullptr;
    if (code == FN_CHR) {
        // What chr$ computes, for the codes it accepts (the others go to
        // its handler, which reports them).
        stack_entry *e = stackhead - 1;
        // The whole part of the code is 0 to 255 just where the code is
        // at least 0 and below 256.
        double byte = e->value;
        if (e->kind != STK_NUMBER || !(byte >= 0 && byte < 256))
            return nullptr;
        e->kind = STK_BORROWED_STRING;
        e->pointer = const_cast<char *>(one_byte_text(static_cast<unsigned char>(byte)));
    } else if (!call_for_short_result(call)) {
        return nullptr;
    }
    // A longer result is a block of its own, which POPSTRSYM takes over.
    if (call->hits == copied_into_variable && stackhead[-1].kind == STK_BORROWED_STRING)
        return store_short_text(call->next);
    return call->next;
}

void settle_append_mark(stack_entry *e)
{
    auto *load = static_cast<command *>(e->pointer);
    e->kind = STK_STRING;
    e->pointer = my_strdup(*variable_text(load));
}

// A block of `size` bytes (and a few more) for the text at `own`, which
// keeps what it holds; the run stops where there is no memory.
[[gnu::noinline]] static char *grow_block(char *own, std::size_t size)
{
    auto *grown = static_cast<char *>(std::realloc(own, size + 4));
    if (!grown) {
        char message[100];
        bformat(message, sizeof message, "Can't malloc %zu bytes of memory", size);
        fatal(message);
    }
    if (!own)
        grown[0] = '\0';
    return grown;
}

// A CONCAT whose result is only read and shorter than eight bytes: the
// result kept in its slot (push_text); the command after it, or null.
[[gnu::noinline]] static command *join_short(command *concat)
{
    if (concat->hits == not_looked_at)
        concat->hits = read_in_place(concat) ? reads_in_place : pushes_copy;
    stack_entry *right = stackhead - 1, *left = stackhead - 2;
    if (concat->hits != reads_in_place || !is_string(left->kind) || !is_string(right->kind))
        return nullptr;
    const char *l = left->pointer ? static_cast<const char *>(left->pointer) : "";
    const char *r = right->pointer ? static_cast<const char *>(right->pointer) : "";
    std::size_t a = piece_length(l), b = piece_length(r);
    if (a + b >= sizeof(double))
        return nullptr;
    char both[sizeof(double)];
    std::memcpy(both, l, a);
    std::memcpy(both + a, r, b);
    stackhead = left;
    short_result_in_slot = true;
    push_text(both, a + b);
    short_result_in_slot = false;
    return concat->next;
}

command *finish_append(command *concat)
{
    stack_entry *right = stackhead - 1, *mark = stackhead - 2;
    if (mark->kind != STK_APPEND_MARK)
        return join_short(concat);
    auto *load = static_cast<command *>(mark->pointer);
    command *store = concat->next;
    char **text = text_of(load);
    char *own = *text;
    if (!is_string(right->kind) || text_of(store) != text || (own && right->pointer == own)) {
        settle_append_mark(mark);
        return nullptr;
    }
    const char *tail = right->pointer ? static_cast<const char *>(right->pointer) : "";
    std::size_t l = own ? std::strlen(own) : 0, r = piece_length(tail);
    if (l + r > max_string_length) {
        settle_append_mark(mark); // the handler reports it
        return nullptr;
    }
    if (!own || malloc_usable_size(own) < l + r + 1) {
        // Twice the length, so that appending one piece at a time copies
        // each character a bounded number of times.
        *text = own = grow_block(own, std::max(l + r + 1, std::min(2 * l, max_string_length + 1)));
    }
    char *end = own + l;
    if (r < short_piece) {
        for (std::size_t i = 0; i < r; i++)
            end[i] = tail[i];
        end[r] = '\0';
    } else {
        std::memcpy(end, tail, r + 1);
    }
    // Both entries are taken, as CONCAT and POPSTRSYM leave them: the
    // right text stays in its slot until the next push there.
    mark->kind = STK_STRING;
    mark->pointer = nullptr;
    stackhead = mark;
    return store->next;
}

} // namespace kob
