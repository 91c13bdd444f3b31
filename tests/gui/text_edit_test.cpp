// What a program cannot see of the editor: the colour each character is
// drawn in, that an edit colours only the lines it touched, the editor's
// colours and its mouse record. The window is saved as PNG under
// screenshots/ in the build directory for a person to look at.
#include <QApplication>
#include <QDir>
#include <QTextBlock>
#include <QTextLayout>
#include <QtTest>

#include "gui/ki.h"
#include "gui/kob_gui.h"
#include "gui/widgets/kob_highlighter.h"
#include "gui/widgets/text_edit.h"

using namespace kob::gui;

class TextEditTest : public QObject {
    Q_OBJECT

private:
    KobInterface *app = nullptr;
    const ki_table *ops = kob_gui_table();
    KobText *editor = nullptr;

    // A new editor T in a new window W holding text, with the word lists
    // given as list:word pairs.
    void open(const char *text, std::initializer_list<std::pair<const char *, const char *>> words)
    {
        QCOMPARE(ops->openwin(10, 10, 409, 309, "W", "Editor"), nullptr);
        QCOMPARE(ops->textedit(10, 10, 309, 209, "T", 3, "W"), nullptr);
        for (const auto &[list, word] : words)
            QCOMPARE(ops->textcolor1("T", list, word), nullptr);
        QCOMPARE(ops->textadd("T", text), nullptr);
        editor = qobject_cast<KobText *>(app->FindWidget("T"));
        QVERIFY(editor);
    }

    void close()
    {
        double closed = 0;
        QCOMPARE(ops->closewin("W", &closed), nullptr);
        editor = nullptr;
        // The window goes when the event loop next runs.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The colour character `at` of the text is drawn in.
    QColor colour_at(int at) const
    {
        QTextBlock b = editor->document()->findBlock(at);
        for (const QTextLayout::FormatRange &r : b.layout()->formats())
            if (at - b.position() >= r.start && at - b.position() < r.start + r.length)
                return r.format.foreground().color();
        return editor->textColor();
    }

    // The colours of a line, one letter a character: t text, c character
    // list, 1 to 4 the word lists by their default colours.
    QString colours_of(int from, int length) const
    {
        QString out;
        for (int i = from; i < from + length; i++) {
            QColor c = colour_at(i);
            out += c == QColor(0, 0, 255)       ? '1'
                   : c == QColor(255, 0, 0)     ? '2'
                   : c == QColor(0, 200, 0)     ? '3'
                   : c == QColor(185, 185, 185) ? '4'
                   : c == QColor(200, 0, 255)   ? 'c'
                   : c == editor->textColor()   ? 't'
                                                : '?';
        }
        return out;
    }

    QString line_colours(int line) const
    {
        QTextBlock b = editor->document()->findBlockByNumber(line);
        return colours_of(b.position(), b.length() - 1);
    }

private slots:
    void initTestCase() { app = new KobInterface("application/x-vnd.kob-texteditest"); }
    void cleanupTestCase() { delete app; }

    void words_and_characters_are_coloured_by_their_rules()
    {
        open("x2print xprint 2print a$print\n"
             "then PRINT Name: Name\n"
             "print2\n"
             "f(a=b) Name:(\n"
             "é\n"
             "fourfour four",
             {{"Color1", "print"},
              {"Color1", "then"},
              {"Color2", "then"},
              {"Color3", "Name:"},
              {"Color1", "x2print"},
              {"Color2", "print"},
              {"Color4", "four"},
              {"char-color", "("},
              {"char-color", "=:"},
              {"char-color", ":"},
              {"char-color", "é"}});
        // Color2 is looked up first; a shorter match later in a word wins.
        QCOMPARE(line_colours(0), QString("1122222ttttttttt22222ttt22222"));
        QCOMPARE(line_colours(1), QString("2222t22222t33333ttttt"));
        // A keyword followed by a digit is no keyword.
        QCOMPARE(line_colours(2), QString("tttttt"));
        // Characters of the list outside words; a word's colour wins its bytes.
        QCOMPARE(line_colours(3), QString("tctcttt33333c"));
        // Bytes above 127 never match the character list.
        QCOMPARE(line_colours(4), QString("t"));
        QCOMPARE(line_colours(5), QString("ttttttttt4444"));
        close();
    }

    void case_sensitive_colouring_takes_effect_when_the_text_is_coloured_again()
    {
        open("PRINT print", {{"Color1", "print"}});
        QCOMPARE(line_colours(0), QString("11111t11111"));
        QCOMPARE(ops->textset2("T", "color-case-sensitive", 1), nullptr);
        QCOMPARE(line_colours(0), QString("11111t11111"));
        QCOMPARE(ops->textcolor2("T", "textcolor", 0, 0, 0), nullptr);
        QCOMPARE(line_colours(0), QString("tttttt11111"));
        close();
    }

    void new_words_take_effect_when_a_line_is_coloured_again()
    {
        open("goto x\ngoto y", {});
        QCOMPARE(ops->textcolor1("T", "Color1", "goto"), nullptr);
        QCOMPARE(line_colours(0), QString("tttttt"));
        // Typing in the first line colours that line, and only that one.
        editor->moveCursor(QTextCursor::Start);
        QTest::keyClick(editor, Qt::Key_End);
        QTest::keyClicks(editor, "!");
        QCOMPARE(line_colours(0), QString("1111ttt"));
        QCOMPARE(line_colours(1), QString("tttttt"));
        QCOMPARE(ops->textcolor2("T", "color1", 10, 20, 30), nullptr);
        QCOMPARE(colour_at(8), QColor(10, 20, 30));
        close();
    }

    void deletions_and_their_undo_colour_the_lines_they_leave()
    {
        open("print\ngo\nto x", {{"Color1", "print"}, {"Color1", "goto"}});
        QCOMPARE(line_colours(0), QString("11111"));
        QCOMPARE(line_colours(1), QString("tt"));
        // Backspace inside a keyword: "pint" is none.
        editor->moveCursor(QTextCursor::Start);
        QTest::keyClick(editor, Qt::Key_Right);
        QTest::keyClick(editor, Qt::Key_Right);
        QTest::keyClick(editor, Qt::Key_Backspace);
        QCOMPARE(line_colours(0), QString("tttt"));
        // Delete at the end of a line joins the next one to it.
        QTest::keyClick(editor, Qt::Key_Down);
        QTest::keyClick(editor, Qt::Key_End);
        QTest::keyClick(editor, Qt::Key_Delete);
        QCOMPARE(line_colours(1), QString("1111tt"));
        // Undo brings the line break back, and each line its own colours.
        QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(line_colours(1), QString("tt"));
        QCOMPARE(line_colours(2), QString("tttt"));
        // The program's cut of that line break.
        QTextCursor c = editor->textCursor();
        c.setPosition(7);
        c.setPosition(8, QTextCursor::KeepAnchor);
        editor->setTextCursor(c);
        QCOMPARE(ops->textset("T", "Cut"), nullptr);
        QCOMPARE(line_colours(1), QString("1111tt"));
        close();
    }

    void an_edit_colours_only_the_lines_it_touches()
    {
        std::string text;
        for (int i = 0; i < 2000; i++)
            text += "for i = 1 to 10 : print i : next i\n";
        open(text.c_str(), {{"Color1", "print"}});
        KobHighlighter *h = editor->colouring();
        editor->moveCursor(QTextCursor::End);
        long before = h->colouredLines();
        QTest::keyClicks(editor, "print");
        QCOMPARE(h->colouredLines() - before, 5);
        QCOMPARE(line_colours(2000), QString("11111"));
        before = h->colouredLines();
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(h->colouredLines() - before, 2);
        before = h->colouredLines();
        QCOMPARE(ops->textcolor2("T", "color2", 1, 2, 3), nullptr);
        QCOMPARE(h->colouredLines() - before, 2002);
        close();
    }

    void the_editor_colours()
    {
        open("text", {});
        QCOMPARE(editor->palette().color(QPalette::Base), QColor(255, 255, 255));
        QCOMPARE(editor->palette().color(QPalette::Text), QColor(0, 0, 0));
        QCOMPARE(ops->textcolor2("T", "bgcolor", 256 + 10, 20, 30), nullptr);
        QCOMPARE(ops->textcolor2("T", "textcolor", 40, 50, -1), nullptr);
        QCOMPARE(editor->palette().color(QPalette::Base), QColor(10, 20, 30));
        QCOMPARE(editor->palette().color(QPalette::Text), QColor(40, 50, 255));
        QCOMPARE(colour_at(0), QColor(40, 50, 255));
        close();
    }

    void the_font_option_takes_each_part_only_after_the_one_before()
    {
        open("text", {});
        struct Case {
            const char *font;
            const char *family;
            bool bold;
            int pixels;
        } cases[] = {
            {"system-bold", "DejaVu Sans", true, 12},
            {"the SYSTEM-FIXED font", "DejaVu Sans Mono", false, 12},
            {"system-plain", "DejaVu Sans", false, 12},
            {"  DejaVu Serif , Bold , 20 ", "DejaVu Serif", true, 20},
            {"DejaVu Serif, bold, 20, more", "DejaVu Serif", true, 20},
            // Without a second comma only the family counts.
            {"DejaVu Serif, Bold", "DejaVu Serif", false, 12},
            {"DejaVu Serif, No such style, 20", "DejaVu Serif", false, 12},
            {"DejaVu Serif,", "DejaVu Serif", false, 12},
            {"No such family, Bold, 20", "DejaVu Sans", false, 12},
            {", Bold, 20", "DejaVu Sans", false, 12},
            {"DejaVu Serif, Bold, -3", "DejaVu Serif", true, 12},
        };
        for (const Case &c : cases) {
            QCOMPARE(ops->textset3("T", "font", c.font), nullptr);
            QCOMPARE(editor->font().family(), QString(c.family));
            QCOMPARE(editor->font().bold(), c.bold);
            QCOMPARE(editor->font().pixelSize(), c.pixels);
        }
        // A name longer than a font name can be is looked up by its first
        // 63 bytes, and found by none.
        const std::string long_name = "DejaVu Serif" + std::string(2000, 'x') + ", Bold, 20";
        QCOMPARE(ops->textset3("T", "font", long_name.c_str()), nullptr);
        QCOMPARE(editor->font().family(), QString("DejaVu Sans"));
        QCOMPARE(QString(ops->textset3("T", "font", "plain")), QString("Unknown option"));
        close();
    }

    void the_mouse_record_follows_the_pointer_over_the_text()
    {
        open("some text", {});
        MouseRecord *m = mouse_record(editor);
        QVERIFY(m);
        QTest::mousePress(editor->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 5));
        QCOMPARE(m->mouseTransit, 4);
        QCOMPARE(m->leftButton, 1);
        QTest::mouseRelease(editor->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 5));
        QCOMPARE(m->mouseTransit, 5);
        const QPoint at = editor->viewport()->mapTo(editor, QPoint(20, 5));
        QCOMPARE(m->mouseX, at.x());
        QCOMPARE(m->mouseY, at.y());
        close();
    }

    void a_coloured_program_for_people_to_look_at()
    {
        open("rem A program\n"
             "for i = 1 to 10\n"
             "\tif (i > 3) then print mid$(a$, i, 2)\n"
             "next i\n"
             "x2print xprint PRINT",
             {{"Color1", "print"},
              {"Color1", "for"},
              {"Color1", "next"},
              {"Color1", "if"},
              {"Color2", "then"},
              {"Color3", "mid$"},
              {"Color4", "rem"},
              {"char-color", "("},
              {"char-color", ")"},
              {"char-color", "="}});
        QCOMPARE(ops->textset3("T", "font", "DejaVu Sans Mono, Book, 14"), nullptr);
        QWidget *w = editor->window();
        QDir dir(QCoreApplication::applicationDirPath() + "/../../screenshots");
        QVERIFY(dir.mkpath("."));
        QImage shot = w->grab().toImage();
        QVERIFY(shot.save(dir.filePath("textedit-colours.png")));
        // Somewhere in the word "then" of line 3 a red pixel.
        QTextBlock b = editor->document()->findBlockByNumber(2);
        QTextCursor c(b);
        c.setPosition(b.position() + static_cast<int>(b.text().indexOf("then")));
        const QRect from = editor->cursorRect(c);
        c.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 4);
        const QRect to = editor->cursorRect(c);
        const QPoint origin = editor->viewport()->mapTo(w, QPoint(0, 0));
        bool red = false;
        for (int x = from.left(); x < to.left() && !red; x++)
            for (int y = from.top(); y <= from.bottom() && !red; y++) {
                QColor p = shot.pixelColor(origin + QPoint(x, y));
                red = p.red() > 200 && p.green() < 80 && p.blue() < 80;
            }
        QVERIFY(red);
        close();
    }
};

QTEST_MAIN(TextEditTest)
#include "text_edit_test.moc"
