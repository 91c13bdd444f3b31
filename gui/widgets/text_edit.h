// The editor of TEXTEDIT: a plain-text editor for program text that colours
// words and characters, completes words while the user types, can indent
// automatically, moves by words with Control and the arrow keys, tracks
// whether the text has changed and answers the queries about lines, lengths,
// scroll positions and searches.
//
// Two kinds of line: text lines are the runs between "\n" (Qt's blocks);
// view lines are the lines as laid out, several per text line when a long
// line wraps. Offsets the program sees are byte offsets into the UTF-8 text.
#pragma once

#include <QPlainTextEdit>
#include <string>
#include <vector>

#include "gui/widgets/control.h"

class QTextBlock;
class QTextLine;

namespace kob::gui {

class KobHighlighter;

class KobText : public QPlainTextEdit, public MouseOwner {
    Q_OBJECT
public:
    // scrollbars: 0 none, 1 vertical, 2 horizontal, 3 both (anything else 1).
    KobText(const QRect &frame, const QString &name, int scrollbars, QWidget *parent);

    KobHighlighter *colouring() const { return highlighter; }

    // The program's edits.
    // Inserts at the start of the selection without deleting it. Into an
    // empty editor with nothing to undo, the text is loaded: it is no step
    // of the undo history.
    void Insert(const QString &text);
    // Replaces the text by the empty text and forgets the undo history.
    void SetEmpty();

    // The text and its measures, in bytes of UTF-8.
    std::string Text() const;
    int TextLength() const;
    int ByteOffset(int position) const;
    // Text lines.
    int CountLines() const;
    int LineAt(int position) const;
    // View lines, counted from 0.
    int CountViewLines();
    int ViewLineOf(int position);
    int OffsetAt(int view_line);
    // The text of view line n (1-based, brought into range) without its line
    // break, as a range of positions.
    void ViewLineRange(int n, int *start, int *end);
    // Width and height of view line n (0-based); 0 outside the text.
    double LineWidth(int n);
    double LineHeight(int n);
    // Caret to the start of view line n (1-based), or view line n selected.
    void GoToLine(int n);
    void SelectLine(int n);
    // Searches from the end of the selection, then from the start up to the
    // byte before it; selects the hit and returns its text line (1-based),
    // or -1.
    int Find(const QString &text, bool case_sensitive);

    // Scroll bars: whether there is one, and its position in pixels.
    bool HasVerticalBar() const { return bars == 1 || bars == 3; }
    bool HasHorizontalBar() const { return bars == 2 || bars == 3; }
    int VerticalPosition();
    int HorizontalPosition() const;

    // The options.
    bool changed = false;
    bool autoCompletionOn = true;
    int autoCompleteStart = 3;
    bool autoindent = false;
    void AddWord(const std::string &word) { completionWords.push_back(word); }
    void SetWordWrap(bool on);
    // Wrapping (or, unwrapped, scrolling) width of the text; 0 follows the editor.
    void SetTextWidth(int width);
    void SetBackground(const QColor &c);
    void SetTextColor(const QColor &c);
    QColor textColor() const { return foreground; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // Dragged text drops into the editor; dragged files are for the view
    // behind it, which reports them when it is a drop zone.
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    bool wraps() const { return lineWrapMode() != QPlainTextEdit::NoWrap; }
    // With wrapping: the view lines of the blocks before block (of all of
    // them when it is invalid), which are laid out for it.
    int view_lines_before(const QTextBlock &block);
    // The block holding view line n (brought into range) and the line in its
    // layout (invalid should the block have no layout lines).
    QTextBlock block_of_view_line(int n, QTextLine *line);
    void apply_text_width();

    // Keys.
    void word_left(bool shift);
    void word_right(bool shift);
    void new_line();
    void complete(int at, QChar typed);

    KobHighlighter *highlighter;
    int bars;
    int text_width = 0;
    QColor backgroundColor{255, 255, 255};
    QColor foreground{0, 0, 0};
    std::vector<std::string> completionWords;
};

} // namespace kob::gui
