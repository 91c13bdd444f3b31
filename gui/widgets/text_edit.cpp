// KobText: the editor's lines and offsets, its searches, its options and how
// it takes the keys.
#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QMimeData>
#include <QPlainTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <algorithm>
#include <climits>

#include "gui/kob_gui.h"
#include "gui/widgets/kob_highlighter.h"
#include "gui/widgets/text_edit.h"

namespace kob::gui {

namespace {

// Where Control with an arrow key stops.
bool word_boundary(QChar c)
{
    switch (c.unicode()) {
    case '\t': case '\n': case '\r': case ' ': case '"': case '(': case ')': case '*':
    case '+': case ',': case '-': case '.': case '/': case ':': case ';': case '=': case '^':
    case QChar::ParagraphSeparator: // how a block ends
        return true;
    default:
        return false;
    }
}

// The extra UTF-8 bytes of a block, as its colouring left them.
int block_extra(const QTextBlock &b)
{
    int state = b.userState();
    return state >= 0 ? state : utf8_extra_bytes(b.text());
}

// The whole text with "\n" between the blocks.
QString plain_text(const QTextDocument *doc)
{
    QString raw = doc->toRawText();
    raw.replace(QChar::ParagraphSeparator, QChar('\n'));
    return raw;
}

QString ascii_lower(QString s)
{
    for (QChar &c : s)
        if (c.unicode() >= 'A' && c.unicode() <= 'Z')
            c = QChar(c.unicode() + ('a' - 'A'));
    return s;
}

} // namespace

KobText::KobText(const QRect &frame, const QString &name, int scrollbars, QWidget *parent)
    : QPlainTextEdit(parent), highlighter(new KobHighlighter(document())),
      bars(scrollbars >= 0 && scrollbars <= 3 ? scrollbars : 1)
{
    setObjectName(name);
    setGeometry(frame);
    setFont(system_font(0));
    // The text starts at the editor's corner, where a program's drawing of
    // line numbers beside it expects it.
    document()->setDocumentMargin(0);
    setTabStopDistance(28);
    // The strip right of a narrowed text shows the editor's colour.
    setAutoFillBackground(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setVerticalScrollBarPolicy(HasVerticalBar() ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(HasHorizontalBar() ? Qt::ScrollBarAlwaysOn
                                                    : Qt::ScrollBarAlwaysOff);
    // Without scroll bars there is no scroll view around the text, and no border.
    if (bars == 0)
        setFrameShape(QFrame::NoFrame);
    SetBackground(backgroundColor);
    SetTextColor(foreground);
    // Any edit of the text, by the user or the program, sets the change flag;
    // colouring changes no text and is no edit.
    connect(document(), &QTextDocument::contentsChange, this, [this](int, int removed, int added) {
        if (removed || added)
            changed = true;
    });
    track_mouse(this, &mouse);
    // Setting the margin was a step of the history.
    document()->clearUndoRedoStacks();
}

// ---- The program's edits ----------------------------------------------------

void KobText::Insert(const QString &text)
{
    QTextDocument *doc = document();
    const bool load = doc->isEmpty() && !doc->isUndoAvailable() && !doc->isRedoAvailable();
    if (load)
        doc->setUndoRedoEnabled(false);
    // Positions at or after the insertion move with it: the selection stays
    // as it was, after the new text.
    QTextCursor at(doc);
    at.setPosition(textCursor().selectionStart());
    at.insertText(text);
    if (load)
        doc->setUndoRedoEnabled(true);
}

void KobText::SetEmpty() { setPlainText(QString()); }

// ---- Text, lines and offsets -------------------------------------------------

std::string KobText::Text() const { return plain_text(document()).toStdString(); }

int KobText::TextLength() const
{
    const QTextDocument *doc = document();
    long long bytes = doc->characterCount() - 1;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        bytes += block_extra(b);
    return static_cast<int>(std::min<long long>(bytes, INT_MAX));
}

int KobText::ByteOffset(int position) const
{
    const QTextDocument *doc = document();
    const QTextBlock last = doc->findBlock(position);
    long long bytes = 0;
    for (QTextBlock b = doc->begin(); b.isValid() && b != last; b = b.next())
        bytes += b.length() + block_extra(b);
    if (last.isValid()) {
        int in_block = position - last.position();
        bytes += block_extra(last) == 0 ? in_block : last.text().left(in_block).toUtf8().size();
    }
    return static_cast<int>(std::min<long long>(bytes, INT_MAX));
}

int KobText::CountLines() const { return document()->blockCount(); }

int KobText::LineAt(int position) const { return document()->findBlock(position).blockNumber(); }

int KobText::view_lines_before(const QTextBlock &block)
{
    auto *layout = qobject_cast<QPlainTextDocumentLayout *>(document()->documentLayout());
    int lines = 0;
    for (QTextBlock b = document()->begin(); b.isValid() && b != block; b = b.next()) {
        layout->ensureBlockLayout(b);
        lines += std::max(b.layout()->lineCount(), 1);
    }
    return lines;
}

QTextBlock KobText::block_of_view_line(int n, QTextLine *line)
{
    auto *layout = qobject_cast<QPlainTextDocumentLayout *>(document()->documentLayout());
    QTextBlock b;
    int index = 0;
    if (!wraps()) {
        // Unwrapped, every text line is one view line.
        b = document()->findBlockByNumber(std::clamp(n, 0, CountLines() - 1));
        layout->ensureBlockLayout(b);
    } else {
        int first = 0;
        for (b = document()->begin();; b = b.next()) {
            layout->ensureBlockLayout(b);
            int lines = std::max(b.layout()->lineCount(), 1);
            if (n < first + lines || !b.next().isValid()) {
                index = std::clamp(n - first, 0, lines - 1);
                break;
            }
            first += lines;
        }
    }
    *line = b.layout()->lineAt(index);
    return b;
}

int KobText::CountViewLines() { return wraps() ? view_lines_before(QTextBlock()) : CountLines(); }

int KobText::ViewLineOf(int position)
{
    QTextBlock block = document()->findBlock(position);
    if (!block.isValid())
        block = document()->lastBlock();
    if (!wraps())
        return block.blockNumber();
    int lines = view_lines_before(block);
    qobject_cast<QPlainTextDocumentLayout *>(document()->documentLayout())->ensureBlockLayout(block);
    QTextLine line = block.layout()->lineForTextPosition(position - block.position());
    return lines + (line.isValid() ? line.lineNumber() : 0);
}

int KobText::OffsetAt(int view_line_index)
{
    QTextLine line;
    QTextBlock b = block_of_view_line(view_line_index, &line);
    return b.position() + (line.isValid() ? line.textStart() : 0);
}

void KobText::ViewLineRange(int n, int *start, int *end)
{
    // A line of the layout holds its text without the line break, and a
    // wrapped line all of its text up to the next view line.
    QTextLine line;
    QTextBlock b = block_of_view_line(std::clamp(n, 1, CountViewLines()) - 1, &line);
    *start = b.position() + (line.isValid() ? line.textStart() : 0);
    *end = *start + (line.isValid() ? line.textLength() : b.length() - 1);
}

double KobText::LineWidth(int n)
{
    QTextLine line;
    if (n >= 0 && n < CountViewLines())
        block_of_view_line(n, &line);
    return line.isValid() ? line.naturalTextWidth() : 0;
}

double KobText::LineHeight(int n)
{
    QTextLine line;
    if (n >= 0 && n < CountViewLines())
        block_of_view_line(n, &line);
    return line.isValid() ? line.height() : 0;
}

void KobText::GoToLine(int n)
{
    QTextCursor c = textCursor();
    c.setPosition(OffsetAt(std::clamp(n, 1, CountViewLines()) - 1));
    setTextCursor(c);
    ensureCursorVisible();
}

void KobText::SelectLine(int n)
{
    int start, end;
    ViewLineRange(n, &start, &end);
    QTextCursor c = textCursor();
    c.setPosition(start);
    c.setPosition(end, QTextCursor::KeepAnchor);
    setTextCursor(c);
    ensureCursorVisible();
}

int KobText::Find(const QString &text, bool case_sensitive)
{
    const QString all = plain_text(document());
    const QString haystack = case_sensitive ? all : ascii_lower(all);
    const QString needle = case_sensitive ? text : ascii_lower(text);
    const int e = textCursor().selectionEnd();
    qsizetype hit = haystack.indexOf(needle, e);
    // Around from the start, up to the character before the selection's
    // end: a match that ends just there is not found.
    if (hit < 0 && e > 0)
        hit = QStringView(haystack).left(e - 1).indexOf(needle);
    if (hit < 0)
        return -1;
    QTextCursor c = textCursor();
    c.setPosition(static_cast<int>(hit));
    c.setPosition(static_cast<int>(hit + needle.size()), QTextCursor::KeepAnchor);
    setTextCursor(c);
    ensureCursorVisible();
    return LineAt(static_cast<int>(hit)) + 1;
}

// ---- Scroll bars ---------------------------------------------------------------

int KobText::VerticalPosition()
{
    // The editor scrolls by view lines, all of one height.
    return to_pixels(verticalScrollBar()->value() * LineHeight(0));
}

int KobText::HorizontalPosition() const { return horizontalScrollBar()->value(); }

// ---- Options ---------------------------------------------------------------------

void KobText::SetWordWrap(bool on)
{
    setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    apply_text_width();
}

void KobText::SetTextWidth(int width)
{
    text_width = width;
    apply_text_width();
}

void KobText::apply_text_width()
{
    // Qt wraps at the width of the viewport, so a narrower text width leaves
    // a strip on the right. Unwrapped, the editor scrolls as far as its
    // longest line reaches, whatever width was set.
    int room = viewport()->width() + viewportMargins().right();
    int strip = text_width > 0 && wraps() ? std::max(0, room - text_width) : 0;
    if (strip != viewportMargins().right())
        setViewportMargins(0, 0, strip, 0);
}

void KobText::resizeEvent(QResizeEvent *event)
{
    QPlainTextEdit::resizeEvent(event);
    apply_text_width();
}

void KobText::SetBackground(const QColor &c)
{
    backgroundColor = c;
    QPalette p = palette();
    p.setColor(QPalette::Base, c);
    p.setColor(QPalette::Window, c);
    setPalette(p);
    viewport()->update();
}

void KobText::SetTextColor(const QColor &c)
{
    foreground = c;
    QPalette p = palette();
    p.setColor(QPalette::Text, c);
    setPalette(p);
}

// ---- Drops ----------------------------------------------------------------------

void KobText::dragEnterEvent(QDragEnterEvent *event)
{
    if (carries_files(event->mimeData()))
        event->ignore();
    else
        QPlainTextEdit::dragEnterEvent(event);
}

void KobText::dragMoveEvent(QDragMoveEvent *event)
{
    if (carries_files(event->mimeData()))
        event->ignore();
    else
        QPlainTextEdit::dragMoveEvent(event);
}

void KobText::dropEvent(QDropEvent *event)
{
    if (carries_files(event->mimeData()))
        event->ignore();
    else
        QPlainTextEdit::dropEvent(event);
}

// ---- Keys -------------------------------------------------------------------------

void KobText::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool control = mods & Qt::ControlModifier;
    const bool shift = mods & Qt::ShiftModifier;
    const bool plain = !(mods & (Qt::AltModifier | Qt::MetaModifier));
    const int key = event->key();
    if (control && plain && key == Qt::Key_Left) {
        word_left(shift);
        event->accept();
        return;
    }
    if (control && plain && key == Qt::Key_Right) {
        word_right(shift);
        // Then the key goes on as a Right without Control.
        QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, mods & ~Qt::ControlModifier, QString(),
                        event->isAutoRepeat(), static_cast<quint16>(event->count()));
        QPlainTextEdit::keyPressEvent(&right);
        event->accept();
        return;
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !control && plain) {
        new_line();
        event->accept();
        return;
    }
    // One typed byte may complete the word it ends.
    const QString typed = event->text();
    const bool one_byte = typed.size() == 1 &&
                          (typed[0] == u'\t' || (typed[0].unicode() >= 32 && typed[0].unicode() < 127));
    if (!one_byte || control || !plain || !autoCompletionOn || isReadOnly()) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    const QTextCursor before = textCursor();
    const int at = before.selectionStart();
    const int expected = document()->characterCount() - (before.selectionEnd() - at) + 1;
    QPlainTextEdit::keyPressEvent(event);
    if (document()->characterCount() == expected && textCursor().position() == at + 1 &&
        document()->characterAt(at) == typed[0])
        complete(at, typed[0]);
}

void KobText::complete(int at, QChar typed)
{
    // The word typed so far: back from the new byte to a space or tab, or to
    // the start of the line.
    const QTextBlock block = document()->findBlock(at);
    const QString line = block.text();
    const int end = at - block.position();
    int start = end;
    while (start > 0 && line[start - 1] != u' ' && line[start - 1] != u'\t')
        start--;
    const std::string word = (line.mid(start, end - start) + typed).toStdString();
    if (static_cast<long long>(word.size()) <= autoCompleteStart)
        return;
    for (const std::string &entry : completionWords) {
        if (entry.size() < word.size() || entry.compare(0, word.size(), word) != 0)
            continue;
        // The rest of the entry follows, selected: the next byte typed
        // replaces it, a move of the caret keeps it. One undo takes back the
        // byte and the rest together.
        const QString rest = QString::fromUtf8(entry.data() + word.size(),
                                               static_cast<qsizetype>(entry.size() - word.size()));
        QTextCursor c = textCursor();
        c.joinPreviousEditBlock();
        c.insertText(rest);
        c.endEditBlock();
        c.setPosition(at + 1);
        c.setPosition(at + 1 + static_cast<int>(rest.size()), QTextCursor::KeepAnchor);
        setTextCursor(c);
        return;
    }
}

void KobText::new_line()
{
    if (isReadOnly())
        return;
    QTextCursor c = textCursor();
    QString indent;
    if (autoindent) {
        // The white space the line starts with, up to where the break goes.
        const QTextBlock block = document()->findBlock(c.selectionStart());
        const QString line = block.text();
        const int limit = c.selectionStart() - block.position();
        int n = 0;
        while (n < limit && (line[n] == u' ' || line[n] == u'\t'))
            n++;
        indent = line.left(n);
    }
    c.insertText(QStringLiteral("\n") + indent);
    setTextCursor(c);
    ensureCursorVisible();
}

void KobText::word_left(bool shift)
{
    QTextCursor c = textCursor();
    const int end = c.selectionEnd();
    int q = c.selectionStart() - 1;
    while (q >= 0 && !word_boundary(document()->characterAt(q)))
        q--;
    q = std::max(q, 0);
    if (shift) {
        c.setPosition(end);
        c.setPosition(q, QTextCursor::KeepAnchor);
    } else {
        c.setPosition(q);
    }
    setTextCursor(c);
    ensureCursorVisible();
}

void KobText::word_right(bool shift)
{
    QTextCursor c = textCursor();
    const int start = c.selectionStart();
    const int length = document()->characterCount() - 1;
    // The caret's view line against the text line of each step: the two
    // agree while no line wraps; where they differ the move stops.
    const int line = ViewLineOf(c.position());
    int q = c.selectionEnd() + 1;
    for (;; q++) {
        if (q > length) {
            q = length;
            break;
        }
        if (word_boundary(document()->characterAt(q)))
            break;
        if (LineAt(q) != line) {
            q--;
            break;
        }
    }
    if (shift) {
        c.setPosition(start);
        c.setPosition(q, QTextCursor::KeepAnchor);
    } else {
        c.setPosition(q);
    }
    setTextCursor(c);
    ensureCursorVisible();
}

} // namespace kob::gui
