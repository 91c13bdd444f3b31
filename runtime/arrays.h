// Arrays of numbers and strings with up to ten dimensions. The record hangs
// from the `pointer` of a SYM_ARRAY symbol.
//
// Storage order: stored dimension 0 is the LAST index written in the source,
// so the last index varies fastest. The element offset is the sum over the
// stored dimensions k of index(k) times the product of bounds[0..k-1].
#pragma once

#include <cstddef>

namespace kob {

struct command;
struct symbol;

constexpr int max_dimensions = 10;

struct array {
    int bounds[max_dimensions] = {}; // allowed indices per stored dimension (highest + 1)
    int dimensions = 0;              // 0 only for the dummy of a missing array parameter
    void *pointer = nullptr;         // double[] for 'd', owned char*[] for 's'; null if 0 dims
    char type = 'd';                 // 'd' numbers, 's' strings
};

// What a DOARRAY command does with the element (its `tag`).
enum array_access { ACC_PUSH_NUMBER, ACC_STORE_NUMBER, ACC_PUSH_STRING, ACC_STORE_STRING, ACC_PUSH_IN_PLACE };

// The offset of an element in its array's block, one stored dimension at a
// time, starting with stored dimension 0 (the index popped first). The
// DOARRAY handler, the fast loop and the fused steps all find elements so.
class element_offset {
public:
    explicit element_offset(const array *a) : of(a) {}
    // Takes the index of stored dimension k, for k = 0, 1, 2, ... in turn;
    // false when it lies outside 0 to bound - 1 (a fraction in range is cut
    // off).
    bool add(int k, double index)
    {
        int bound = of->bounds[k];
        if (!(index >= 0 && index < bound))
            return false;
        offset += static_cast<std::size_t>(index) * stride;
        stride *= static_cast<std::size_t>(bound);
        return true;
    }
    std::size_t value() const { return offset; }

private:
    const array *of; // its bounds, an array of known size: loops over them unroll
    std::size_t offset = 0, stride = 1;
};

// Number of elements the record holds (0 for a dummy).
std::size_t array_elements(const array *a);
inline double *number_elements(array *a) { return static_cast<double *>(a->pointer); }
// Every string element owns a text, never null (an empty string at least).
inline char **string_elements(array *a) { return static_cast<char **>(a->pointer); }

// A fresh record with `dimensions` stored bounds (stored order, each >= 1),
// elements 0 or empty strings. Reports an error and returns null when the
// array would not fit into memory.
array *new_array(char type, int dimensions, const int *bounds);
// The record of a missing array parameter: no dimensions, no elements.
array *new_dummy_array(char type);
// Releases the element texts, the element block and the record.
void free_array(array *a);

// Looks an array up by its qualified name (local scope, then global).
// find_array_symbol yields the symbol even when it has no record yet.
symbol *find_array_symbol(const char *name);
// The array symbol a DOARRAY command works on, resolved and cached on first
// use; null when there is no such array (the command reports that).
symbol *array_of(command *cmd);
array *find_array(const char *name); // null when absent or without a record

// Gives a string array a new one-dimensional block of `elements` empty
// strings, releasing the old texts and block (used by token and split, which
// then overwrite the elements they fill). Returns false, after reporting,
// when the block would not fit into memory.
bool reset_string_array(array *a, int elements);
// Replaces element `offset` of a string array with an owned text.
void set_string_element(array *a, std::size_t offset, char *text);

} // namespace kob
