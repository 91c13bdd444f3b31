// LOCALIZE, TRANSLATE$ and the translation of labels. A language file is a
// text of pairs, one a line:
//
//     # a comment
//     Open = Öffnen
//     Size\=Width = Größe\=Breite
//
// The first "=" that no backslash escapes ends the original; blanks around
// either side do not count. Escapes: \= \# \\ \n \t and \s (a blank kept at an
// edge). A later pair for the same original replaces an earlier one, also
// across files. The user's language comes from LC_ALL, LC_MESSAGES or LANG.
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unordered_map>
#include <vector>

#include "core/diag.h"
#include "core/host.h"
#include "gui/bridge_localize.h"
#include "gui/ki.h"

namespace kob {

namespace {

bool localisation_on = false;
bool program_file_loaded = false;
std::unordered_map<std::string, std::string> translations;

// What TRANSLATE$ hands back at most.
constexpr size_t translation_limit = 8191;

std::string trimmed(const std::string &s)
{
    size_t first = s.find_first_not_of(" \t");
    if (first == std::string::npos)
        return "";
    size_t last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

std::string unescaped(const std::string &s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); i++) {
        if (s[i] != '\\' || i + 1 == s.size()) {
            out += s[i];
            continue;
        }
        char c = s[++i];
        out += c == 'n' ? '\n' : c == 't' ? '\t' : c == 's' ? ' ' : c;
    }
    return out;
}

// Adds the pair of one line, if it holds one.
void read_line(std::string line)
{
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    std::string t = trimmed(line);
    if (t.empty() || t[0] == '#')
        return;
    size_t eq = std::string::npos;
    for (size_t i = 0; i < line.size(); i++) {
        if (line[i] == '\\')
            i++;
        else if (line[i] == '=') {
            eq = i;
            break;
        }
    }
    if (eq == std::string::npos)
        return;
    std::string original = unescaped(trimmed(line.substr(0, eq)));
    if (!original.empty())
        translations[original] = unescaped(trimmed(line.substr(eq + 1)));
}

bool is_file(const std::string &path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool is_directory(const std::string &path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void load_file(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return;
    std::string line;
    bool first = true;
    while (std::getline(in, line)) {
        if (first && line.compare(0, 3, "\xEF\xBB\xBF") == 0)
            line.erase(0, 3); // a byte order mark
        first = false;
        read_line(line);
    }
}

// The user's language, most precise first: "de_DE" and "de" for de_DE.UTF-8;
// none for the C locale.
std::vector<std::string> user_languages()
{
    std::string value;
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char *v = std::getenv(name);
        if (v && *v) {
            value = v;
            break;
        }
    }
    value = value.substr(0, value.find_first_of(".@"));
    std::vector<std::string> out;
    if (value.empty() || value == "C" || value == "POSIX")
        return out;
    out.push_back(value);
    size_t underscore = value.find('_');
    if (underscore != std::string::npos && underscore > 0)
        out.push_back(value.substr(0, underscore));
    return out;
}

// Loads the first of PREFIX<language>.lang that exists, for the user's languages.
void load_for_language(const std::string &prefix)
{
    for (const std::string &lang : user_languages()) {
        std::string path = prefix + lang + ".lang";
        if (is_file(path)) {
            load_file(path);
            return;
        }
    }
}

// The program's own language file lies beside it: prog.de.lang for prog.kob.
void load_program_file()
{
    if (program_file_loaded || !main_file_name || !is_file(main_file_name))
        return;
    program_file_loaded = true;
    std::string base = main_file_name;
    if (base.size() > 4 && base.compare(base.size() - 4, 4, ".kob") == 0)
        base.resize(base.size() - 4);
    load_for_language(base + ".");
}

std::string lookup(const std::string &text)
{
    auto found = translations.find(text);
    return found == translations.end() ? text : found->second;
}

} // namespace

bool localizing() { return localisation_on; }

std::string translated(const char *text) { return lookup(text ? text : ""); }

} // namespace kob

void ki_localize(ki_app *)
{
    kob::localisation_on = true;
    kob::load_program_file();
}

// A file is loaded as it is; a directory holds one file per language.
void ki_localize2(const char *file, ki_app *)
{
    kob::localisation_on = true;
    std::string path = file ? file : "";
    if (kob::is_directory(path))
        kob::load_for_language(path + "/");
    else
        kob::load_file(path);
}

// Each part between colons is translated on its own, whether or not labels
// are: a menu path is translated part by part. Empty parts vanish.
char *ki_gettranslation(const char *text, ki_app *)
{
    std::string out;
    std::istringstream parts(text ? text : "");
    std::string part;
    while (std::getline(parts, part, ':')) {
        if (part.empty())
            continue;
        if (!out.empty())
            out += ':';
        out += kob::lookup(part);
    }
    if (out.size() > kob::translation_limit) {
        size_t cut = kob::translation_limit;
        while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80)
            cut--; // not inside a character
        out.resize(cut);
    }
    return kob::my_strdup(out.c_str());
}
