// The character rule and the word rule of the editor's colouring.
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>

#include "gui/widgets/kob_highlighter.h"

namespace kob::gui {

int utf8_extra_bytes(QStringView text)
{
    int extra = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; i++) {
        char16_t u = text[i].unicode();
        if (u < 0x80)
            continue;
        if (u < 0x800) {
            extra += 1;
        } else if (QChar::isHighSurrogate(u) && i + 1 < n &&
                   QChar::isLowSurrogate(text[i + 1].unicode())) {
            extra += 2; // four bytes for two units
            i++;
        } else {
            extra += 2; // three bytes (a lone surrogate becomes U+FFFD)
        }
    }
    return extra;
}

namespace {

// The bytes a word is made of: letters, digits, ":" and "$" (in the C
// locale; nothing above 127 counts).
bool word_char(char16_t u)
{
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') ||
           u == ':' || u == '$';
}

bool letter(char16_t u) { return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z'); }

char fold(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The lists in the order a word is looked up in them.
constexpr int rank_of[4] = {2, 0, 1, 3};  // COLOR1 .. COLOR4
constexpr int list_of[4] = {1, 2, 0, 3};  // rank 0 .. 3

void keep_best(std::unordered_map<std::string, int> &map, const std::string &word, int rank)
{
    auto [it, added] = map.emplace(word, rank);
    if (!added)
        it->second = std::min(it->second, rank);
}

} // namespace

KobHighlighter::KobHighlighter(QTextDocument *document) : QObject(document), doc(document)
{
    SetColor(COLOR1, QColor(0, 0, 255));
    SetColor(COLOR2, QColor(255, 0, 0));
    SetColor(COLOR3, QColor(0, 200, 0));
    SetColor(COLOR4, QColor(185, 185, 185));
    SetColor(CHARS, QColor(200, 0, 255));
    connect(doc, &QTextDocument::contentsChange, this, &KobHighlighter::changed);
    recolour();
}

void KobHighlighter::AddCommand(const std::string &word, int list)
{
    if (list == CHARS) {
        auto c = static_cast<unsigned char>(word.empty() ? 0 : word[0]);
        if (c != 0 && c < 128)
            chars.set(c);
        return;
    }
    if (list < COLOR1 || list > COLOR4)
        return;
    int rank = rank_of[list];
    keep_best(exact, word, rank);
    std::string lower = word;
    std::transform(lower.begin(), lower.end(), lower.begin(), fold);
    keep_best(folded, lower, rank);
    longest = std::max(longest, static_cast<int>(word.size()));
}

int KobHighlighter::lookup(const QChar *word, int length) const
{
    // Word characters are ASCII, so each is one byte of the word.
    scratch.resize(static_cast<size_t>(length));
    for (int i = 0; i < length; i++) {
        char c = static_cast<char>(word[i].unicode());
        scratch[static_cast<size_t>(i)] = case_sensitive ? c : fold(c);
    }
    const auto &map = case_sensitive ? exact : folded;
    auto it = map.find(scratch);
    return it == map.end() ? -1 : list_of[it->second];
}

void KobHighlighter::classify(QStringView line, std::vector<int8_t> &out) const
{
    const int n = static_cast<int>(line.size());
    const QChar *s = line.data();
    out.assign(static_cast<size_t>(n), -1);
    if (chars.any()) {
        for (int p = 0; p < n; p++) {
            char16_t u = s[p].unicode();
            if (u < 128 && chars.test(u))
                out[static_cast<size_t>(p)] = CHARS;
        }
    }
    if (exact.empty())
        return;
    // Every start inside a run of word characters that does not follow a
    // letter is looked up with the rest of the run, so a keyword right after
    // a digit, ":" or "$" is coloured; a later, shorter match wins its bytes.
    for (int p = 0; p < n;) {
        if (!word_char(s[p].unicode())) {
            p++;
            continue;
        }
        int end = p;
        while (end < n && word_char(s[end].unicode()))
            end++;
        for (int q = p; q < end; q++) {
            if (q > 0 && letter(s[q - 1].unicode()))
                continue;
            int length = end - q;
            if (length > longest)
                continue;
            int list = lookup(s + q, length);
            if (list >= 0)
                std::fill(out.begin() + q, out.begin() + end, static_cast<int8_t>(list));
        }
        p = end;
    }
}

void KobHighlighter::changed(int from, int, int added)
{
    QTextBlock block = doc->findBlock(from);
    QTextBlock last = doc->findBlock(from + added);
    if (!block.isValid())
        block = doc->lastBlock();
    for (;; block = block.next()) {
        colour(block);
        if (block == last || !block.next().isValid())
            break;
    }
    // Qt lays the changed lines out again once the edit is complete.
}

void KobHighlighter::recolour()
{
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next())
        colour(block);
    // One relayout for all, of the lines that are shown.
    doc->markContentsDirty(0, doc->characterCount());
}

void KobHighlighter::colour(QTextBlock block)
{
    coloured_lines++;
    const QString text = block.text();
    // The block state keeps what the offsets in bytes need of the line.
    block.setUserState(utf8_extra_bytes(text));
    classify(text, line_lists);
    // One format per run of equal colour; the rest shows in the text colour.
    runs.clear();
    const int n = static_cast<int>(line_lists.size());
    for (int p = 0; p < n;) {
        int list = line_lists[static_cast<size_t>(p)];
        int end = p + 1;
        while (end < n && line_lists[static_cast<size_t>(end)] == list)
            end++;
        if (list >= 0)
            runs.append(QTextLayout::FormatRange{p, end - p, formats[list]});
        p = end;
    }
    // A line whose colours stay keeps its layout.
    QTextLayout *layout = block.layout();
    if (layout->formats() != runs)
        layout->setFormats(runs);
}

} // namespace kob::gui
