// TEXTEDIT and its ADD, SET, COLOR, CLEAR, GET$ and GET forms. Option words
// are matched without regard to case anywhere in the given text, in the
// order of the tables below; the first match wins.
#include <QFontDatabase>
#include <QTextBlock>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "gui/kob_gui.h"
#include "gui/widgets/kob_highlighter.h"
#include "gui/widgets/text_edit.h"

namespace kob::gui {

namespace {

KobText *find_editor(KobInterface *app, const char *id)
{
    // The filter accepts editors only, and the cast passes a null result on as null, so callers
    // have one pointer to test before they report the error.
    return qobject_cast<KobText *>(
        app->FindWidget(id, [](QWidget *w) { return qobject_cast<KobText *>(w) != nullptr; }));
}

// The first of words that option holds, or -1.
template <size_t N> int first_word(const char *option, const char *const (&words)[N])
{
    for (size_t i = 0; i < N; i++)
        if (has_word(option, words[i]))
            return static_cast<int>(i);
    return -1;
}

// A piece of a font text between two commas, without the blanks around it.
std::string font_piece(const char *from, const char *to)
{
    std::string s(from, to);
    const char *blanks = " \t";
    size_t a = s.find_first_not_of(blanks);
    // A piece of nothing but blanks has no first character to start from and gives the empty
    // string. Otherwise " Bold " has a = 1 and its last non-blank at 4, so 4 - 1 + 1 = 4 bytes are
    // kept.
    if (a == std::string::npos)
        return {};
    return s.substr(a, s.find_last_not_of(blanks) - a + 1);
}

// A family or style name as a font lookup takes it: at most 63 bytes, cut
// before a character that would not fit whole.
QString lookup_key(std::string name)
{
    constexpr size_t limit = 63;
    if (name.size() > limit) {
        // name[n] is the first byte to be dropped. While it is a UTF-8 continuation byte the cut
        // would split a character, so n moves back to that character's lead byte, which is dropped
        // too. With 62 ASCII bytes and then a two-byte character, byte 63 is a continuation, n
        // becomes 62 and the whole character goes.
        size_t n = limit;
        while (n > 0 && (static_cast<unsigned char>(name[n]) & 0xC0) == 0x80)
            n--;
        name.resize(n);
    }
    return QString::fromStdString(name);
}

// The font of TEXTEDIT SET id$, "font", font$: one of the system fonts, or
// family, style and size, each applied only when the one before it was found.
result editor_font(const char *description, QFont *font)
{
    const char *c1 = std::strchr(description, ',');
    if (!c1) {
        static const char *const system[] = {"system-plain", "system-fixed", "system-bold"};
        // Arguments for system_font in the order of the words above: "system-fixed" is found at i
        // = 1 and so takes system_font(2).
        static const int which[] = {0, 2, 1};
        int i = first_word(description, system);
        if (i < 0)
            return KobInterface::ErrorGen("Unknown option");
        *font = system_font(which[i]);
        return {};
    }
    // From here on nothing is reported as an error. An unknown family leaves this system font; an
    // unknown style leaves the family at the system font's size, and the size piece is then not
    // read.
    QFont f = system_font(0);
    const int size = f.pixelSize();
    const QString family = lookup_key(font_piece(description, c1));
    if (!family.isEmpty() && QFontDatabase::hasFamily(family)) {
        f = QFont(family);
        f.setPixelSize(size);
        if (const char *c2 = std::strchr(c1 + 1, ',')) {
            const QString wanted = lookup_key(font_piece(c1 + 1, c2));
            QString style;
            // The comparison ignores case, but the later lookup gets the style as the font
            // database spells it. The first match is kept.
            for (const QString &known : QFontDatabase::styles(family))
                if (style.isEmpty() && known.compare(wanted, Qt::CaseInsensitive) == 0)
                    style = known;
            if (!style.isEmpty()) {
                // The 12 only fills the size argument; the next line replaces it with the system
                // font's pixel size.
                f = QFontDatabase::font(family, style, 12);
                f.setPixelSize(size);
                const char *c3 = std::strchr(c2 + 1, ',');
                // The number ends at a third comma if there is one, otherwise at the end of the
                // text; whatever follows that comma is ignored.
                const std::string number = font_piece(c2 + 1, c3 ? c3 : c2 + 1 + std::strlen(c2 + 1));
                // Text without a leading number gives 0, and "nan" fails both comparisons below,
                // so the size set above stays. Reading stops at the first character that cannot
                // belong to a number: "14 pt" gives 14.
                double points = std::strtod(number.c_str(), nullptr);
                if (points > 0 && points <= 10000)
                    f.setPixelSize(std::max(1, pixel(points)));
            }
        }
    }
    *font = f;
    return {};
}

} // namespace

result KobInterface::TextEdit(const QRect &frame, const char *id, int scrollbars,
                              const char *view)
{
    KobView *parent;
    KobWindow *w;
    // The window is looked up before the editor is created, so a failure leaves nothing behind.
    // Once created, the editor belongs to its parent view.
    if (result r = find_window(view, &parent, &w); !r.empty())
        return r;
    auto *editor = new KobText(frame, QString::fromUtf8(id), scrollbars, parent);
    // Inside its scroll bars the editor follows the window's layout; alone
    // it follows all four edges.
    bool scrolled = editor->HasVerticalBar() || editor->HasHorizontalBar();
    editor->setProperty("kob_follow", scrolled && w->layoutMode != -1 ? w->layoutMode : FOLLOW_ALL);
    place_control(editor, parent, true);
    return {};
}

result KobInterface::TextAdd(const char *id, const char *text)
{
    KobText *t = find_editor(this, id);
    if (!t)
        return Error(id, "TEXTEDIT");
    // The insertion also sets the change flag, even when it loads an empty editor. A program that
    // wants to notice only later edits sets "changed" to 0 afterwards.
    t->Insert(QString::fromUtf8(text));
    return {};
}

result KobInterface::TextSet(const char *id, const char *command)
{
    KobText *t = find_editor(this, id);
    if (!t)
        return Error(id, "TEXTEDIT");
    static const char *const commands[] = {"Cut", "Copy", "Paste", "Clear", "Select-All", "Undo"};
    switch (first_word(command, commands)) {
    case 0: t->cut(); break;
    case 1: t->copy(); break;
    case 2: t->paste(); break;
    // Deletes the selection only, as a step that Undo can take back and without touching the
    // clipboard. TextClear, by contrast, empties the whole text and its history.
    case 3: {
        QTextCursor c = t->textCursor();
        c.removeSelectedText();
        t->setTextCursor(c);
        break;
    }
    case 4: t->selectAll(); break;
    case 5: t->undo(); break;
    default: return ErrorGen("Unknown option");
    }
    return {};
}

result KobInterface::TextSet(const char *id, const char *option, int n)
{
    KobText *t = find_editor(this, id);
    if (!t)
        return Error(id, "TEXTEDIT");
    // The case numbers below are positions in this table, so a word inserted in the middle shifts
    // every case after it.
    static const char *const options[] = {
        "autocomplete-start", "has-autocompletion", "autoindent", "wordwrap",
        "editable",           "color-case-sensitive", "tabwidth", "textwidth",
        "gotoline",           "select",             "changed"};
    const int pixels = std::clamp(n, 0, static_cast<int>(pixel_bound));
    switch (first_word(option, options)) {
    // complete() gives up on words of at most autoCompleteStart bytes, so n is the shortest length
    // that completes: n = 4 stores 3, and a word of 4 bytes passes. INT_MIN is kept as it is
    // because subtracting 1 would overflow.
    case 0: t->autoCompleteStart = n == INT_MIN ? INT_MIN : n - 1; break;
    case 1: t->autoCompletionOn = n != 0; break;
    case 2: t->autoindent = n != 0; break;
    case 3: t->SetWordWrap(n != 0); break;
    case 4:
        // Read only, the text can still be selected and the caret moved.
        t->setReadOnly(n == 0);
        // This has to follow setReadOnly, which sets the interaction flags itself and would
        // discard the keyboard flag. Making the editor editable again restores the full set
        // without help from here.
        if (n == 0)
            t->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        break;
    case 5: t->colouring()->SetCaseSensitive(n != 0); break;
    case 6: t->setTabStopDistance(pixels); break;
    // SetTextWidth takes 0 to mean the editor's own width, so zero and negative values become 1
    // here instead of switching to that mode.
    case 7: t->SetTextWidth(std::max(pixels, 1)); break;
    case 8: t->GoToLine(n); break;
    case 9: t->SelectLine(n); break;
    case 10: t->changed = n != 0; break;
    default: return ErrorGen("Unknown option");
    }
    return {};
}

result KobInterface::TextSet(const char *id, const char *option, const char *value)
{
    KobText *t = find_editor(this, id);
    if (!t)
        return Error(id, "TEXTEDIT");
    // The order of adding matters: complete() takes the first entry that begins with the typed
    // word. With "print" added before "printer", typing "prin" offers "print".
    if (has_word(option, "autocomplete")) {
        t->AddWord(value);
        return {};
    }
    if (!has_word(option, "font"))
        return ErrorGen("Unknown option");
    QFont f;
    if (result r = editor_font(value, &f); !r.empty())
        return r;
    // Reached only when editor_font succeeded, so an unknown option word leaves the editor's font
    // as it was.
    t->setFont(f);
    return {};
}

result KobInterface::TextColor(const char *id, const char *list, const char *word)
{
    KobText *t = find_editor(this, id);
    if (!t)
        return Error(id, "TEXTEDIT");
    // The positions here are the list numbers given to the highlighter. The first five targets of
    // the other TextColor must keep the same order, or words would take another list's colour.
    static const char *const lists[] = {"Color1", "Color2", "Color3", "Color4", "char-color"};
    int i = first_word(list, lists);
    if (i < 0)
        return ErrorGen("Unknown option");
    t->colouring()->AddCommand(word, i);
    return {};
}

result KobInterface::TextColor(const char *id, const char *target, int r, int g, int b)
{
    KobText *t = find_editor(this, id);
    if (!t)
        return Error(id, "TEXTEDIT");
    static const char *const targets[] = {"color1",     "color2",  "color3",   "color4",
                                          "char-color", "bgcolor", "textcolor"};
    const QColor c = low_bits(r, g, b);
    switch (int i = first_word(target, targets)) {
    case -1: return ErrorGen("Unknown option");
    case 5: t->SetBackground(c); break;
    case 6:
        t->SetTextColor(c);
        // The highlighter runs again after the new colour is stored, so that text already in the
        // editor is coloured anew.
        t->colouring()->recolour();
        break;
    default:
        t->colouring()->SetColor(i, c);
        t->colouring()->recolour();
        break;
    }
    return {};
}

result KobInterface::TextClear(const char *id)
{
    KobText *t = find_editor(this, id);
    if (!t)
        return Error(id, "TEXTEDIT");
    t->SetEmpty();
    // Set outright, so that clearing counts as a change whatever the document signals for a text
    // that was already empty. Since the undo history is gone as well, the next TextAdd loads its
    // text without an undo step.
    t->changed = true;
    return {};
}

result KobInterface::TextGet(const char *id, std::string *text)
{
    KobText *t = find_editor(this, id);
    if (!t)
        return Error(id, "TEXTEDIT");
    *text = t->Text();
    return {};
}

result KobInterface::TextGet(const char *id, int line, std::string *text)
{
    KobText *t = find_editor(this, id);
    if (!t)
        return Error(id, "TEXTEDIT");
    int start, end;
    t->ViewLineRange(line, &start, &end);
    const QTextBlock b = t->document()->findBlock(start);
    *text = b.text().mid(start - b.position(), end - start).toStdString();
    return {};
}

result KobInterface::TextGet(const char *id, const char *option, int *value)
{
    *value = 0;
    KobText *t = find_editor(this, id);
    if (!t)
        return Error(id, "TEXTEDIT");
    static const char *const queries[] = {"currentline", "vertical-scrollbar",
                                          "horizontal-scrollbar", "countlines", "textlength",
                                          "haschanged", "cursor-position"};
    switch (first_word(option, queries)) {
    // ViewLineOf counts from 0, the program from 1. This is a view line while "countlines" counts
    // text lines, so with wrapping it can be the larger of the two.
    case 0: *value = t->ViewLineOf(t->textCursor().position()) + 1; break;
    case 1:
        if (!t->HasVerticalBar())
            return ErrorGen("TEXTEDIT has no vertical scrollbar");
        *value = t->VerticalPosition();
        break;
    case 2:
        if (!t->HasHorizontalBar())
            return ErrorGen("TEXTEDIT has no horizontal scrollbar");
        *value = t->HorizontalPosition();
        break;
    case 3: *value = t->CountLines(); break;
    case 4: *value = t->TextLength(); break;
    case 5: *value = t->changed ? 1 : 0; break;
    // With a selection this is its end, wherever the caret stands. The result counts bytes: after
    // a two-byte character and a "b", position 2 becomes offset 3.
    case 6: *value = t->ByteOffset(t->textCursor().selectionEnd()); break;
    default: return ErrorGen("Unknown option");
    }
    return {};
}

result KobInterface::TextGet(const char *id, const char *option, int line, int *value)
{
    *value = 0;
    KobText *t = find_editor(this, id);
    if (!t)
        return Error(id, "TEXTEDIT");
    // Lines count from 0 here, unlike the 1-based line of the text query above, and a line outside
    // the text yields 0 without an error.
    if (has_word(option, "line-width"))
        *value = to_pixels(t->LineWidth(line));
    else if (has_word(option, "line-height"))
        *value = to_pixels(t->LineHeight(line));
    else
        return ErrorGen("Unknown option");
    return {};
}

result KobInterface::TextGet(const char *id, const char *option, const char *text, int *value)
{
    *value = 0;
    KobText *t = find_editor(this, id);
    if (!t)
        return Error(id, "TEXTEDIT");
    // The longer word must come first because it contains "find"; the other way round every search
    // would ignore case.
    static const char *const searches[] = {"case-sensitive-find", "find"};
    int i = first_word(option, searches);
    if (i < 0)
        return ErrorGen("Unknown option");
    *value = t->Find(QString::fromUtf8(text), i == 0);
    // No match is a value of -1, not an error. A hit becomes the selection and the next search
    // starts at its end, so repeated calls step through the matches: in "ab ab", from the start,
    // "ab" is found at 0, then 3, then 0 again.
    return {};
}

} // namespace kob::gui
