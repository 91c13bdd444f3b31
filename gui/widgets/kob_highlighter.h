// The colouring of the editor: characters from a character list and words
// from four word lists, one text line (a block) at a time. Each edit colours
// the lines it touched; recolour() colours the whole text.
//
// Qt's QSyntaxHighlighter would do the same, but it keeps a format for every
// character of a line and, colouring the whole text, lays out every line at
// once; this gives each line its runs of colour directly and leaves the
// layout to the lines that are shown.
#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QStringView>
#include <QTextCharFormat>
#include <QTextLayout>
#include <bitset>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class QTextBlock;
class QTextDocument;

namespace kob::gui {

// How many more bytes the text takes in UTF-8 than it has UTF-16 units.
int utf8_extra_bytes(QStringView text);

class KobHighlighter : public QObject {
    Q_OBJECT
public:
    // The lists of AddCommand and the colours of SetColor share these numbers.
    enum : int { COLOR1, COLOR2, COLOR3, COLOR4, CHARS };

    // Colours the document's text as it changes, from now on.
    explicit KobHighlighter(QTextDocument *document);

    // A word for one of the four lists, or (CHARS) the first byte of the text
    // for the character list. Takes effect when a line is next coloured.
    void AddCommand(const std::string &word, int list);
    // Whether the word lists are compared with case; takes effect likewise.
    void SetCaseSensitive(bool on) { case_sensitive = on; }
    // The colour of a list (COLOR1 .. CHARS); the caller recolours.
    void SetColor(int list, const QColor &c) { formats[list].setForeground(c); }
    // Colours the whole text again.
    void recolour();

    // How many lines have been coloured so far.
    long colouredLines() const { return coloured_lines; }

private:
    // Colours the lines from the one holding `from` to the one holding
    // from + added.
    void changed(int from, int removed, int added);
    void colour(QTextBlock block);
    // Which list holds the word (ranked: Color2 first, then Color3, Color1,
    // Color4), or -1.
    int lookup(const QChar *word, int length) const;
    // The list whose colour each character of the line gets, -1 for the
    // text colour.
    void classify(QStringView line, std::vector<int8_t> &out) const;

    bool case_sensitive = false;
    QTextCharFormat formats[5];
    std::bitset<128> chars;
    // Each word with the best rank of the lists that hold it, as written
    // and folded to lower case.
    std::unordered_map<std::string, int> exact, folded;
    int longest = 0;
    long coloured_lines = 0;
    QTextDocument *doc;
    mutable std::string scratch;
    std::vector<int8_t> line_lists;
    QList<QTextLayout::FormatRange> runs;
};

} // namespace kob::gui
