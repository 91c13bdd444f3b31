// Reading the action file: words, comments, and the check of every action
// against its row of the table before anything runs.
#include "gui/actions/action_file.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sstream>

#include "gui/actions/handlers.h"

namespace kob::gui::actions {

namespace {

// Turns the script's text into a list of Action records and stops at the first faulty line. For
// each line parse_actions has split_words cut out the words, looks up the first with find_action
// and hands the rest to check_words, which tests each against a letter of the row's pattern
// through fits. Whichever step fails leaves its reason in *why, and parse_actions adds the line
// number and the written text. No handler is called here.
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

bool whole_number(const std::string &word)
{
    if (word.empty())
        return false;
    errno = 0;
    char *end = nullptr;
    long v = std::strtol(word.c_str(), &end, 10);
    // strtol would skip leading blanks, so a quoted " 5" is refused by its first character, and
    // "12x" because end stops at the x. errno, cleared above, catches values beyond long; the INT
    // bounds matter where long is wider than int.
    return *end == '\0' && errno == 0 && v >= INT_MIN && v <= INT_MAX && !is_blank(word[0]);
}

// Whether word fits kind (one letter of the table's word kinds).
bool fits(char kind, const std::string &word)
{
    Qt::MouseButton button;
    switch (kind) {
    case 'i': return whole_number(word);
    case 'b': return parse_button(word, &button);
    case 'k': return valid_key(word);
    default: return true;
    }
}

// The phrase completes "... is not" in check_words; a new letter needs a case both here and in
// fits, whose default accepts everything.
const char *kind_name(char kind)
{
    switch (kind) {
    case 'i': return "a whole number";
    case 'b': return "left, right or middle";
    case 'k': return "a key";
    default: return "a word";
    }
}

// Checks the words of an action against the kinds its row gives.
bool check_words(const ActionKind &k, const std::vector<std::string> &args, std::string *why)
{
    const std::string pattern = k.words;
    // "wii|b" splits into required "wii" and optional "b", so 3 or 4 words fit. The optional part
    // counts as a whole: "w|ii" takes 1 or 3 words, not 2.
    const size_t bar = pattern.find('|');
    const std::string required = pattern.substr(0, bar);
    const std::string optional = bar == std::string::npos ? "" : pattern.substr(bar + 1);
    // The '+' is counted in required.size(), so "w+" asks for at least 2 words: the first and one
    // or more repeats.
    const bool repeats = !required.empty() && required.back() == '+';
    const size_t n = args.size();
    bool count_ok = repeats ? n >= required.size()
                            : n == required.size() || (!optional.empty() &&
                                                       n == required.size() + optional.size());
    if (!count_ok) {
        *why = std::string("wrong number of words (") + k.usage + ")";
        return false;
    }
    const std::string all = required + optional;
    for (size_t i = 0; i < n; i++) {
        // Words past the end of the pattern exist only when it repeats; they and the one at the
        // '+' itself may be anything.
        char kind = i < all.size() ? all[i] : 'w';
        if (kind == '+')
            kind = 'w';
        if (!fits(kind, args[i])) {
            *why = quoted(args[i]) + " is not " + kind_name(kind) + " (" + k.usage + ")";
            return false;
        }
    }
    return true;
}

// The line without its comment and without blanks around it.
std::string written_part(const std::string &line)
{
    bool in_quotes = false;
    size_t end = line.size();
    for (size_t i = 0; i < line.size(); i++) {
        char c = line[i];
        // Skipping the character after a backslash keeps an escaped quote from ending the quoted
        // stretch.
        if (in_quotes && c == '\\' && i + 1 < line.size()) {
            i++;
        } else if (c == '"') {
            in_quotes = !in_quotes;
        } else if (c == '#' && !in_quotes) {
            end = i;
            break;
        }
    }
    size_t begin = 0;
    while (begin < end && is_blank(line[begin]))
        begin++;
    while (end > begin && is_blank(line[end - 1]))
        end--;
    return line.substr(begin, end - begin);
}

} // namespace

bool split_words(const std::string &line, std::vector<std::string> *words, std::string *why)
{
    words->clear();
    size_t i = 0;
    const size_t n = line.size();
    while (i < n) {
        while (i < n && is_blank(line[i]))
            i++;
        if (i >= n || line[i] == '#')
            break;
        std::string word;
        if (line[i] == '"') {
            i++;
            bool closed = false;
            while (i < n) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                // Before any other character the backslash stays in the word: \n remains two
                // characters.
                if (c == '\\' && i < n && (line[i] == '"' || line[i] == '\\'))
                    c = line[i++];
                word += c;
            }
            if (!closed) {
                *why = "a quote is not closed";
                return false;
            }
        } else {
            while (i < n && !is_blank(line[i]))
                word += line[i++];
        }
        // Reached for "" too, so an empty quoted word counts as an argument.
        words->push_back(word);
    }
    return true;
}

// On a fault, out still holds the actions of the lines before it; bad_line and bad_action are set
// only then.
bool parse_actions(const std::string &text, std::vector<Action> *out, int *bad_line,
                   std::string *bad_action, std::string *why)
{
    out->clear();
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        number++;
        std::vector<std::string> words;
        const std::string written = written_part(line);
        bool ok = split_words(line, &words, why);
        // Blank and comment lines yield no action but have been counted, so reported numbers match
        // the file.
        if (ok && words.empty())
            continue;
        const ActionKind *kind = ok ? find_action(words[0]) : nullptr;
        if (ok && !kind) {
            *why = "no such action";
            ok = false;
        }
        std::vector<std::string> args;
        if (ok) {
            args.assign(words.begin() + 1, words.end());
            ok = check_words(*kind, args, why);
        }
        if (!ok) {
            *bad_line = number;
            *bad_action = written;
            return false;
        }
        out->push_back(Action{number, written, words[0], std::move(args)});
    }
    return true;
}

} // namespace kob::gui::actions
