// Arrays: DIM (which only ever enlarges), element reads and writes, array
// references as values, the two queries, and the run-time decision between a
// subroutine call and an array read.
//
// Every index list lies on the value stack above a STK_FREE mark, in source
// order, so it is popped last index first: the k-th index popped belongs to
// stored dimension k.
#include "runtime/arrays.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "core/command.h"
#include "core/diag.h"
#include "runtime/jumps.h"
#include "core/library.h"
#include "core/stack.h"
#include "runtime/symbols.h"

namespace kob {

// ---- records --------------------------------------------------------------

std::size_t array_elements(const array *a)
{
    if (!a || a->dimensions <= 0)
        return 0;
    std::size_t n = 1;
    for (int k = 0; k < a->dimensions; k++)
        n *= static_cast<std::size_t>(a->bounds[k]);
    return n;
}

// Element counts stay within int, so that offsets, sizes and counts handed to
// programs are plain numbers; and a block must fit into the machine's memory,
// since every string element owns a text of its own.
static bool block_fits(char type, unsigned long long elements)
{
    if (elements > static_cast<unsigned long long>(INT_MAX))
        return false;
    unsigned long long per = type == 's' ? sizeof(char *) + 32 : sizeof(double);
    long pages = sysconf(_SC_PHYS_PAGES), pagesize = sysconf(_SC_PAGESIZE);
    if (pages > 0 && pagesize > 0 &&
        elements * per > static_cast<unsigned long long>(pages) * static_cast<unsigned long long>(pagesize))
        return false;
    return true;
}

// Product of the bounds, or 0 when it would not fit (bounds are all >= 1).
static unsigned long long count_elements(char type, int dimensions, const long long *bounds)
{
    unsigned long long n = 1;
    for (int k = 0; k < dimensions; k++) {
        auto b = static_cast<unsigned long long>(bounds[k]);
        if (b == 0 || n > static_cast<unsigned long long>(INT_MAX) / b)
            return 0;
        n *= b;
    }
    return block_fits(type, n) ? n : 0;
}

// A zeroed element block; null when the memory is not there. Zero bits are
// 0.0 for numbers and null texts for strings, which the callers fill.
static void *new_block(std::size_t elements)
{
    std::size_t n = elements ? elements : 1;
    return std::calloc(n, sizeof(double) > sizeof(char *) ? sizeof(double) : sizeof(char *));
}

static void fill_empty_strings(char **texts, std::size_t elements)
{
    for (std::size_t i = 0; i < elements; i++)
        if (!texts[i])
            texts[i] = my_strdup("");
}

// The record for `bounds` (stored order); reports with the array's name, or
// without one, and returns null when it does not fit.
static array *make_array(char type, int dimensions, const long long *bounds, const char *name)
{
    unsigned long long elements = count_elements(type, dimensions, bounds);
    void *block = elements ? new_block(static_cast<std::size_t>(elements)) : nullptr;
    if (!block) {
        if (name)
            errorf(ERR, "array '%s()' is too large", strip(name));
        else
            error(ERR, "array too large");
        return nullptr;
    }
    auto *a = new array;
    a->type = type;
    a->dimensions = dimensions;
    for (int k = 0; k < dimensions; k++)
        a->bounds[k] = static_cast<int>(bounds[k]);
    a->pointer = block;
    return a;
}

array *new_array(char type, int dimensions, const int *bounds)
{
    long long b[max_dimensions];
    if (dimensions < 1 || dimensions > max_dimensions) {
        error(ERR, "array too large");
        return nullptr;
    }
    for (int k = 0; k < dimensions; k++)
        b[k] = bounds[k] < 1 ? 1 : bounds[k];
    array *a = make_array(type, dimensions, b, nullptr);
    if (a && type == 's')
        fill_empty_strings(string_elements(a), array_elements(a));
    return a;
}

array *new_dummy_array(char type)
{
    auto *a = new array;
    a->type = type;
    return a;
}

static void free_block(array *a)
{
    if (a->type == 's' && a->pointer) {
        char **texts = string_elements(a);
        std::size_t n = array_elements(a);
        for (std::size_t i = 0; i < n; i++)
            my_free(texts[i]);
    }
    std::free(a->pointer);
    a->pointer = nullptr;
}

void free_array(array *a)
{
    if (!a)
        return;
    free_block(a);
    delete a;
}

symbol *find_array_symbol(const char *name) { return get_sym(name, SYM_ARRAY, LOOKUP); }

array *find_array(const char *name)
{
    symbol *sym = find_array_symbol(name);
    return sym ? static_cast<array *>(sym->pointer) : nullptr;
}

bool reset_string_array(array *a, int elements)
{
    if (elements < 0)
        elements = 0;
    if (!block_fits('s', static_cast<unsigned long long>(elements))) {
        error(ERR, "array too large");
        return false;
    }
    void *block = new_block(static_cast<std::size_t>(elements));
    if (!block) {
        error(ERR, "array too large");
        return false;
    }
    free_block(a);
    for (int &b : a->bounds)
        b = 0;
    a->type = 's';
    a->dimensions = 1;
    a->bounds[0] = elements;
    a->pointer = block;
    fill_empty_strings(string_elements(a), static_cast<std::size_t>(elements));
    return true;
}

void set_string_element(array *a, std::size_t offset, char *text)
{
    char **texts = string_elements(a);
    my_free(texts[offset]);
    texts[offset] = text;
}

// Moves every element of `from` into `to` at the same index list; `to` has
// the same number of dimensions and no bound smaller than `from`'s. Moved
// texts change owner, so `from` keeps none.
static void move_elements(array *from, array *to)
{
    int dims = from->dimensions;
    int index[max_dimensions] = {};
    std::size_t n = array_elements(from);
    for (std::size_t offset = 0; offset < n; offset++) {
        // Every index of `from` is in range for `to`.
        element_offset target(to);
        for (int k = 0; k < dims; k++)
            target.add(k, index[k]);
        if (from->type == 's') {
            string_elements(to)[target.value()] = string_elements(from)[offset];
            string_elements(from)[offset] = nullptr;
        } else {
            number_elements(to)[target.value()] = number_elements(from)[offset];
        }
        // Stored dimension 0 varies fastest.
        for (int k = 0; k < dims && ++index[k] >= from->bounds[k]; k++)
            index[k] = 0;
    }
}

// ---- stack helpers --------------------------------------------------------

// Removes what is left of an argument list, the mark included, so that a
// command that stops on an error leaves the stack as it found it.
static void drop_arguments()
{
    while (stackhead->down() && stackhead->down() != stackroot) {
        if (pop(STK_ANY)->kind == STK_FREE)
            break;
    }
}

static const char *name_of(const command *cmd) { return cmd->name ? cmd->name : ""; }

// ---- DIM ------------------------------------------------------------------

static void dim(command *cmd)
{
    const char *name = name_of(cmd);
    if (cmd->args < 0) {
        int n = count_args(false);
        if (n < 0) {
            error(ERR, "only numerical indices allowed for arrays");
            drop_arguments();
            return;
        }
        cmd->args = n;
    }
    int count = cmd->args;
    bool local = cmd->tag == 'd' || cmd->tag == 's';
    char type = (cmd->tag == 's' || cmd->tag == 'S') ? 's' : 'd';

    symbol *sym = get_sym(name, SYM_ARRAY, local ? CREATE_LOCAL : CREATE_GLOBAL);
    if (search_label(name, 1 | 2)) {
        errorf(ERR, "array '%s()' conflicts with user subroutine", strip(name));
        drop_arguments();
        return;
    }
    if (count > max_dimensions) {
        error(ERR, "more than 10 indices");
        drop_arguments();
        return;
    }
    auto *old = static_cast<array *>(sym->pointer);
    bool existing = old && old->dimensions > 0;
    if (existing && old->dimensions != count) {
        errorf(ERR, "cannot change dimension of '%s()' from %d to %d", strip(name),
               old->dimensions, count);
        drop_arguments();
        return;
    }

    long long bounds[max_dimensions];
    bool grew = false;
    for (int k = 0; k < count; k++) {
        long long bound = static_cast<long long>(to_int(pop(STK_NUMBER)->value)) + 1;
        if (bound <= 1) {
            errorf(ERR, "array index %d is less or equal zero", count - k);
            drop_arguments();
            return;
        }
        if (existing) {
            if (bound <= old->bounds[k])
                bound = old->bounds[k];
            else
                grew = true;
        }
        bounds[k] = bound;
    }
    pop(STK_FREE);
    // DIM never shrinks an array and never clears it.
    if (count == 0 || (existing && !grew))
        return;

    array *a = make_array(type, count, bounds, name);
    if (!a)
        return;
    if (existing)
        move_elements(old, a);
    if (type == 's')
        fill_empty_strings(string_elements(a), array_elements(a));
    free_array(old); // also the dummy of a missing parameter
    sym->pointer = a;
}

// ---- element access -------------------------------------------------------

static void push_substitute(int access)
{
    if (access == ACC_PUSH_NUMBER)
        push_number(0);
    else if (access == ACC_PUSH_STRING || access == ACC_PUSH_IN_PLACE)
        push_string("");
}

static void access_failed(int access)
{
    drop_arguments();
    push_substitute(access);
}

symbol *array_of(command *cmd)
{
    auto *sym = static_cast<symbol *>(cache_of(cmd));
    if (!sym) {
        sym = get_sym(name_of(cmd), SYM_ARRAY, LOOKUP);
        if (!sym || !sym->pointer)
            return nullptr;
        set_symcache(cmd, sym);
    }
    return sym;
}

static void doarray(command *cmd)
{
    const char *name = name_of(cmd);
    int access = cmd->tag;
    bool store = access == ACC_STORE_NUMBER || access == ACC_STORE_STRING;
    bool strings = access >= ACC_PUSH_STRING;

    symbol *sym = array_of(cmd);
    if (!sym) {
        errorf(ERR, "'%s()' is neither array nor subroutine", strip(name));
        access_failed(access);
        return;
    }
    if (cmd->args < 0) {
        int n = count_args(store);
        if (n < 0) {
            error(ERR, "only numerical indices allowed for arrays");
            access_failed(access);
            return;
        }
        cmd->args = n;
    }
    int count = cmd->args;

    // a() written as an argument: pass the whole array by name.
    if (count == 0 && !store) {
        pop(STK_FREE);
        stack_entry *e = push();
        e->kind = strings ? STK_STRING_ARRAY_REF : STK_NUMBER_ARRAY_REF;
        e->pointer = my_strdup(name);
        return;
    }

    auto *a = static_cast<array *>(sym->pointer);
    if (a->dimensions == 0) {
        errorf(ERR, "array parameter '%s()' has not been supplied", strip(name));
        access_failed(access);
        return;
    }
    if (count != a->dimensions) {
        errorf(ERR, "%d indices supplied, %d expected for '%s()'", count, a->dimensions, strip(name));
        access_failed(access);
        return;
    }

    double number = 0;
    const char *text = nullptr; // popped: valid until the next push
    if (access == ACC_STORE_NUMBER)
        number = pop(STK_NUMBER)->value;
    else if (access == ACC_STORE_STRING)
        text = static_cast<const char *>(pop(STK_STRING)->pointer);

    element_offset at(a);
    for (int k = 0; k < count; k++) {
        int index = to_int(pop(STK_NUMBER)->value);
        if (!at.add(k, index)) {
            errorf(ERR, "index %d (=%d) out of range", count - k, index);
            access_failed(access);
            return;
        }
    }
    pop(STK_FREE);
    std::size_t offset = at.value();

    switch (access) {
    case ACC_PUSH_NUMBER: push_number(number_elements(a)[offset]); break;
    case ACC_STORE_NUMBER: number_elements(a)[offset] = number; break;
    case ACC_PUSH_STRING: push_string(string_elements(a)[offset]); break;
    case ACC_STORE_STRING: set_string_element(a, offset, my_strdup(text)); break;
    case ACC_PUSH_IN_PLACE: {
        // The consumer changes the text in place and clears the entry's pointer.
        stack_entry *e = push();
        e->kind = STK_STRING;
        e->pointer = string_elements(a)[offset];
        break;
    }
    }
}

// ---- references and queries -----------------------------------------------

static void pusharrayref(command *cmd)
{
    stack_entry *e = push();
    e->kind = cmd->tag == STK_STRING_ARRAY_REF ? STK_STRING_ARRAY_REF : STK_NUMBER_ARRAY_REF;
    e->pointer = my_strdup(name_of(cmd));
}

// Pops an array reference and finds its record, reporting when there is none.
static array *referenced_array()
{
    stack_entry *ref = pop(STK_ARRAY_REF);
    const char *name = ref->pointer ? static_cast<const char *>(ref->pointer) : "";
    array *a = find_array(name);
    if (!a)
        errorf(ERR, "array '%s()' is not defined", strip(name));
    return a;
}

static void arraydimension(command *)
{
    array *a = referenced_array();
    push_number(a ? a->dimensions : 0);
}

static void arraysize(command *)
{
    int n = to_int(pop(STK_NUMBER)->value);
    array *a = referenced_array();
    if (!a) {
        push_number(0);
        return;
    }
    if (n < 1 || n > a->dimensions) {
        errorf(ERR, "only indices between 1 and %d allowed", a->dimensions);
        push_number(0);
        return;
    }
    push_number(a->bounds[a->dimensions - n] - 1);
}

// name(args) in an expression: a call when a subroutine of that name exists,
// otherwise an array read. The command becomes one or the other for good; the
// run loop does not step after it, so the new form runs next.
static bool names_subroutine(const char *name)
{
    if (search_label(name, 1 | 2))
        return true;
    // Like a call statement, a library's call of a name it defines neither as
    // a subroutine nor as an array reaches one that another library exports.
    const char *dot = std::strchr(name, '.');
    if (!dot)
        return false;
    symbol *own_array = get_sym(name, SYM_ARRAY, LOOKUP);
    if (own_array && own_array->pointer)
        return false;
    return search_label((std::string("main") + dot).c_str(), 2) != nullptr;
}

static void function_or_array(command *cmd)
{
    if (names_subroutine(name_of(cmd))) {
        error(DEBUG, "converting FUNCTION_OR_ARRAY to FUNCTION");
        cmd->type = CALL;
    } else {
        error(DEBUG, "converting FUNCTION_OR_ARRAY to ARRAY");
        cmd->tag = cmd->type == STRINGFUNCTION_OR_ARRAY ? ACC_PUSH_STRING : ACC_PUSH_NUMBER;
        cmd->args = -1;
        cmd->type = DOARRAY;
    }
}

void register_array_handlers()
{
    set_handler(DIM, dim);
    set_handler(DOARRAY, doarray);
    set_handler(PUSHARRAYREF, pusharrayref);
    set_handler(ARRAYDIMENSION, arraydimension);
    set_handler(ARRAYSIZE, arraysize);
    set_handler(FUNCTION_OR_ARRAY, function_or_array);
    set_handler(STRINGFUNCTION_OR_ARRAY, function_or_array);
}

} // namespace kob
