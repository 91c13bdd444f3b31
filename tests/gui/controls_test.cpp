// Clicks and types into the real controls (offscreen) and checks the entries
// they append and their order, that what the program changes itself reports
// nothing, the mouse record, the option words of the statements and their
// errors. With KOB_CONTROLS_SNAPSHOT set, a window with every control is
// also saved there as PNG.
#include <QApplication>
#include <QLineEdit>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

#include "gui/ki.h"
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

class ControlsTest : public QObject {
    Q_OBJECT

private:
    KobInterface *app = nullptr;
    const ki_table *ops = kob_gui_table();

    template <class T> T *find(const char *id)
    {
        return qobject_cast<T *>(app->FindWidget(id));
    }

    void open()
    {
        QCOMPARE(ops->open_window(10, 10, 409, 309, "W", "Controls"), nullptr);
        messages();
    }

    void close()
    {
        int closed = 0;
        QCOMPARE(ops->close_window("W", &closed), nullptr);
    }

    std::string messages()
    {
        QApplication::processEvents();
        char *text = nullptr;
        ops->get_messages(&text);
        std::string s = text;
        free(text);
        return s;
    }

    static QString err(const char *e) { return e ? QString::fromUtf8(e) : QString(); }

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
        QCOMPARE(ops->create_button(10, 10, 89, 34, "B", "Press", "W"), nullptr);
        auto *b = find<KobButton>("B");
        QVERIFY(b);
        QCOMPARE(b->geometry(), QRect(10, 10, 80, 25));
        QCOMPARE(b->text(), QString("Press"));
        QVERIFY(b->property("kob_control").toBool());
        click(b);
        click(b);
        QCOMPARE(messages(), std::string("B|B|"));
        // A click the program makes itself reports nothing.
        ops->option_state("B", "focus", 1);
        QCOMPARE(messages(), std::string());
        QCOMPARE(ops->option_label("B", "label", "Other"), nullptr);
        QCOMPARE(b->text(), QString("Other"));
        close();
    }

    void check_boxes_report_on_and_off()
    {
        open();
        QCOMPARE(ops->create_check_box(10, 10, "C", "Check me", 0, "W"), nullptr);
        QCOMPARE(ops->create_check_box(10, 40, "D", "Checked", 1, "W"), nullptr);
        auto *c = find<KobCheckBox>("C");
        QVERIFY(c);
        QCOMPARE(c->pos(), QPoint(10, 10));
        QCOMPARE(c->size(), c->sizeHint());
        QVERIFY(!c->isChecked());
        QVERIFY(find<KobCheckBox>("D")->isChecked());
        click(c);
        click(c);
        QCOMPARE(messages(), std::string("C:ON|C:OFF|"));
        QCOMPARE(ops->check_box_set("C", 1), nullptr);
        QVERIFY(c->isChecked());
        QCOMPARE(ops->check_box_set("D", 0), nullptr);
        QVERIFY(!find<KobCheckBox>("D")->isChecked());
        QCOMPARE(messages(), std::string());
        QCOMPARE(err(ops->check_box_set("nope", 1)), QString("\"nope\" is not of type CHECKBOX"));
        close();
    }

    void radio_buttons_form_a_group_per_view()
    {
        open();
        QCOMPARE(ops->create_radio_button(10, 10, "R1", "One", 1, "W"), nullptr);
        QCOMPARE(ops->create_radio_button(10, 30, "R2", "Two", 0, "W"), nullptr);
        QCOMPARE(ops->view(200, 0, 399, 99, "V", "W"), nullptr);
        QCOMPARE(ops->create_radio_button(10, 10, "R3", "Three", 1, "V"), nullptr);
        auto *r1 = find<KobRadioButton>("R1"), *r2 = find<KobRadioButton>("R2");
        auto *r3 = find<KobRadioButton>("R3");
        QVERIFY(r1->isChecked() && !r2->isChecked() && r3->isChecked());
        QCOMPARE(messages(), std::string());
        // The program's choice clears the others and reports nothing.
        QCOMPARE(ops->radio_set("R2", 1), nullptr);
        QVERIFY(!r1->isChecked() && r2->isChecked() && r3->isChecked());
        QCOMPARE(messages(), std::string());
        click(r1);
        QVERIFY(r1->isChecked() && !r2->isChecked() && r3->isChecked());
        // Clicking the selected one again changes nothing.
        click(r1);
        QCOMPARE(messages(), std::string("R1|"));
        QCOMPARE(ops->radio_set("R1", 0), nullptr);
        QVERIFY(!r1->isChecked() && !r2->isChecked());
        QCOMPARE(err(ops->radio_set("R9", 1)), QString("\"R9\" is not of type RADIOBUTTON"));
        close();
    }

    void text_controls_report_on_enter_and_on_leaving_changed()
    {
        open();
        QCOMPARE(ops->create_text_control(10, 10, 209, 29, "T", "Name:", "Kob", "W"), nullptr);
        auto *t = find<KobTextControl>("T");
        QVERIFY(t);
        QCOMPARE(t->geometry(), QRect(10, 10, 200, 20));
        QFontMetricsF m(t->font());
        QCOMPARE(t->Divider(), static_cast<int>(std::ceil(m.horizontalAdvance("Name:"))) + 5);
        QCOMPARE(t->entry()->x(), t->Divider());
        QLineEdit *e = t->entry();
        QTest::keyClicks(e, "!x");
        QTest::keyClick(e, Qt::Key_Return);
        QCOMPARE(messages(), std::string("T:Kob!x|"));
        // Leaving the field unchanged reports nothing, changed it reports.
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(e, &out);
        QCOMPARE(messages(), std::string());
        QTest::keyClick(e, Qt::Key_Backspace);
        QApplication::sendEvent(e, &out);
        QCOMPARE(messages(), std::string("T:Kob!|"));
        QTest::keyClick(e, Qt::Key_Return);
        QCOMPARE(messages(), std::string("T:Kob!|"));
        // What the program sets reports nothing.
        QCOMPARE(ops->text_control_set("T", "new"), nullptr);
        char *text = nullptr;
        QCOMPARE(ops->text_control_get("T", &text), nullptr);
        QCOMPARE(std::string(text), std::string("new"));
        free(text);
        QCOMPARE(ops->text_control_hide("T", 1), nullptr);
        QCOMPARE(e->echoMode(), QLineEdit::Password);
        QCOMPARE(ops->text_control_hide("T", 0), nullptr);
        QCOMPARE(e->echoMode(), QLineEdit::Normal);
        QCOMPARE(ops->text_control_clear("T"), nullptr);
        QCOMPARE(e->text(), QString());
        QApplication::sendEvent(e, &out);
        QCOMPARE(messages(), std::string());
        QCOMPARE(ops->option_label("T", "label", "Title:"), nullptr);
        QCOMPARE(t->label(), QString("Title:"));
        QCOMPARE(err(ops->text_control_clear("B")), QString("\"B\" is not of type TEXTCONTROL"));
        close();
    }

    void sliders_report_when_let_go_or_moved_by_keyboard()
    {
        open();
        QCOMPARE(ops->slider(10, 10, 209, 59, "S", "Volume", 0, 100, "", "W"), nullptr);
        auto *s = find<KobSlider>("S");
        QVERIFY(s && !s->vertical() && !s->triangleThumb());
        QCOMPARE(s->barThickness(), 6.0);
        QSlider *bar = s->bar();
        QTest::keyClick(bar, Qt::Key_Right);
        QTest::keyClick(bar, Qt::Key_Right);
        QCOMPARE(messages(), std::string("S:1|S:2|"));
        // A drag reports once, when the thumb is let go.
        QCOMPARE(ops->slider_set("S", 0), nullptr);
        QPoint from(8, bar->height() / 2);
        QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(bar, QPoint(bar->width() / 2, bar->height() / 2));
        QTest::mouseMove(bar, QPoint(bar->width() - 8, bar->height() / 2));
        QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier,
                            QPoint(bar->width() - 8, bar->height() / 2));
        int v = s->Value();
        QVERIFY(v > 90);
        QCOMPARE(messages(), "S:" + std::to_string(v) + "|");
        // A click beside the thumb moves it there, and reports once.
        for (int x : {bar->width() / 4, bar->width() * 3 / 4}) {
            QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, QPoint(x, bar->height() / 2));
            int at = s->Value();
            QVERIFY(std::abs(at - x * 100 / bar->width()) < 8);
            QCOMPARE(messages(), "S:" + std::to_string(at) + "|");
        }
        QCOMPARE(ops->slider_set("S", 42), nullptr);
        int got = 0;
        QCOMPARE(ops->slider_get("S", &got), nullptr);
        QCOMPARE(got, 42);
        QCOMPARE(ops->slider_set("S", 1000), nullptr);
        QCOMPARE(ops->slider_get("S", &got), nullptr);
        QCOMPARE(got, 100);
        QCOMPARE(messages(), std::string());
        close();
    }

    void slider_options_hash_marks_and_colours()
    {
        open();
        QCOMPARE(ops->slider(10, 10, 59, 209, "V", "V", 0, 10, "TRIANGLE and Vertical", "W"),
                 nullptr);
        auto *v = find<KobSlider>("V");
        QVERIFY(v->vertical() && v->triangleThumb());
        QCOMPARE(v->barThickness(), 10.0);
        QCOMPARE(v->bar()->orientation(), Qt::Vertical);
        struct {
            const char *location;
            int where;
        } cases[] = {{"", KobSlider::HASH_BOTH},
                     {"left right", KobSlider::HASH_BOTTOM_RIGHT},
                     {"right left", KobSlider::HASH_BOTTOM_RIGHT},
                     {"NONE", KobSlider::HASH_NONE},
                     {"top", KobSlider::HASH_TOP_LEFT},
                     {"bottom none", KobSlider::HASH_BOTTOM_RIGHT},
                     {"sideways", KobSlider::HASH_BOTH}};
        for (const auto &c : cases) {
            QCOMPARE(ops->slider_hashes("V", c.location, 7), nullptr);
            QCOMPARE(v->hashMarks(), c.where);
            QCOMPARE(v->hashMarkCount(), 7);
        }
        QCOMPARE(ops->slider_color("V", "FillColor", 255, 0, 0), nullptr);
        QCOMPARE(v->barColor(), QColor(255, 0, 0));
        QVERIFY(!v->usesFillColor());
        QCOMPARE(ops->slider_color("V", "barcolor", 0, 256 + 255, 0), nullptr);
        QVERIFY(v->usesFillColor());
        QCOMPARE(v->fillColor(), QColor(0, 255, 0));
        QCOMPARE(ops->slider_labels("V", "low", "high"), nullptr);
        QCOMPARE(v->minLabel(), QString("low"));
        QCOMPARE(v->maxLabel(), QString("high"));
        QCOMPARE(err(ops->slider_set("nope", 1)), QString("\"nope\" is not of type SLIDER"));
        close();
    }

    void colour_controls_report_the_picked_colour()
    {
        open();
        QCOMPARE(ops->color_control(10, 10, "CC", "W"), nullptr);
        auto *c = find<KobColorControl>("CC");
        QVERIFY(c);
        QCOMPARE(c->pos(), QPoint(10, 10));
        QRect ramps = c->ramps();
        // The red ramp is the second of four; its right end is full red.
        click(c, QPoint(ramps.right(), ramps.height() * 3 / 8));
        QCOMPARE(messages(), std::string("CC:255:0:0|"));
        click(c, QPoint(0, ramps.height() / 8));
        QCOMPARE(messages(), std::string("CC:0:0:0|"));
        QSpinBox *green = c->field(1);
        green->selectAll();
        QTest::keyClicks(green, "77");
        QTest::keyClick(green, Qt::Key_Return);
        QCOMPARE(messages(), std::string("CC:0:77:0|"));
        QCOMPARE(ops->color_control_set("CC", 10, 20, 300), nullptr);
        QCOMPARE(messages(), std::string());
        int v = 0;
        QCOMPARE(ops->color_control_get("CC", "green", &v), nullptr);
        QCOMPARE(v, 20);
        QCOMPARE(ops->color_control_get("CC", "Blue", &v), nullptr);
        QCOMPARE(v, 44);
        QCOMPARE(ops->color_control_get("CC", "red or blue", &v), nullptr);
        QCOMPARE(v, 44);
        QCOMPARE(err(ops->color_control_get("CC", "alpha", &v)), QString("Unknown option"));
        close();
    }

    void image_buttons_show_their_pictures()
    {
        QTemporaryDir dir;
        QImage red(20, 10, QImage::Format_ARGB32), blue(20, 10, QImage::Format_ARGB32);
        red.fill(QColor(255, 0, 0));
        blue.fill(QColor(0, 0, 255));
        QString r = dir.filePath("red.png"), b = dir.filePath("blue.png");
        QVERIFY(red.save(r) && blue.save(b));
        QByteArray rp = r.toUtf8(), bp = b.toUtf8();
        open();
        const char *const one[3] = {rp.constData(), bp.constData(), "missing.png"};
        QCOMPARE(ops->button_image(5, 6, "IB", one, "W"), nullptr);
        auto *ib = find<KobPictureButton>("IB");
        QVERIFY(ib && !ib->twoState());
        QCOMPARE(ib->geometry(), QRect(5, 6, 20, 10));
        QCOMPARE(ib->grab().toImage().pixelColor(3, 3), QColor(0, 0, 255)); // normal look
        QVERIFY(ib->picture(KobPictureButton::DISABLED_OFF).isNull());
        click(ib);
        QCOMPARE(messages(), std::string("IB|"));
        // A missing first image leaves a button of no size.
        const char *const none[3] = {"missing.png", bp.constData(), bp.constData()};
        QCOMPARE(ops->button_image(50, 60, "IB2", none, "W"), nullptr);
        double width = -1;
        QCOMPARE(ops->view_get("IB2", "width", &width), nullptr);
        QCOMPARE(width, 0.0);
        QCOMPARE(find<KobPictureButton>("IB2")->pos(), QPoint(50, 60));
        const char *const four[4] = {rp.constData(), bp.constData(), "", ""};
        QCOMPARE(ops->check_box_image(100, 10, "IC", four, 0, "W"), nullptr);
        auto *ic = find<KobPictureButton>("IC");
        QVERIFY(ic->twoState() && !ic->isChecked());
        click(ic);
        click(ic);
        QCOMPARE(messages(), std::string("IC:ON|IC:OFF|"));
        QCOMPARE(ops->check_box_set("IC", 1), nullptr);
        QVERIFY(ic->isChecked());
        QCOMPARE(ic->grab().toImage().pixelColor(3, 3), QColor(255, 0, 0));
        QCOMPARE(messages(), std::string());
        // A one-state image button is no check box.
        QCOMPARE(err(ops->check_box_set("IB", 1)), QString("\"IB\" is not of type CHECKBOX"));
        close();
    }

    void spin_controls_status_bars_and_links()
    {
        open();
        QCOMPARE(ops->spin_control(10, 10, "SP", "Count", 1, 10, 2, "W"), nullptr);
        auto *sp = find<KobSpinControl>("SP");
        QVERIFY(sp && sp->width() > 11);
        QTest::keyClick(sp->field(), Qt::Key_Up);
        int v = 0;
        QCOMPARE(ops->spin_control_get("SP", &v), nullptr);
        QCOMPARE(v, 3);
        QCOMPARE(ops->spin_control_set("SP", 70), nullptr);
        QCOMPARE(ops->spin_control_get("SP", &v), nullptr);
        QCOMPARE(v, 10);
        QCOMPARE(ops->status_bar(10, 50, 209, 89, "SB", "Load", "end", "W"), nullptr);
        auto *sb = find<KobStatusBar>("SB");
        QCOMPARE(sb->BarHeight(), 39 - 13);
        QCOMPARE(sb->property("kob_follow").toInt(), FOLLOW_LEFT | FOLLOW_TOP);
        QCOMPARE(ops->status_bar_set("SB", "half", "50%", 50), nullptr);
        QCOMPARE(sb->CurrentValue(), 50.0);
        QCOMPARE(sb->Text(), QString("half"));
        QCOMPARE(sb->TrailingText(), QString("50%"));
        QCOMPARE(sb->Label(), QString());
        QCOMPARE(ops->status_bar_set("SB", "", "", 250), nullptr);
        QCOMPARE(sb->CurrentValue(), 100.0);
        QCOMPARE(ops->text_url(10, 100, "U", "Kob", "https://example.org/", "W"), nullptr);
        auto *u = find<KobUrlView>("U");
        QCOMPARE(u->pos(), QPoint(10, 100));
        QCOMPARE(ops->text_url_color("U", "label", 1, 2, 3), nullptr);
        QCOMPARE(ops->text_url_color("U", "click", 4, 5, 6), nullptr);
        QCOMPARE(ops->text_url_color("U", "mouse-over and label", 7, 8, 9), nullptr);
        QCOMPARE(ops->text_url_color("U", "nothing", 10, 11, 12), nullptr);
        QCOMPARE(u->Color(), QColor(1, 2, 3));
        QCOMPARE(u->ClickColor(), QColor(4, 5, 6));
        QCOMPARE(u->HoverColor(), QColor(7, 8, 9));
        QCOMPARE(messages(), std::string());
        QCOMPARE(err(ops->text_url_color("SB", "label", 0, 0, 0)),
                 QString("\"SB\" is not of type TEXTURL"));
        QCOMPARE(err(ops->status_bar_set("U", "", "", 0)),
                 QString("\"U\" is not of type STATUSBAR"));
        QCOMPARE(err(ops->spin_control_get("U", &v)), QString("\"U\" is not of type SPINCONTROL"));
        close();
    }

    void tool_tips_go_to_any_named_view()
    {
        open();
        QCOMPARE(ops->create_button(10, 10, 89, 34, "B", "Press", "W"), nullptr);
        QCOMPARE(ops->tool_tip("B", "Press it"), nullptr);
        QCOMPARE(find<KobButton>("B")->toolTip(), QString("Press it"));
        QCOMPARE(ops->tool_tip("W", "The window"), nullptr);
        QCOMPARE(app->registry.GetView("W")->toolTip(), QString("The window"));
        QCOMPARE(ops->tool_tip_color("bgcolor", 1, 2, 3), nullptr);
        QCOMPARE(err(ops->tool_tip("b", "x")), QString("\"b\" is not of type VIEW"));
        close();
    }

    void the_mouse_record_follows_the_pointer()
    {
        open();
        QCOMPARE(ops->create_button(10, 10, 89, 34, "B", "Press", "W"), nullptr);
        auto *b = find<KobButton>("B");
        const MouseRecord &m = b->mouse;
        QCOMPARE(m.mouseOutside, 1);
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
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(b, &leave);
        QCOMPARE(m.mouseTransit, 3);
        QCOMPARE(m.mouseOutside, 1);
        QCOMPARE(m.mouseEnteredSeen, 0);
        QCOMPARE(mouse_record(b), &b->mouse);
        // The parts a control is built of report in the control's coordinates.
        QCOMPARE(ops->create_text_control(10, 50, 209, 69, "T", "Name:", "", "W"), nullptr);
        auto *t = find<KobTextControl>("T");
        QTest::mouseMove(t->entry(), QPoint(2, 3));
        QCOMPARE(t->mouse.mouseX, t->entry()->x() + 2);
        QCOMPARE(t->mouse.mouseY, t->entry()->y() + 3);
        messages();
        close();
    }

    void entries_keep_their_order_and_controls_follow_the_layout()
    {
        open();
        QCOMPARE(ops->create_button(10, 10, 89, 34, "B", "Press", "W"), nullptr);
        QCOMPARE(ops->create_check_box(10, 40, "C", "Check", 0, "W"), nullptr);
        QCOMPARE(ops->set_layout("none", "W"), nullptr);
        QCOMPARE(ops->create_check_box(10, 70, "N", "Fixed", 0, "W"), nullptr);
        click(find<KobCheckBox>("C"));
        click(find<KobButton>("B"));
        click(find<KobCheckBox>("C"));
        QCOMPARE(messages(), std::string("C:ON|B|C:OFF|"));
        // Without a layout a control moves with the right and bottom edges.
        KobWindow *w = qobject_cast<KobWindow *>(app->registry.GetView("W")->window());
        w->resize(w->width() + 30, w->height() + 20);
        QApplication::processEvents();
        QCOMPARE(find<KobButton>("B")->pos(), QPoint(40, 30));
        QCOMPARE(find<KobCheckBox>("N")->pos(), QPoint(10, 70));
        close();
    }

    void creation_needs_a_registered_view()
    {
        QCOMPARE(err(ops->create_button(0, 0, 9, 9, "B", "x", "nowhere")),
                 QString("\"nowhere\" is not of type VIEW"));
        QCOMPARE(err(ops->slider(0, 0, 9, 9, "S", "x", 0, 1, "", "nowhere")),
                 QString("\"nowhere\" is not of type VIEW"));
        QCOMPARE(err(ops->status_bar(0, 0, 9, 9, "S", "x", "y", "nowhere")),
                 QString("\"nowhere\" is not of type VIEW"));
    }

    void snapshot()
    {
        QCOMPARE(ops->open_window(10, 10, 409, 329, "S", "Controls"), nullptr);
        QCOMPARE(ops->create_button(10, 10, 89, 34, "B", "Press", "S"), nullptr);
        QCOMPARE(ops->create_check_box(100, 14, "C", "Check me", 1, "S"), nullptr);
        QCOMPARE(ops->create_radio_button(200, 4, "R1", "One", 1, "S"), nullptr);
        QCOMPARE(ops->create_radio_button(200, 24, "R2", "Two", 0, "S"), nullptr);
        QCOMPARE(ops->create_text_control(10, 50, 249, 69, "T", "Name:", "Kob", "S"), nullptr);
        QCOMPARE(ops->slider(10, 80, 249, 129, "SL", "Volume", 0, 100, "", "S"), nullptr);
        QCOMPARE(ops->slider_set("SL", 60), nullptr);
        QCOMPARE(ops->slider_labels("SL", "quiet", "loud"), nullptr);
        QCOMPARE(ops->slider_hashes("SL", "bottom", 11), nullptr);
        QCOMPARE(ops->slider_color("SL", "fill", 0, 120, 220), nullptr);
        QCOMPARE(ops->slider(330, 10, 389, 209, "SV", "Vert", 0, 10, "vertical triangle", "S"),
                 nullptr);
        QCOMPARE(ops->slider_hashes("SV", "left", 5), nullptr);
        QCOMPARE(ops->color_control(10, 140, "CC", "S"), nullptr);
        QCOMPARE(ops->color_control_set("CC", 200, 120, 40), nullptr);
        QCOMPARE(ops->spin_control(10, 200, "SP", "Count", 1, 10, 1, "S"), nullptr);
        QCOMPARE(ops->status_bar(10, 235, 249, 269, "SB", "Load", "end", "S"), nullptr);
        QCOMPARE(ops->status_bar_set("SB", "half", "50%", 50), nullptr);
        QCOMPARE(ops->text_url(10, 285, "U", "A link to somewhere", "https://example.org/", "S"),
                 nullptr);
        QImage img = app->registry.GetView("S")->window()->grab().toImage();
        if (const char *path = std::getenv("KOB_CONTROLS_SNAPSHOT"))
            img.save(path);
        int closed = 0;
        QCOMPARE(ops->close_window("S", &closed), nullptr);
        QCOMPARE(app->registry.CountItems(), 0);
        QCOMPARE(messages(), std::string());
    }
};

QTEST_MAIN(ControlsTest)
#include "controls_test.moc"
