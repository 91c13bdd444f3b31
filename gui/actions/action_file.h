// The file of scripted user actions named by KOB_GUI_ACTIONS: one action a
// line, words separated by blanks, a word holding blanks written in double
// quotes, "#" starting a comment.
#pragma once

#include <string>
#include <vector>

namespace kob::gui::actions {

struct Action {
    int line = 0;              // 1-based line in the file
    std::string written;       // the action as written, without its comment
    std::string name;          // the first word
    std::vector<std::string> args;
};

// Splits one line into its words; false (and *why) for an unended quote.
// Inside quotes \" stands for a quote and \\ for a backslash.
bool split_words(const std::string &line, std::vector<std::string> *words, std::string *why);

// Parses a whole file's text and checks every action against the table of
// actions (name, number and kind of words). On a fault returns false with
// the line, the action as written and the reason.
bool parse_actions(const std::string &text, std::vector<Action> *out, int *bad_line,
                   std::string *bad_action, std::string *why);

} // namespace kob::gui::actions
