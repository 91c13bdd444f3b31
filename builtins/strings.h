// String utilities: token and split into arrays, token$ and split$ on a
// variable, glob, and the MID$/LEFT$/RIGHT$ assignments. The text helpers are
// plain functions so that they can be tested without a running program.
#pragma once

#include <cstddef>

namespace kob {

// Separators used when a token or split call gives none.
constexpr const char *default_separators = " \t";

// Number of tokens (maximal runs of non-separators) or, with `fields` set, of
// fields (texts between separators, empty ones included) in text. The empty
// text has neither.
int count_pieces(const char *text, const char *separators, bool fields);

// The pieces themselves: writes up to `max` fresh (my_malloc'd) texts into
// pieces and returns how many there were.
int cut_pieces(const char *text, const char *separators, bool fields, char **pieces, int max);

// Cuts the first token (or field) off text in place and returns a fresh copy of
// it; text keeps what follows the piece and its separator(s).
char *cut_first(char *text, const char *separators, bool fields);

// Wildcard match: "?" is any one character, "*" any sequence; 1 or 0.
// Runs in O(len(text) * len(pattern)) at worst, however many stars there are.
bool do_glob(const char *text, const char *pattern);

// Lays replacement over target without changing its length. `code` is the
// function code of the form (FN_MID3, FN_MID, FN_LEFT, FN_RIGHT); p and n are
// its numbers (unused ones are ignored).
void overlay_string(char *target, int code, int p, int n, const char *replacement);

} // namespace kob
