// String utilities: token and split, token$ and split$, glob, and the
// assignments to MID$, LEFT$ and RIGHT$.
#include "builtins/strings.h"

#include <cstring>
#include <initializer_list>
#include <vector>

#include "core/function_codes.h"
#include "core/command.h"
#include "core/diag.h"
#include "core/library.h"
#include "runtime/arrays.h"
#include "core/stack.h"

namespace kob {

static bool is_separator(char c, const char *separators)
{
    return c != '\0' && std::strchr(separators, c) != nullptr;
}

int count_pieces(const char *text, const char *separators, bool fields)
{
    return cut_pieces(text, separators, fields, nullptr, 0);
}

int cut_pieces(const char *text, const char *separators, bool fields, char **pieces, int max)
{
    if (!*text)
        return 0;
    int count = 0;
    const char *p = text;
    while (true) {
        if (!fields) {
            while (is_separator(*p, separators))
                p++;
            if (!*p)
                break;
        }
        const char *start = p;
        while (*p && !is_separator(*p, separators))
            p++;
        if (pieces && count < max)
            pieces[count] = my_strndup(start, static_cast<std::size_t>(p - start));
        count++;
        if (!*p)
            break;
        p++; // past the separator; for fields an empty text after it is one more field
    }
    return count;
}

char *cut_first(char *text, const char *separators, bool fields)
{
    char *p = text;
    if (!fields)
        while (is_separator(*p, separators))
            p++;
    char *start = p;
    while (*p && !is_separator(*p, separators))
        p++;
    char *piece = my_strndup(start, static_cast<std::size_t>(p - start));
    if (*p) {
        p++;
        if (!fields)
            while (is_separator(*p, separators))
                p++;
    }
    std::memmove(text, p, std::strlen(p) + 1);
    return piece;
}

// The classic two-pointer match: on a mismatch after a star, the star takes one
// more character and matching resumes behind it. Only the last star ever needs
// revisiting, because any earlier one could take over what a later star left,
// so each text position is tried at most once per star.
bool do_glob(const char *text, const char *pattern)
{
    const char *t = text, *p = pattern;
    const char *star = nullptr, *star_text = nullptr;
    if (debugging())
        errorf(DEBUG, "globbing '%s' on '%s'", t, p);
    while (*t) {
        if (*p == '*') {
            while (*p == '*')
                p++;
            if (!*p)
                return true; // a trailing star takes the rest of the text
            star = p;
            star_text = t;
            if (debugging())
                errorf(DEBUG, "globbing '%s' on '%s'", t, p);
        } else if (*p == '?' || *p == *t) {
            p++;
            t++;
        } else if (star) {
            p = star;
            t = ++star_text;
            if (debugging())
                errorf(DEBUG, "globbing '%s' on '%s'", t, p);
        } else {
            return false;
        }
    }
    while (*p == '*')
        p++;
    return !*p;
}

void overlay_string(char *target, int code, int p, int n, const char *replacement)
{
    long long len = static_cast<long long>(std::strlen(target));
    if (len == 0)
        return;
    long long start, count;
    switch (code) {
    case FN_MID3: start = p; count = n; break;
    case FN_MID: start = p; count = len - p + 1; break;
    case FN_LEFT: start = 1; count = n; break;
    case FN_RIGHT: start = len - n + 1; count = n; break;
    default: return;
    }
    for (long long j = 0; j < count && replacement[j]; j++) {
        long long pos = start + j;
        if (pos < 1)
            continue; // characters that would fall before the first position are dropped
        if (pos > len)
            break;
        target[pos - 1] = replacement[j];
    }
}

// token(s$, a$() [, separators$]) and split(...): refill a$() with the pieces.
static void token_command(command *cmd)
{
    bool fields = cmd->type == SPLIT || cmd->type == SPLIT2;
    bool with_separators = cmd->type == TOKEN2 || cmd->type == SPLIT2;
    const char *separators = default_separators;
    if (with_separators) {
        auto *s = static_cast<const char *>(pop(STK_STRING)->pointer);
        separators = s ? s : "";
    }
    auto *ref = static_cast<const char *>(pop(STK_STRING_ARRAY_REF)->pointer);
    auto *text = static_cast<const char *>(pop(STK_STRING)->pointer);
    if (!text)
        text = "";

    array *ar = ref ? find_array(ref) : nullptr;
    if (!ar || !ar->pointer || ar->type != 's') {
        errorf(ERR, "array '%s()' is not defined", strip(ref ? ref : ""));
        push_number(0);
        return;
    }
    if (ar->dimensions > 1) {
        error(ERR, "only one dimensional arrays allowed");
        push_number(0);
        return;
    }

    // The separators and the text stay readable until the next push, so the
    // array can be rebuilt first.
    int n = count_pieces(text, separators, fields);
    std::vector<char *> pieces(static_cast<std::size_t>(n));
    cut_pieces(text, separators, fields, pieces.data(), n);
    if (!reset_string_array(ar, n + 1)) {
        for (char *piece : pieces)
            my_free(piece);
        push_number(0);
        return;
    }
    for (int i = 0; i < n; i++)
        set_string_element(ar, static_cast<std::size_t>(i) + 1, pieces[static_cast<std::size_t>(i)]);
    push_number(n);
}

// token$(v$ [, separators$]) and split$(...): cut the first piece off v$.
static void tokenalt_command(command *cmd)
{
    bool fields = cmd->type == SPLITALT || cmd->type == SPLITALT2;
    bool with_separators = cmd->type == TOKENALT2 || cmd->type == SPLITALT2;
    const char *separators = default_separators;
    if (with_separators) {
        auto *s = static_cast<const char *>(pop(STK_STRING)->pointer);
        separators = s ? s : "";
    }
    stack_entry *var = pop(STK_STRING);
    auto *text = static_cast<char *>(var->pointer);
    // The text belongs to the variable: the entry must not release it when its
    // slot is reused by the push below.
    var->pointer = nullptr;
    if (!text) {
        push_string("");
        return;
    }
    push_string_owned(cut_first(text, separators, fields));
}

// MID$(v$, p, n) = s$, MID$(v$, p) = s$, LEFT$(v$, n) = s$, RIGHT$(v$, n) = s$.
static void changestring_command(command *cmd)
{
    int code = cmd->args;
    auto *replacement = static_cast<const char *>(pop(STK_STRING)->pointer);
    int p = 0, n = 0;
    switch (code) {
    case FN_MID3:
        n = to_int(pop(STK_NUMBER)->value);
        p = to_int(pop(STK_NUMBER)->value);
        break;
    case FN_MID: p = to_int(pop(STK_NUMBER)->value); break;
    default: n = to_int(pop(STK_NUMBER)->value); break;
    }
    stack_entry *var = pop(STK_STRING);
    auto *text = static_cast<char *>(var->pointer);
    var->pointer = nullptr; // the variable keeps its text
    if (text && replacement)
        overlay_string(text, code, p, n, replacement);
}

static void glob_command(command *)
{
    auto *pattern = static_cast<const char *>(pop(STK_STRING)->pointer);
    auto *text = static_cast<const char *>(pop(STK_STRING)->pointer);
    push_number(do_glob(text ? text : "", pattern ? pattern : "") ? 1 : 0);
}

void register_string_handlers()
{
    for (unsigned t : {TOKEN, TOKEN2, SPLIT, SPLIT2})
        set_handler(t, token_command);
    for (unsigned t : {TOKENALT, TOKENALT2, SPLITALT, SPLITALT2})
        set_handler(t, tokenalt_command);
    set_handler(CHANGESTRING, changestring_command);
    set_handler(GLOB, glob_command);
}

} // namespace kob
