// Drives the real controls (offscreen): what the program changes itself
// reports nothing, clicks on radio buttons, image buttons and beside a
// slider's thumb report, the mouse record, the option words of the statements
// and their errors. (Most clicks and typing are tested by the program tests
// with their actions.) With KOB_CONTROLS_SNAPSHOT set, a window with every control is
// also saved there as PNG.
#include <QApplication>
#include <QLineEdit>
#include <QSlider>
#include <QTemporaryDir>
#include <QtTest>

#include "gui/ki.h"
#include "tests/gui/gui_test_support.h"
#include "gui/kob_gui.h"
#include "gui/widgets/button.h"
#include "gui/widgets/check_box.h"
#include "gui/widgets/color_control.h"
#include "gui/widgets/picture_button.h"
#include "gui/widgets/radio_button.h"
#include "gui/widgets/slider.h"
#include "gui/widgets/spin_control.h"
#include "gui/widgets/status_bar.h"
#include "gui/widgets/text_control.h"
#include "gui/widgets/url_view.h"

using namespace kob::gui;

// A typical test opens a window through the statement table, creates controls by id, then reaches
// the real Qt widget behind an id to inspect or click it. Results come back two ways: an operation
// returns null or an error text, and user actions land in a message queue that reading empties, so
// each check of it covers what happened since the one before. The interface object is shared by
// the whole run and ids such as "B" and "T" are reused, so a test closes its window before the
// next one starts.
class ControlsTest : public QObject {
    Q_OBJECT

private:
    // Created in initTestCase() before a window is opened and deleted in cleanupTestCase(), so
    // widgets found through it belong to the running test alone.
    KobInterface *app = nullptr;
    const ki_table *ops = kob_gui_table();

    // Gives null when the id is unknown and also when the widget is of another class than T, so a
    // non-null result proves both the id and the type.
    template <class T> T *find(const char *id)
    {
        return qobject_cast<T *>(app->FindWidget(id));
    }

    // Draining the queue at the end drops whatever opening the window reported, so a test can
    // compare with exact message strings. A failed QCOMPARE in here returns from this helper only:
    // the test is marked failed but its body goes on.
    void open()
    {
        QCOMPARE(ops->openwin(10, 10, 409, 309, "W", "Controls"), nullptr);
        messages();
    }

    // Frees the name W for the next open(). The number closewin hands back is needed for the call
    // but not checked.
    void close()
    {
        double closed = 0;
        QCOMPARE(ops->closewin("W", &closed), nullptr);
    }

    // Pending events are run first, because a report may still hang on an event Qt has queued.
    // Taking the messages empties the queue, so a second call without new input gives an empty
    // string.
    std::string messages()
    {
        QApplication::processEvents();
        return take_messages(ops);
    }

    // Turns an operation's result into a QString so a failure can be compared by its text. Success
    // gives an empty string, which matches none of the expected error texts.
    static QString err(const char *e) { return e ? QString::fromUtf8(e) : QString(); }

    // Without a point the click goes to the middle of the widget. QPoint(0, 0) counts as null too,
    // so the top left pixel cannot be asked for this way.
    static void click(QWidget *w, QPoint at = QPoint())
    {
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at.isNull() ? w->rect().center() : at);
    }

private slots:
    void initTestCase()
    {
        app = new KobInterface("application/x-vnd.kob-controlstest");
        messages();
    }

    void cleanupTestCase() { delete app; }

    void buttons_report_their_id()
    {
        open();
        QCOMPARE(ops->createbutton(10, 10, 89, 34, "B", "Press", "W"), nullptr);
        auto *b = find<KobButton>("B");
        QVERIFY(b);
        // The statement's corners are both inside the button: 10 to 89 is 89 - 10 + 1 = 80 pixels
        // wide, 10 to 34 is 25 high.
        QCOMPARE(b->geometry(), QRect(10, 10, 80, 25));
        QCOMPARE(b->text(), QString("Press"));
        // A property that was not set reads as false here, so this fails unless creation marked
        // the widget.
        QVERIFY(b->property("kob_control").toBool());
        // What the program does itself reports nothing.
        ops->option5("B", "focus", 1);
        QCOMPARE(messages(), std::string());
        QCOMPARE(ops->option1("B", "label", "Other"), nullptr);
        QCOMPARE(b->text(), QString("Other"));
        close();
    }

    void check_boxes_report_on_and_off()
    {
        open();
        QCOMPARE(ops->createcheckbox(10, 10, "C", "Check me", 0, "W"), nullptr);
        QCOMPARE(ops->createcheckbox(10, 40, "D", "Checked", 1, "W"), nullptr);
        auto *c = find<KobCheckBox>("C");
        QVERIFY(c);
        QCOMPARE(c->pos(), QPoint(10, 10));
        // A check box is created from its top left corner alone, so its size has to come from the
        // size hint.
        QCOMPARE(c->size(), c->sizeHint());
        QVERIFY(!c->isChecked());
        QVERIFY(find<KobCheckBox>("D")->isChecked());
        QCOMPARE(ops->checkboxset("C", 1), nullptr);
        QVERIFY(c->isChecked());
        QCOMPARE(ops->checkboxset("D", 0), nullptr);
        QVERIFY(!find<KobCheckBox>("D")->isChecked());
        QCOMPARE(messages(), std::string());
        QCOMPARE(err(ops->checkboxset("nope", 1)), QString("\"nope\" is not of type CHECKBOX"));
        close();
    }

    void radio_buttons_form_a_group_per_view()
    {
        open();
        QCOMPARE(ops->createradiobutton(10, 10, "R1", "One", 1, "W"), nullptr);
        QCOMPARE(ops->createradiobutton(10, 30, "R2", "Two", 0, "W"), nullptr);
        QCOMPARE(ops->view(200, 0, 399, 99, "V", "W"), nullptr);
        // V lies inside W but is a view of its own. R3 is created selected while R1 is selected in
        // W, and neither may clear the other.
        QCOMPARE(ops->createradiobutton(10, 10, "R3", "Three", 1, "V"), nullptr);
        auto *r1 = find<KobRadioButton>("R1"), *r2 = find<KobRadioButton>("R2");
        auto *r3 = find<KobRadioButton>("R3");
        QVERIFY(r1->isChecked() && !r2->isChecked() && r3->isChecked());
        QCOMPARE(messages(), std::string());
        // The program's choice clears the others and reports nothing.
        QCOMPARE(ops->radioset("R2", 1), nullptr);
        QVERIFY(!r1->isChecked() && r2->isChecked() && r3->isChecked());
        QCOMPARE(messages(), std::string());
        click(r1);
        QVERIFY(r1->isChecked() && !r2->isChecked() && r3->isChecked());
        // Clicking the selected one again changes nothing.
        click(r1);
        // Two clicks on R1 leave one message: the first moved the selection from R2, the second
        // found R1 selected already.
        QCOMPARE(messages(), std::string("R1|"));
        // The program can switch the selected button off and leave the group with none selected.
        QCOMPARE(ops->radioset("R1", 0), nullptr);
        QVERIFY(!r1->isChecked() && !r2->isChecked());
        QCOMPARE(err(ops->radioset("R9", 1)), QString("\"R9\" is not of type RADIOBUTTON"));
        close();
    }

    void text_controls_keep_what_the_program_sets()
    {
        open();
        QCOMPARE(ops->createtextcontrol(10, 10, 209, 29, "T", "Name:", "Kob", "W"), nullptr);
        auto *t = find<KobTextControl>("T");
        QVERIFY(t);
        QCOMPARE(t->geometry(), QRect(10, 10, 200, 20));
        QFontMetricsF m(t->font());
        // The entry begins behind the label: the label's text width in the control's own font,
        // rounded up, plus 5 pixels. A width of 37.2 would give 38 + 5 = 43.
        QCOMPARE(t->Divider(), static_cast<int>(std::ceil(m.horizontalAdvance("Name:"))) + 5);
        QCOMPARE(t->entry()->x(), t->Divider());
        QLineEdit *e = t->entry();
        // Sent straight to the entry further down, to act out leaving the field without depending
        // on which widget really has the focus.
        QFocusEvent out(QEvent::FocusOut);
        // What the program sets reports nothing.
        QCOMPARE(ops->textcontrol2("T", "new"), nullptr);
        char *text = nullptr;
        QCOMPARE(ops->textcontrolget("T", &text), nullptr);
        QCOMPARE(std::string(text), std::string("new"));
        // The operation hands out a copy that the caller owns, and it goes back with free(), not
        // delete.
        free(text);
        QCOMPARE(ops->textcontrol3("T", 1), nullptr);
        QCOMPARE(e->echoMode(), QLineEdit::Password);
        QCOMPARE(ops->textcontrol3("T", 0), nullptr);
        QCOMPARE(e->echoMode(), QLineEdit::Normal);
        QCOMPARE(ops->textcontrol4("T"), nullptr);
        QCOMPARE(e->text(), QString());
        // Leaving the field must stay silent here, since its text was changed by the program and
        // not by typing.
        QApplication::sendEvent(e, &out);
        QCOMPARE(messages(), std::string());
        QCOMPARE(ops->option1("T", "label", "Title:"), nullptr);
        QCOMPARE(t->label(), QString("Title:"));
        // No control B exists in this window. An unknown id gives the same error as an id of the
        // wrong type.
        QCOMPARE(err(ops->textcontrol4("B")), QString("\"B\" is not of type TEXTCONTROL"));
        close();
    }

    void sliders_report_when_let_go_or_moved_by_keyboard()
    {
        open();
        QCOMPARE(ops->slider2(10, 10, 209, 59, "S", "Volume", 0, 100, "", "W"), nullptr);
        auto *s = find<KobSlider>("S");
        QVERIFY(s && !s->vertical() && !s->triangleThumb());
        QCOMPARE(s->barThickness(), 6.0);
        QSlider *bar = s->bar();
        // A click beside the thumb moves it about there, and reports once
        // (keys and drags are tested by the program tests with actions).
        for (int x : {bar->width() / 4, bar->width() * 3 / 4}) {
            QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, QPoint(x, bar->height() / 2));
            int at = s->Value();
            // The value only has to be near the share of the width clicked. At exactly a quarter
            // of the bar the share is 25, and 18 to 32 pass.
            QVERIFY(std::abs(at - x * 100 / bar->width()) < 8);
            // The message carries the new value after the id. Comparing the whole queue also
            // proves that one click reported once, and empties it for the next round.
            QCOMPARE(messages(), "S:" + std::to_string(at) + "|");
        }
        QCOMPARE(ops->slider6("S", 42), nullptr);
        double got = 0;
        QCOMPARE(ops->sliderget("S", &got), nullptr);
        QCOMPARE(got, 42.0);
        // A value beyond the range is accepted without an error and cut to the limit: 1000 becomes
        // 100 on this slider of 0 to 100.
        QCOMPARE(ops->slider6("S", 1000), nullptr);
        QCOMPARE(ops->sliderget("S", &got), nullptr);
        QCOMPARE(got, 100.0);
        QCOMPARE(messages(), std::string());
        close();
    }

    void slider_options_hash_marks_and_colours()
    {
        open();
        // The option words are found anywhere in the text and in any case, so the "and" between
        // them does no harm.
        QCOMPARE(ops->slider2(10, 10, 59, 209, "V", "V", 0, 10, "TRIANGLE and Vertical", "W"),
                 nullptr);
        auto *v = find<KobSlider>("V");
        QVERIFY(v->vertical() && v->triangleThumb());
        QCOMPARE(v->barThickness(), 10.0);
        QCOMPARE(v->bar()->orientation(), Qt::Vertical);
        struct {
            const char *location;
            // The rows fix which word wins when several are given: right beats left in either
            // order, and bottom beats none. An empty or unknown text means both sides.
            int where;
        } cases[] = {{"", KobSlider::HASH_BOTH},
                     {"left right", KobSlider::HASH_BOTTOM_RIGHT},
                     {"right left", KobSlider::HASH_BOTTOM_RIGHT},
                     {"NONE", KobSlider::HASH_NONE},
                     {"top", KobSlider::HASH_TOP_LEFT},
                     {"bottom none", KobSlider::HASH_BOTTOM_RIGHT},
                     {"sideways", KobSlider::HASH_BOTH}};
        // All rows run on the same slider, so each call has to replace the marks set before it.
        // The last row proves that an unknown word goes back to both sides instead of keeping the
        // bottom marks.
        for (const auto &c : cases) {
            QCOMPARE(ops->slider4("V", c.location, 7), nullptr);
            QCOMPARE(v->hashMarks(), c.where);
            QCOMPARE(v->hashMarkCount(), 7);
        }
        // Mind the crossed names: the word "FillColor" sets what barColor() returns and leaves the
        // fill colour unused, while "barcolor" below sets fillColor() and switches its use on.
        QCOMPARE(ops->slider5("V", "FillColor", 255, 0, 0), nullptr);
        QCOMPARE(v->barColor(), QColor(255, 0, 0));
        QVERIFY(!v->usesFillColor());
        // Colour parts keep their low eight bits only: 256 + 255 = 511 becomes 255.
        QCOMPARE(ops->slider5("V", "barcolor", 0, 256 + 255, 0), nullptr);
        QVERIFY(v->usesFillColor());
        QCOMPARE(v->fillColor(), QColor(0, 255, 0));
        QCOMPARE(ops->slider3("V", "low", "high"), nullptr);
        QCOMPARE(v->minLabel(), QString("low"));
        QCOMPARE(v->maxLabel(), QString("high"));
        QCOMPARE(err(ops->slider6("nope", 1)), QString("\"nope\" is not of type SLIDER"));
        close();
    }

    void colour_controls_keep_the_colour_the_program_sets()
    {
        open();
        QCOMPARE(ops->colorcontrol1(10, 10, "CC", "W"), nullptr);
        auto *c = find<KobColorControl>("CC");
        QVERIFY(c);
        QCOMPARE(c->pos(), QPoint(10, 10));
        QCOMPARE(c->ramps(), QRect(0, 0, 192, 48));
        // The blue part wraps as well: 300 - 256 = 44, which is read back below.
        QCOMPARE(ops->colorcontrol2("CC", 10, 20, 300), nullptr);
        QCOMPARE(messages(), std::string());
        double v = 0;
        QCOMPARE(ops->colorcontrolget("CC", "green", &v), nullptr);
        QCOMPARE(v, 20.0);
        QCOMPARE(ops->colorcontrolget("CC", "Blue", &v), nullptr);
        QCOMPARE(v, 44.0);
        // When several colour words are given, blue wins over red: the result is 44, not the 10
        // stored for red.
        QCOMPARE(ops->colorcontrolget("CC", "red or blue", &v), nullptr);
        QCOMPARE(v, 44.0);
        QCOMPARE(err(ops->colorcontrolget("CC", "alpha", &v)), QString("Unknown option"));
        close();
    }

    void image_buttons_show_their_pictures()
    {
        // The directory and the pictures in it are deleted when this object goes out of scope, so
        // it has to outlive the creation of the buttons.
        QTemporaryDir dir;
        QImage red(20, 10, QImage::Format_ARGB32), blue(20, 10, QImage::Format_ARGB32);
        red.fill(QColor(255, 0, 0));
        blue.fill(QColor(0, 0, 255));
        QString r = dir.filePath("red.png"), b = dir.filePath("blue.png");
        QVERIFY(red.save(r) && blue.save(b));
        // These arrays hold the bytes that the char pointers in the lists below point into, so
        // they must live as long as those lists are used.
        QByteArray rp = r.toUtf8(), bp = b.toUtf8();
        open();
        const char *const one[3] = {rp.constData(), bp.constData(), "missing.png"};
        // The first picture gives the button its size, 20 by 10, and the second is the one shown
        // while it is idle. The third cannot be loaded, which leaves that look empty without
        // failing the statement.
        QCOMPARE(ops->buttonimage(5, 6, "IB", one[0], one[1], one[2], "W"), nullptr);
        auto *ib = find<KobPictureButton>("IB");
        QVERIFY(ib && !ib->twoState());
        QCOMPARE(ib->geometry(), QRect(5, 6, 20, 10));
        QCOMPARE(ib->grab().toImage().pixelColor(3, 3), QColor(0, 0, 255)); // normal look
        QVERIFY(ib->picture(KobPictureButton::DISABLED_OFF).isNull());
        click(ib);
        QCOMPARE(messages(), std::string("IB|"));
        // A missing first image leaves a button of no size.
        const char *const none[3] = {"missing.png", bp.constData(), bp.constData()};
        QCOMPARE(ops->buttonimage(50, 60, "IB2", none[0], none[1], none[2], "W"), nullptr);
        // Starts at -1 so that the 0 below can only have been written by the operation.
        double width = -1;
        QCOMPARE(ops->viewgetnum("IB2", "width", &width), nullptr);
        QCOMPARE(width, 0.0);
        QCOMPARE(find<KobPictureButton>("IB2")->pos(), QPoint(50, 60));
        const char *const four[4] = {rp.constData(), bp.constData(), "", ""};
        QCOMPARE(ops->checkboximage(100, 10, "IC", four[0], four[1], four[2], four[3], 0, "W"),
                 nullptr);
        auto *ic = find<KobPictureButton>("IC");
        QVERIFY(ic->twoState() && !ic->isChecked());
        click(ic);
        click(ic);
        // With two states the message names the new state after the id. The one-state button above
        // reported its id alone.
        QCOMPARE(messages(), std::string("IC:ON|IC:OFF|"));
        QCOMPARE(ops->checkboxset("IC", 1), nullptr);
        QVERIFY(ic->isChecked());
        // The first picture is the look of the switched-on state, so the pixel turns red once the
        // program has checked the box.
        QCOMPARE(ic->grab().toImage().pixelColor(3, 3), QColor(255, 0, 0));
        QCOMPARE(messages(), std::string());
        // A one-state image button is no check box.
        QCOMPARE(err(ops->checkboxset("IB", 1)), QString("\"IB\" is not of type CHECKBOX"));
        close();
    }

    void spin_controls_status_bars_and_links()
    {
        open();
        QCOMPARE(ops->spincontrol1(10, 10, "SP", "Count", 1, 10, 2, "W"), nullptr);
        auto *sp = find<KobSpinControl>("SP");
        QVERIFY(sp && sp->width() > 11);
        double v = 0;
        QCOMPARE(ops->spincontrolget("SP", &v), nullptr);
        QCOMPARE(v, 1.0);
        QCOMPARE(ops->spincontrol2("SP", 70), nullptr);
        QCOMPARE(ops->spincontrolget("SP", &v), nullptr);
        // 70 lies above the range of 1 to 10 and is cut to 10.
        QCOMPARE(v, 10.0);
        QCOMPARE(ops->statusbar(10, 50, 209, 89, "SB", "Load", "end", "W"), nullptr);
        auto *sb = find<KobStatusBar>("SB");
        // The 39 is the plain difference 89 - 50, one less than the 40 rows the two corners
        // enclose. The other 13 do not go to the bar.
        QCOMPARE(sb->BarHeight(), 39 - 13);
        QCOMPARE(sb->property("kob_follow").toInt(), FOLLOW_LEFT | FOLLOW_TOP);
        QCOMPARE(ops->statusbarset("SB", "half", "50%", 50), nullptr);
        QCOMPARE(sb->CurrentValue(), 50.0);
        QCOMPARE(sb->Text(), QString("half"));
        QCOMPARE(sb->TrailingText(), QString("50%"));
        // The label "Load" given at creation is gone after statusbarset.
        QCOMPARE(sb->Label(), QString());
        QCOMPARE(ops->statusbarset("SB", "", "", 250), nullptr);
        QCOMPARE(sb->CurrentValue(), 100.0);
        QCOMPARE(ops->texturl1(10, 100, "U", "Kob", "https://example.org/", "W"), nullptr);
        auto *u = find<KobUrlView>("U");
        QCOMPARE(u->pos(), QPoint(10, 100));
        QCOMPARE(ops->texturl2("U", "label", 1, 2, 3), nullptr);
        QCOMPARE(ops->texturl2("U", "click", 4, 5, 6), nullptr);
        // With both words in the option mouse-over wins, so the label colour checked below is
        // still 1, 2, 3. The unknown word after it returns no error and changes none of the three
        // colours.
        QCOMPARE(ops->texturl2("U", "mouse-over and label", 7, 8, 9), nullptr);
        QCOMPARE(ops->texturl2("U", "nothing", 10, 11, 12), nullptr);
        QCOMPARE(u->Color(), QColor(1, 2, 3));
        QCOMPARE(u->ClickColor(), QColor(4, 5, 6));
        QCOMPARE(u->HoverColor(), QColor(7, 8, 9));
        QCOMPARE(messages(), std::string());
        QCOMPARE(err(ops->texturl2("SB", "label", 0, 0, 0)),
                 QString("\"SB\" is not of type TEXTURL"));
        QCOMPARE(err(ops->statusbarset("U", "", "", 0)),
                 QString("\"U\" is not of type STATUSBAR"));
        QCOMPARE(err(ops->spincontrolget("U", &v)), QString("\"U\" is not of type SPINCONTROL"));
        close();
    }

    void tool_tips_go_to_any_named_view()
    {
        open();
        QCOMPARE(ops->createbutton(10, 10, 89, 34, "B", "Press", "W"), nullptr);
        QCOMPARE(ops->tooltip("B", "Press it"), nullptr);
        QCOMPARE(find<KobButton>("B")->toolTip(), QString("Press it"));
        QCOMPARE(ops->tooltip("W", "The window"), nullptr);
        // The window's name is registered as a view too, so a tip can be given to the whole window
        // area.
        QCOMPARE(app->registry.GetView("W")->toolTip(), QString("The window"));
        QCOMPARE(ops->tooltipcolor("bgcolor", 1, 2, 3), nullptr);
        // Ids are compared with their case, unlike the option words: "b" does not find the button
        // B.
        QCOMPARE(err(ops->tooltip("b", "x")), QString("\"b\" is not of type VIEW"));
        close();
    }

    void the_mouse_record_follows_the_pointer()
    {
        open();
        QCOMPARE(ops->createbutton(10, 10, 89, 34, "B", "Press", "W"), nullptr);
        auto *b = find<KobButton>("B");
        // A reference to the live record, so every check below sees the latest event without
        // fetching it again. It must not be used after the window has closed.
        const MouseRecord &m = b->mouse;
        QCOMPARE(m.mouseOutside, 1);
        // Before the first event the transit is -1. The steps below then give 1 for entering, 0
        // for a move inside, 4 for a press, 5 for a release and 3 for leaving.
        QCOMPARE(m.mouseTransit, -1);
        QTest::mouseMove(b, QPoint(5, 6));
        QCOMPARE(m.mouseTransit, 1); // the first move inside counts as the entry
        QCOMPARE(m.mouseOutside, 0);
        QCOMPARE(m.mouseX, 5);
        QCOMPARE(m.mouseY, 6);
        QTest::mouseMove(b, QPoint(7, 8));
        QCOMPARE(m.mouseTransit, 0);
        QTest::mousePress(b, Qt::LeftButton, Qt::NoModifier, QPoint(9, 9));
        QCOMPARE(m.mouseTransit, 4);
        QCOMPARE(m.leftButton, 1);
        QTest::mouseRelease(b, Qt::LeftButton, Qt::NoModifier, QPoint(9, 9));
        QCOMPARE(m.mouseTransit, 5);
        QCOMPARE(m.leftButton, 0);
        // Sent by hand, because no real pointer leaves the button in this test.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(b, &leave);
        QCOMPARE(m.mouseTransit, 3);
        QCOMPARE(m.mouseOutside, 1);
        QCOMPARE(m.mouseEnteredSeen, 0);
        QCOMPARE(mouse_record(b), &b->mouse);
        // The parts a control is built of report in the control's coordinates.
        QCOMPARE(ops->createtextcontrol(10, 50, 209, 69, "T", "Name:", "", "W"), nullptr);
        auto *t = find<KobTextControl>("T");
        QTest::mouseMove(t->entry(), QPoint(2, 3));
        // The entry sits to the right of the label, so its own x must be added: with the entry at
        // 43, a move to 2 inside it is recorded as 45.
        QCOMPARE(t->mouse.mouseX, t->entry()->x() + 2);
        QCOMPARE(t->mouse.mouseY, t->entry()->y() + 3);
        messages();
        close();
    }

    void entries_keep_their_order_and_controls_follow_the_layout()
    {
        open();
        QCOMPARE(ops->createbutton(10, 10, 89, 34, "B", "Press", "W"), nullptr);
        QCOMPARE(ops->createcheckbox(10, 40, "C", "Check", 0, "W"), nullptr);
        QCOMPARE(ops->setlayout("none", "W"), nullptr);
        // Created after the layout was set to none, so this one stays put when the window grows. B
        // was created before that and still follows the edges, which shows that setlayout works on
        // later controls only.
        QCOMPARE(ops->createcheckbox(10, 70, "N", "Fixed", 0, "W"), nullptr);
        click(find<KobCheckBox>("C"));
        click(find<KobButton>("B"));
        click(find<KobCheckBox>("C"));
        // One queue serves all controls and keeps the order of the clicks, with the check box
        // switching between its states around the button's message.
        QCOMPARE(messages(), std::string("C:ON|B|C:OFF|"));
        // Without a layout a control moves with the right and bottom edges.
        KobWindow *w = qobject_cast<KobWindow *>(app->registry.GetView("W")->window());
        w->resize(w->width() + 30, w->height() + 20);
        QApplication::processEvents();
        // B moves by the growth of the window: 10 + 30 = 40 across and 10 + 20 = 30 down.
        QCOMPARE(find<KobButton>("B")->pos(), QPoint(40, 30));
        QCOMPARE(find<KobCheckBox>("N")->pos(), QPoint(10, 70));
        close();
    }

    // No window is open here. The statements must fail on the view's name, and as nothing was
    // created there is nothing to close.
    void creation_needs_a_registered_view()
    {
        QCOMPARE(err(ops->createbutton(0, 0, 9, 9, "B", "x", "nowhere")),
                 QString("\"nowhere\" is not of type VIEW"));
        QCOMPARE(err(ops->slider2(0, 0, 9, 9, "S", "x", 0, 1, "", "nowhere")),
                 QString("\"nowhere\" is not of type VIEW"));
        QCOMPARE(err(ops->statusbar(0, 0, 9, 9, "S", "x", "y", "nowhere")),
                 QString("\"nowhere\" is not of type VIEW"));
    }

    void snapshot()
    {
        // Qt Test runs the slots in the order they are declared, so this comes last in a full run,
        // which the registry check at the end makes use of.
        QCOMPARE(ops->openwin(10, 10, 409, 329, "S", "Controls"), nullptr);
        QCOMPARE(ops->createbutton(10, 10, 89, 34, "B", "Press", "S"), nullptr);
        QCOMPARE(ops->createcheckbox(100, 14, "C", "Check me", 1, "S"), nullptr);
        QCOMPARE(ops->createradiobutton(200, 4, "R1", "One", 1, "S"), nullptr);
        QCOMPARE(ops->createradiobutton(200, 24, "R2", "Two", 0, "S"), nullptr);
        QCOMPARE(ops->createtextcontrol(10, 50, 249, 69, "T", "Name:", "Kob", "S"), nullptr);
        QCOMPARE(ops->slider2(10, 80, 249, 129, "SL", "Volume", 0, 100, "", "S"), nullptr);
        QCOMPARE(ops->slider6("SL", 60), nullptr);
        QCOMPARE(ops->slider3("SL", "quiet", "loud"), nullptr);
        QCOMPARE(ops->slider4("SL", "bottom", 11), nullptr);
        QCOMPARE(ops->slider5("SL", "fill", 0, 120, 220), nullptr);
        QCOMPARE(ops->slider2(330, 10, 389, 209, "SV", "Vert", 0, 10, "vertical triangle", "S"),
                 nullptr);
        QCOMPARE(ops->slider4("SV", "left", 5), nullptr);
        QCOMPARE(ops->colorcontrol1(10, 140, "CC", "S"), nullptr);
        QCOMPARE(ops->colorcontrol2("CC", 200, 120, 40), nullptr);
        QCOMPARE(ops->spincontrol1(10, 200, "SP", "Count", 1, 10, 1, "S"), nullptr);
        QCOMPARE(ops->statusbar(10, 235, 249, 269, "SB", "Load", "end", "S"), nullptr);
        QCOMPARE(ops->statusbarset("SB", "half", "50%", 50), nullptr);
        QCOMPARE(ops->texturl1(10, 285, "U", "A link to somewhere", "https://example.org/", "S"),
                 nullptr);
        // The window is drawn into the image whether or not a file is wanted, so the painting code
        // of these controls runs every time.
        QImage img = app->registry.GetView("S")->window()->grab().toImage();
        if (const char *path = std::getenv("KOB_CONTROLS_SNAPSHOT"))
            img.save(path);
        double closed = 0;
        QCOMPARE(ops->closewin("S", &closed), nullptr);
        // Closing the window has to take the view and all its controls out of the registry before
        // closewin returns, as no events are run in between. A window left open by an earlier test
        // that failed would be counted here too.
        QCOMPARE(app->registry.CountItems(), 0);
        QCOMPARE(messages(), std::string());
    }
};

// Supplies main() with the QApplication that widgets need. The generated moc file has to be
// included below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(ControlsTest)
#include "controls_test.moc"
