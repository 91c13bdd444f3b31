// The editor on a large program: loading 50,000 lines into a TEXTEDIT until
// they are coloured and painted, and one typed character at the end until it
// is coloured and painted, beside a plain QPlainTextEdit with a trivial
// highlighter doing the same in the same run. Prints a Markdown table.
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "gui/ki.h"
#include "gui/kob_gui.h"
#include "gui/widgets/kob_highlighter.h"
#include "gui/widgets/text_edit.h"

using namespace kob::gui;

namespace {

// The language's reserved words, dealt out over the four lists.
const char *const keywords =
    "abs acos add alert and arraydim arraydimension arraysize as asc asin at atan beep bell "
    "bin$ bind bitmap boxview break button calendar canvas case checkbox chr$ circle clear "
    "clipboard close collapse color colorcontrol colour column columnbox compile continue "
    "copy cos count curve data date$ dec default dim do doc docu documentation dot draw "
    "dropbox dropzone ellipse else elseif elsif end endif eof eor error euler execute "
    "execute$ exit exp expand export false fi filepanel flush for frac get get$ getscreen$ "
    "glob gosub goto hex$ if image import inkey$ input instr int interrupt iscomputeron "
    "ismousein keyboard label layout left$ len let line listbox local localize log loop "
    "lower$ ltrim$ max menu message message$ mid$ min mod mouse mousemove$ new next not on "
    "open option or paste$ pause peek peek$ pi play poke popupmenu print printer putscreen "
    "radiobutton ran read reading rect redim rem remove repeat restore return reverse right$ "
    "rinstr rtrim$ save screen screenshot scrollbar seek select send set setup shortcut sig "
    "sin sleep slider sort sound spincontrol split split$ splitview sqr sqrt stackview "
    "static statusbar step stop str$ sub submenu subroutine svg switch system system$ "
    "tabview tan tell text textcontrol textedit texturl then thread time$ to token token$ "
    "tooltip translate$ treebox trim$ true until upper$ using val view wait wend while "
    "window writing xor";

// A program of n lines, such as a person writes.
std::string program(int n)
{
    // The cycle is nine lines long, so line i (from 0) has shape i % 9. One of the nine is empty,
    // which puts blank lines in the text too.
    static const char *const shapes[] = {
        "for i = 1 to 100 step 2",
        "  print \"value \", i * 3 + x2, a$(i)  rem a comment on the line",
        "  if (a > 3) then b$ = mid$(c$, 2, 5) : gosub label_",
        "  window open 100,100 to 400,300, \"W\", \"Title\"",
        "  textedit add \"Text\", \"some text \" + str$(i)",
        "  endif",
        "next i",
        "",
        "sub draw_it(x, y) : local z : z = sqrt(x * x + y * y) : return z : end sub",
    };
    std::string out;
    for (int i = 0; i < n; i++) {
        out += shapes[i % std::size(shapes)];
        if (i % std::size(shapes) == 2)
            out += std::to_string(i);
        out += '\n';
    }
    return out;
}

// The reference: colours every "print", nothing else.
class TrivialHighlighter : public QSyntaxHighlighter {
public:
    using QSyntaxHighlighter::QSyntaxHighlighter;

protected:
    void highlightBlock(const QString &text) override
    {
        QTextCharFormat f;
        f.setForeground(QColor(0, 0, 255));
        // The search resumes at + 5, just past the match, as "print" has five letters. No block
        // state is set, so colouring one line never makes Qt colour the next one again.
        for (qsizetype at = text.indexOf(QLatin1String("print")); at >= 0;
             at = text.indexOf(QLatin1String("print"), at + 5))
            setFormat(static_cast<int>(at), 5, f);
    }
};

// Taken from nanoseconds because elapsed() gives whole milliseconds, too coarse for a single
// keystroke.
double milliseconds(const QElapsedTimer &t) { return t.nsecsElapsed() / 1e6; }

// Sorts its own copy, so the caller's list keeps its order. The list must not be empty. With an
// even count the upper of the two middle values is the result: of 20 times, v[10], the eleventh
// smallest.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Paints the editor now, as the screen would show it.
void paint(QPlainTextEdit *e)
{
    // repaint() draws before it returns, where update() would only ask for it. The pending events
    // come after it, so that queued work is done before a caller reads its clock.
    e->viewport()->repaint();
    QCoreApplication::processEvents();
}

// One typed character at the end of the text until it is painted: `whole`
// repaints the whole view, else the line that changed (what Qt repaints when
// a key changes one line). The median and the worst of `count`, typed 80 to
// a line.
void keystrokes(QPlainTextEdit *e, int count, bool whole, double *mid, double *worst)
{
    e->setFocus();
    // The jump to the end may scroll the view, so it is painted before the first timed key and not
    // charged to it.
    e->moveCursor(QTextCursor::End);
    e->ensureCursorVisible();
    paint(e);
    std::vector<double> times;
    for (int i = 0; i < count; i++) {
        // Each tenth character is a blank and the rest run through the alphabet by i: 0 gives "a",
        // 8 gives "i", 9 a blank, 10 "k". The text thus falls into words of nine letters.
        const QString c = QString(QChar(i % 10 == 9 ? ' ' : 'a' + i % 26));
        QElapsedTimer t;
        t.start();
        // Qt's key codes for letters are those of the capitals, hence toUpper(); the text of the
        // event stays lower case and is what gets inserted.
        QKeyEvent press(QEvent::KeyPress, c[0].toUpper().unicode(), Qt::NoModifier, c);
        QApplication::sendEvent(e, &press);
        // Read after the key was handled, so that the strip repainted below is where the caret is
        // now. sendEvent() returns only after the editor has dealt with the key, which keeps that
        // work inside the measured time.
        const QRect caret = e->cursorRect();
        if (whole)
            e->viewport()->repaint();
        else
            e->viewport()->repaint(0, caret.top(), e->viewport()->width(), caret.height());
        times.push_back(milliseconds(t));
        // A new line every 80 characters, as a person types (not timed).
        if (i % 80 == 79) {
            // Of 200 characters, breaks follow the 80th and the 160th. The repaint after the break
            // takes up the changed view, so that the next timed key does not pay for it.
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            QApplication::sendEvent(e, &enter);
            e->viewport()->repaint();
        }
    }
    QCoreApplication::processEvents();
    *mid = median(times);
    *worst = *std::max_element(times.begin(), times.end());
}

// Results of one editor, times in milliseconds. plain_editor fills only the load and key figures;
// recolour and queries stay 0 and empty there. The key pair is for the repainted line, the
// key_view pair for the whole view.
struct Figures {
    double load = 0, key = 0, key_worst = 0, key_view = 0, key_view_worst = 0, recolour = 0;
    std::vector<std::pair<std::string, double>> queries;
};

void all_keystrokes(QPlainTextEdit *e, Figures *f)
{
    // Both series type into the same document, so the second starts with 200 characters and two
    // line breaks more than the first.
    keystrokes(e, 200, false, &f->key, &f->key_worst);
    keystrokes(e, 200, true, &f->key_view, &f->key_view_worst);
}

// The queries a program makes of a large text, each the median of 20 calls
// with the caret at the end.
void time_queries(const ki_table *ops, Figures *f)
{
    // The order matters: "find" stands last because it moves the caret, while the queries before
    // it are measured with the caret at the end. The texts that GET$ hands out belong to the
    // caller, and freeing them is part of the measured time.
    const std::pair<const char *, std::function<void()>> queries[] = {
        {"GET \"currentline\"", [&] { double v; ops->textget2("E", "currentline", &v); }},
        {"GET \"cursor-position\"", [&] { double v; ops->textget2("E", "cursor-position", &v); }},
        {"GET \"textlength\"", [&] { double v; ops->textget2("E", "textlength", &v); }},
        {"GET \"countlines\"", [&] { double v; ops->textget2("E", "countlines", &v); }},
        {"GET$ of line 25,000", [&] { char *t; ops->textget3("E", 25000, &t); free(t); }},
        {"GET$ of the whole text", [&] { char *t; ops->textget("E", &t); free(t); }},
        {"GET \"find\" (a text in the middle)", [&] {
             double v;
             // Puts the caret back before each of the 20 searches, so that they all start alike;
             // the move is counted in the time.
             ops->textset2("E", "gotoline", 1);
             ops->textget5("E", "find", "label_25004", &v);
         }},
    };
    for (const auto &[name, query] : queries) {
        std::vector<double> times;
        for (int i = 0; i < 20; i++) {
            QElapsedTimer t;
            t.start();
            query();
            times.push_back(milliseconds(t));
        }
        f->queries.emplace_back(name, median(times));
    }
    // Wrapped, the view lines are known once every line before is laid out.
    ops->textset2("E", "wordwrap", 1);
    // Two single calls instead of a median, which would hide the dearer first one: "first" comes
    // right after wrapping was switched on, "then" repeats it with nothing changed between.
    for (const char *when : {"first", "then"}) {
        QElapsedTimer t;
        t.start();
        double v;
        ops->textget2("E", "currentline", &v);
        f->queries.emplace_back(std::string("GET \"currentline\", wrapped, ") + when,
                                milliseconds(t));
    }
}

// Opens a fresh window for each run and times the load in it. The other figures come from the last
// run alone, while its text is still loaded.
Figures kob_editor(const ki_table *ops, const std::string &text, int runs)
{
    Figures f;
    std::vector<double> loads;
    for (int run = 0; run < runs; run++) {
        ops->openwin(10, 10, 809, 609, "B", "Bench");
        ops->textedit(0, 0, 799, 599, "E", 3, "B");
        int n = 0;
        // Cuts the list at its blanks and deals the words out in turn: "abs" goes to Color1,
        // "acos" to Color2, "and", the fifth, to Color1 again. All colours are set while the
        // editor is empty, so that the load time holds none of this setup.
        for (const char *p = keywords; *p;) {
            const char *end = p;
            while (*end && *end != ' ')
                end++;
            std::string word(p, end);
            static const char *const lists[] = {"Color1", "Color2", "Color3", "Color4"};
            ops->textcolor1("E", lists[n++ % 4], word.c_str());
            // Steps over the blank, but stays on the terminator after the last word, which ends
            // the loop.
            p = *end ? end + 1 : end;
        }
        for (const char *c : {"(", ")", "=", "+", "-", "*", "/", ",", ":"})
            ops->textcolor1("E", "char-color", c);
        ops->textset2("E", "wordwrap", 0);
        auto *e = qobject_cast<KobText *>(KobInterface::instance()->FindWidget("E"));
        // Gets the first showing of the window out of the way before the clock starts.
        paint(e);
        QElapsedTimer t;
        t.start();
        ops->textadd("E", text.c_str());
        paint(e);
        loads.push_back(milliseconds(t));
        if (run == runs - 1) {
            t.start();
            ops->textcolor2("E", "color1", 0, 0, 200);
            paint(e);
            f.recolour = milliseconds(t);
            // Keystrokes go before the queries, as time_queries moves the caret and leaves
            // wrapping on, which would change what a key costs.
            all_keystrokes(e, &f);
            time_queries(ops, &f);
        }
        double closed;
        ops->closewin("B", &closed);
        // No event loop runs in this program, and processEvents() leaves objects given to
        // deleteLater() waiting. Sending those events by hand frees them before the next run opens
        // its window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    f.load = median(loads);
    return f;
}

Figures plain_editor(const std::string &text, int runs)
{
    Figures f;
    // Converted once, outside the clock, so that decoding is not part of the load.
    const QString qtext = QString::fromStdString(text);
    std::vector<double> loads;
    for (int run = 0; run < runs; run++) {
        QPlainTextEdit e;
        e.setLineWrapMode(QPlainTextEdit::NoWrap);
        e.resize(800, 600);
        // The document becomes the highlighter's parent and deletes it when the editor goes out of
        // scope at the end of the run.
        new TrivialHighlighter(e.document());
        e.show();
        paint(&e);
        QElapsedTimer t;
        t.start();
        QTextCursor c(e.document());
        // One insertion of the whole text, to match the single textadd in kob_editor. The
        // highlighter answers the document's change signal, so its colouring falls inside the
        // time.
        c.insertText(qtext);
        paint(&e);
        loads.push_back(milliseconds(t));
        if (run == runs - 1)
            all_keystrokes(&e, &f);
    }
    f.load = median(loads);
    return f;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication qt(argc, argv);
    const int lines = argc > 1 ? std::atoi(argv[1]) : 50000;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
    // Must exist before kob_editor runs, which finds its widget through KobInterface::instance(),
    // and after the QApplication that widgets need.
    KobInterface app("application/x-vnd.kob-editorbench");
    const std::string text = program(lines);
    // Alternate the two so that both see the same machine.
    Figures kob, plain;
    std::vector<double> kob_loads, plain_loads;
    for (int round = 0; round < 2; round++) {
        // Each round overwrites both results, so the key, recolour and query figures printed are
        // those of the second round. Only the loads are kept from both, and the smaller is shown:
        // medians of 410 and 395 give 395.
        plain = plain_editor(text, runs);
        kob = kob_editor(kob_gui_table(), text, runs);
        plain_loads.push_back(plain.load);
        kob_loads.push_back(kob.load);
    }
    kob.load = *std::min_element(kob_loads.begin(), kob_loads.end());
    plain.load = *std::min_element(plain_loads.begin(), plain_loads.end());
    std::printf("%d lines, %zu bytes, unwrapped, in an editor of 800 by 600 pixels. Load: the "
                "better of two medians of %d runs. Keystroke: 200 characters typed at the end, "
                "80 to a line, with the changed line or the whole view repainted.\n\n",
                lines, text.size(), runs);
    std::printf("| editor | load until coloured and painted | keystroke, line repainted "
                "(median / worst) | keystroke, view repainted (median / worst) |\n");
    std::printf("|---|---|---|---|\n");
    // Words are blanks plus one, which holds while single blanks separate them and none stands at
    // either end. A doubled blank would count one too many and hand kob_editor an empty word.
    const int words = static_cast<int>(std::count(keywords, keywords + std::strlen(keywords), ' ')) + 1;
    auto row = [](const char *name, const Figures &f) {
        std::printf("| %s | %.0f ms | %.2f / %.2f ms | %.2f / %.2f ms |\n", name, f.load, f.key,
                    f.key_worst, f.key_view, f.key_view_worst);
    };
    // The 9 is written out by hand and must follow the list of "char-color" characters in
    // kob_editor.
    const std::string kob_name = "TEXTEDIT (" + std::to_string(words) + " keywords, 9 characters)";
    row(kob_name.c_str(), kob);
    row("QPlainTextEdit, trivial highlighter", plain);
    // Ratios of the load and of the two key medians, not of the worst cases. Above 1 the TEXTEDIT
    // is the slower one: 30 ms against 20 ms prints 1.50.
    std::printf("| Kob / plain | %.2f | %.2f | %.2f |\n", kob.load / plain.load, kob.key / plain.key,
                kob.key_view / plain.key_view);
    std::printf("\nTEXTEDIT COLOR of a word list, which colours the whole text again: %.0f ms\n\n",
                kob.recolour);
    std::printf("| query of the %d-line text | time |\n|---|---|\n", lines);
    for (const auto &[name, ms] : kob.queries)
        std::printf("| %s | %.2f ms |\n", name.c_str(), ms);
    return 0;
}
