#include "runtime/string_append.h"

#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/diag.h"
#include "core/function_codes.h"
#include "runtime/symbols.h"

namespace kob {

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

// Whether `load` (a PUSHSTRSYM) starts the shape: the commands after it push
// and combine values (never a jump, a call or a store) until a CONCAT takes
// its text as the left operand, followed by a POPSTRSYM of the same name.
static bool starts_append(const command *load)
{
    int depth = 1; // entries from the variable's upwards
    int looked = 0;
    for (const command *c = load->next; c && ++looked < 64; c = c->next) {
        int pops = 0, pushes = 1;
        switch (c->type) {
        case PUSHDBL: case PUSHDBLSYM: case PUSHSTR: case PUSHSTRSYM: pops = 0; break;
        case NEGATE: case NOT: pops = 1; break;
        case DBLADD: case DBLMIN: case DBLMUL: case DBLDIV: case DBLPOW: case EQ: case NE:
        case LT: case LE: case GT: case GE: case AND: case OR: case STREQ: case STRNE:
        case STRLT: case STRLE: case STRGT: case STRGE:
            pops = 2;
            break;
        case CONCAT:
            if (depth == 2)
                return c->next && c->next->type == POPSTRSYM && same_name(load, c->next);
            pops = 2;
            break;
        case FUNCTION:
            if (!computes_only(c->args))
                return false;
            pops = arguments_of(c->args);
            break;
        default: return false;
        }
        if (pops >= depth)
            return false; // the variable's text is taken by something else
        depth += pushes - pops;
    }
    return false;
}

// A PUSHSTRSYM's `hits`: whether it starts the shape, once looked at.
enum : std::int16_t { not_looked_at = 0, appends = 1, pushes_copy = 2 };

command *begin_append(command *load)
{
    if (load->hits == not_looked_at)
        load->hits = starts_append(load) ? appends : pushes_copy;
    // A new slot (and the stack's limit) is the plain command's.
    if (load->hits != appends || stackhead + 1 >= slots_made)
        return nullptr;
    variable_text(load); // resolved (or made) now, as the plain command does
    stack_entry *e = push();
    e->kind = STK_APPEND_MARK;
    e->pointer = load;
    return load->next;
}

void settle_append_mark(stack_entry *e)
{
    auto *load = static_cast<command *>(e->pointer);
    e->kind = STK_STRING;
    e->pointer = my_strdup(*variable_text(load));
}

command *finish_append(command *concat)
{
    stack_entry *right = stackhead - 1, *mark = stackhead - 2;
    if (mark->kind != STK_APPEND_MARK)
        return nullptr;
    auto *load = static_cast<command *>(mark->pointer);
    command *store = concat->next;
    char **text = variable_text(load);
    char *own = *text;
    if (right->kind != STK_STRING || variable_text(store) != text || (own && right->pointer == own)) {
        settle_append_mark(mark);
        return nullptr;
    }
    const char *tail = right->pointer ? static_cast<const char *>(right->pointer) : "";
    std::size_t l = own ? std::strlen(own) : 0, r = std::strlen(tail);
    if (l + r > max_string_length) {
        settle_append_mark(mark); // the handler reports it
        return nullptr;
    }
    if (!own || malloc_usable_size(own) < l + r + 1) {
        // Twice the length, so that appending one piece at a time copies
        // each character a bounded number of times.
        std::size_t size = std::max(l + r + 1, std::min(2 * l, max_string_length + 1));
        auto *grown = static_cast<char *>(std::realloc(own, size + 4));
        if (!grown) {
            char message[100];
            bformat(message, sizeof message, "Can't malloc %zu bytes of memory", size);
            fatal(message);
        }
        if (!own)
            grown[0] = '\0';
        *text = own = grown;
    }
    std::memcpy(own + l, tail, r + 1);
    // Both entries are taken, as CONCAT and POPSTRSYM leave them: the
    // right text stays in its slot until the next push there.
    mark->kind = STK_STRING;
    mark->pointer = nullptr;
    stackhead = mark;
    return store->next;
}

} // namespace kob
