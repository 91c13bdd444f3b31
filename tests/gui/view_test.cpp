// Draws into real views (offscreen) and checks the pixels of the picture: the
// colours and their order, outlines and fills, patterns, alpha, tints, the
// flush, repainting after a resize, drops on a drop zone and the options.
// With KOB_VIEW_SNAPSHOT set, the sample picture is also saved there as PNG.
#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>
#include <QtTest>

#include "gui/box.h"
#include "gui/ki.h"
#include "tests/gui/gui_test_support.h"
#include "gui/kob_gui.h"
#include "gui/string_view.h"

using namespace kob::gui;

// Drives the drawing and view calls through a table of function pointers, then grabs the real
// widgets into images and compares single pixels or reads the objects behind them. A call returns
// nullptr on success and an error text otherwise, so the tests compare with nullptr or with the
// expected text. One KobInterface serves the whole run, and most tests put window W with view V on
// it through open() and remove them through close(). Fill pattern and alpha belong to the
// interface, not to a view, so a test that changes them has to set them back before it ends.
class ViewTest : public QObject {
    Q_OBJECT

private:
    // Made in initTestCase and deleted in cleanupTestCase. The tests read drawPattern and
    // drawAlpha here to see what the calls made through ops have changed.
    KobInterface *app = nullptr;
    const ki_table *ops = kob_gui_table();

    // Gives null both for an unknown identifier and for a widget that is not a KobView; the
    // removal test relies on the first.
    KobView *view(const char *id) { return qobject_cast<KobView *>(app->registry.GetView(id)); }

    // grab() renders the widget with its children at once, so no paint event has to be awaited.
    // The view must exist, since the result of view() is used unchecked.
    QImage picture(const char *id) { return view(id)->grab().toImage(); }

    static QColor at(const QImage &img, int x, int y) { return img.pixelColor(x, y); }

    // Corners are inclusive: V runs from 0 to 99 and is 100 pixels wide and high. The pixel
    // positions in the tests count from V's own top left corner.
    void open()
    {
        QCOMPARE(ops->openwin(10, 10, 209, 159, "W", "Views"), nullptr);
        QCOMPARE(ops->view(0, 0, 99, 99, "V", "W"), nullptr);
    }

    void close()
    {
        double closed = 0;
        QCOMPARE(ops->closewin("W", &closed), nullptr);
        // The defaults are shared by every test.
        QCOMPARE(ops->drawset2(0, "HighSolidFill"), nullptr);
        // 255 is fully opaque. Without this, the translucent setting of the alpha test would
        // change the colours expected by the tests after it.
        QCOMPARE(ops->drawset3("alpha", 255), nullptr);
    }

    std::string messages()
    {
        return take_messages(ops);
    }

    // The panel colour is what a new view shows where nothing was drawn, and black is its first
    // drawing colour, so these values are expectations and not free choices.
    const QColor panel{216, 216, 216}, black{0, 0, 0}, red{255, 0, 0}, blue{0, 0, 255};

private slots:
    // Qt Test runs this once before the first test. Reading the messages here drops whatever the
    // start has queued, so that the drop test can expect an empty queue.
    void initTestCase()
    {
        app = new KobInterface("application/x-vnd.kob-viewtest");
        messages();
    }

    void cleanupTestCase() { delete app; }

    // Colour changes and shapes go into one list in the order of the calls. The first rectangle
    // must therefore stay black although the picture is taken after the change to red.
    void new_views_draw_black_on_the_panel_and_colours_follow_the_order()
    {
        open();
        QCOMPARE(ops->drawrect(10, 10, 19, 19, "V"), nullptr);
        QCOMPARE(ops->winset2("HighColor", 255, 0, 0, "V"), nullptr);
        QCOMPARE(ops->drawrect(30, 10, 39, 19, "V"), nullptr);
        QImage img = picture("V");
        QCOMPARE(at(img, 0, 0), panel);
        QCOMPARE(at(img, 10, 10), black);
        QCOMPARE(at(img, 19, 19), black); // the rectangle is inclusive
        QCOMPARE(at(img, 20, 20), panel);
        QCOMPARE(at(img, 35, 15), red);
        // Lines cover both end points; a dot is one pixel.
        QCOMPARE(ops->drawline(50, 50, 60, 50, "V"), nullptr);
        QCOMPARE(ops->drawline(70, 70, 70, 70, "V"), nullptr);
        img = picture("V");
        QCOMPARE(at(img, 50, 50), red);
        QCOMPARE(at(img, 60, 50), red);
        // A line from x 50 to x 60 covers 11 pixels, so 61 is the first one that must be
        // untouched.
        QCOMPARE(at(img, 61, 50), panel);
        QCOMPARE(at(img, 70, 70), red);
        QCOMPARE(at(img, 71, 70), panel);
        QCOMPARE(at(img, 70, 71), panel);
        close();
    }

    // The setting 1 draws outlines and 0 fills. It counts at the time of the drawing call: the
    // first two shapes stay outlines although filling is switched on again before the picture is
    // taken.
    void outline_and_fill()
    {
        open();
        QCOMPARE(ops->drawset2(1, "HighSolidFill"), nullptr);
        QCOMPARE(ops->drawrect(10, 10, 30, 30, "V"), nullptr);
        QCOMPARE(ops->drawellipse(60, 60, 10, 10, "V"), nullptr);
        QCOMPARE(ops->drawset2(0, "HighSolidFill"), nullptr);
        QCOMPARE(ops->drawellipse(60, 20, 10, 5, "V"), nullptr);
        QImage img = picture("V");
        QCOMPARE(at(img, 10, 20), black);
        QCOMPARE(at(img, 30, 20), black);
        QCOMPARE(at(img, 20, 30), black);
        QCOMPARE(at(img, 20, 20), panel);
        QCOMPARE(at(img, 60, 60), panel); // outlined circle: empty inside
        // Centre 60,60 with radius 10 puts the top of the circle at y = 60 - 10 = 50.
        QCOMPARE(at(img, 60, 50), black);
        QCOMPARE(at(img, 60, 20), black); // filled ellipse
        // The filled ellipse has its centre at y 20 and a vertical radius of 5, so it ends near y
        // 25 and row 27 is clear of it.
        QCOMPARE(at(img, 60, 27), panel);
        // Whether to fill is already part of the recorded entry's type, which is why later changes
        // of the setting cannot alter it.
        QCOMPARE(view("V")->drawList.back().type, int(DRAW_FILL_ELLIPSE));
        close();
    }

    void custom_and_checkered_patterns()
    {
        open();
        // The digits are read in groups of three, one group for each of the eight rows of the
        // pattern: 255 sets a whole row and 000 leaves it empty.
        QCOMPARE(ops->drawset2(0, "255000255000255000255000"), nullptr);
        Pattern alternate = {255, 0, 255, 0, 255, 0, 255, 0};
        QVERIFY(app->drawPattern == alternate);
        QCOMPARE(ops->drawrect(0, 0, 15, 15, "V"), nullptr);
        QImage img = picture("V");
        QCOMPARE(at(img, 3, 0), black);
        QCOMPARE(at(img, 3, 1), panel);
        // The pattern repeats after eight rows, so row 8 looks like row 0 again.
        QCOMPARE(at(img, 3, 8), black);
        // Here the first group is 256, which wraps to 0, and the remaining "12" is too short for a
        // group and also leaves 0. The expected pattern is therefore empty in all eight rows.
        QCOMPARE(ops->drawset2(0, "25612"), nullptr);
        Pattern first = {0, 0, 0, 0, 0, 0, 0, 0};
        first[0] = 0; // 256 modulo 256
        QVERIFY(app->drawPattern == first);
        QCOMPARE(ops->drawset2(0, "129"), nullptr);
        QCOMPARE(int(app->drawPattern[0]), 129);
        QCOMPARE(ops->drawset2(0, "CheckeredFill"), nullptr);
        QCOMPARE(ops->drawrect(20, 0, 35, 15, "V"), nullptr);
        img = picture("V");
        // The checkered fill sets a pixel when x + y is even: 24 + 0 is set, while 25 + 0 and 24 +
        // 1 are not.
        QCOMPARE(at(img, 24, 0), black);
        QCOMPARE(at(img, 25, 0), panel);
        QCOMPARE(at(img, 24, 1), panel);
        // This fill paints with the low colour, so the rectangle must come out blue although the
        // high colour is still black.
        QCOMPARE(ops->drawset2(0, "LowSolidFill"), nullptr);
        QCOMPARE(ops->winset2("LowColor", 0, 0, 255, "V"), nullptr);
        QCOMPARE(ops->drawrect(40, 0, 45, 5, "V"), nullptr);
        QCOMPARE(at(picture("V"), 42, 2), blue);
        close();
    }

    // Values outside 0 to 255 are clamped to the nearer end, option names ignore case, and an
    // unknown option changes nothing and still reports success.
    void alpha_is_clamped_and_blends()
    {
        open();
        QCOMPARE(ops->drawset3("alpha", 300), nullptr);
        QCOMPARE(app->drawAlpha, 255);
        QCOMPARE(ops->drawset3("ALPHA", -5), nullptr);
        QCOMPARE(app->drawAlpha, 0);
        QCOMPARE(ops->drawset3("beta", 7), nullptr); // ignored
        QCOMPARE(app->drawAlpha, 0);
        QCOMPARE(ops->drawset3("alpha", 128), nullptr);
        QCOMPARE(ops->winset2("HighColor", 0, 0, 0, "V"), nullptr);
        // The entry made by setting the colour already carries the alpha in force at that moment,
        // so the alpha has to be set before it.
        QCOMPARE(view("V")->drawList.back().alpha, 128);
        QCOMPARE(ops->drawrect(0, 0, 9, 9, "V"), nullptr);
        QColor c = at(picture("V"), 5, 5);
        // Black at alpha 128 over the panel's 216 gives about 216 * 127 / 255 = 107. The range
        // leaves room for rounding in the blending.
        QVERIFY2(c.red() > 90 && c.red() < 125, qPrintable(c.name()));
        close();
    }

    // A colour is given by name, optionally followed by a tint. A space or a comma between the two
    // works, and both forms are used here.
    void named_colours_and_tints()
    {
        open();
        QCOMPARE(ops->drawset4("BGColor", "Panel-Background-Color Darken-2-Tint", "V"),
                 nullptr);
        QCOMPARE(view("V")->viewColor(), QColor(152, 152, 152));
        // Nothing has been drawn, so this pixel shows the background itself: the panel's 216
        // darkened to 152.
        QCOMPARE(at(picture("V"), 50, 50), QColor(152, 152, 152));
        QCOMPARE(ops->drawset4("HighColor", "zorp-favorite-color", "V"), nullptr);
        QCOMPARE(view("V")->state().high, QColor(220, 220, 250));
        QCOMPARE(ops->drawset4("HighColor", "Panel-Text-Color, Lighten-Max-Tint", "V"),
                 nullptr);
        QCOMPARE(view("V")->state().high, QColor(255, 255, 255));
        // The option name and the colour name fail with different texts. Here the option is valid
        // and the colour is not; in the next check it is the other way round.
        QCOMPARE(QString(ops->drawset4("HighColor", "Purple", "V")), QString("Invalid color"));
        QCOMPARE(QString(ops->drawset4("Color", "Panel-Text-Color", "V")),
                 QString("Unknown option"));
        close();
    }

    // Clearing a view throws away its shapes but keeps colour and font. The font is checked
    // through the width of a text, measured before and after the clearing.
    void flush_keeps_the_settings()
    {
        open();
        QCOMPARE(ops->winset2("HighColor", 0, 0, 255, "V"), nullptr);
        QCOMPARE(ops->drawset1("system-bold", "V"), nullptr);
        QCOMPARE(ops->drawrect(0, 0, 9, 9, "V"), nullptr);
        double bold = 0, plain = 0;
        QCOMPARE(ops->drawget1("Text-Width", "Wide words", "V", &bold), nullptr);
        QCOMPARE(ops->drawclear("V"), nullptr);
        // The three entries left do not include the rectangle, as the panel pixel below shows. The
        // same number is expected again after the loop.
        QCOMPARE(view("V")->drawList.size(), size_t(3));
        QImage img = picture("V");
        QCOMPARE(at(img, 5, 5), panel);
        QCOMPARE(ops->drawrect(20, 0, 29, 9, "V"), nullptr);
        // No colour was set since the clearing, so blue shows that the earlier HighColor outlived
        // it.
        QCOMPARE(at(picture("V"), 25, 5), blue);
        double after = 0;
        QCOMPARE(ops->drawget1("Text-Width", "Wide words", "V", &after), nullptr);
        QCOMPARE(after, bold);
        QCOMPARE(ops->drawset1("system-plain", "V"), nullptr);
        QCOMPARE(ops->drawget1("Text-Width", "Wide words", "V", &plain), nullptr);
        // Bold has to be wider than plain; otherwise the equal widths above would not show that
        // the bold font was kept.
        QVERIFY(plain < bold);
        // Repeated drawing and clearing must not let the list grow, or a program that animates
        // this way would use more and more memory.
        for (int i = 0; i < 50; i++) {
            QCOMPARE(ops->drawline(i, i, i, i, "V"), nullptr);
            QCOMPARE(ops->drawclear("V"), nullptr);
        }
        QCOMPARE(view("V")->drawList.size(), size_t(3));
        // Teardown flushes quietly: an unknown name is no error then.
        QVERIFY(app->DrawClear("nothing", true).empty());
        // Through the table the same unknown name is an error, unlike the direct call above with
        // true as its second argument.
        QCOMPARE(QString(ops->drawclear("nothing")), QString("\"nothing\" is not of type VIEW"));
        close();
    }

    // Draws on the window itself by its identifier, makes it larger and expects the old rectangle
    // to be painted again from the recorded list.
    void the_picture_survives_a_resize()
    {
        open();
        QCOMPARE(ops->drawrect(0, 0, 20, 20, "W"), nullptr);
        QCOMPARE(ops->winset3("W", "ResizeTo", 300, 250), nullptr);
        // Lets pending resize events be handled before the picture is taken.
        QApplication::processEvents();
        QImage img = view("W")->grab().toImage();
        // ResizeTo takes the distance from the first to the last pixel, so 300 gives a widget of
        // 301 pixels.
        QCOMPARE(img.width(), 301);
        QCOMPARE(at(img, 10, 10), black);
        // The window was 200 by 150 pixels before, so this point lies in the new area, which must
        // have the panel colour.
        QCOMPARE(at(img, 290, 240), panel);
        close();
    }

    // The y of drawtext is the baseline, not the top. The letter M has no part below it, so dark
    // pixels may appear above row 50 and none from row 52 on.
    void text_is_drawn_on_its_baseline()
    {
        open();
        QCOMPARE(ops->drawtext(10, 50, "MMMM", "V"), nullptr);
        QImage img = picture("V");
        int dark_above = 0, dark_below = 0;
        for (int x = 10; x < 40; x++) {
            // Each comparison adds 1 for a dark pixel. Row 51 is counted in neither loop, which
            // leaves room for smoothing at the baseline.
            for (int y = 38; y <= 50; y++)
                dark_above += at(img, x, y).red() < 100;
            for (int y = 52; y < 60; y++)
                dark_below += at(img, x, y).red() < 100;
        }
        QVERIFY(dark_above > 20);
        QCOMPARE(dark_below, 0);
        double h = 0;
        QCOMPARE(ops->drawget1("Max-Text-Height", "", "V", &h), nullptr);
        // The height depends on the installed font, hence a range and no exact number.
        QVERIFY(h >= 12 && h <= 16);
        QCOMPARE(ops->drawget1("Text-Width", "", "V", &h), nullptr);
        QCOMPARE(h, 0.0);
        // An unknown query answers 0 without an error, whereas unknown options of other calls
        // return a text.
        QCOMPARE(ops->drawget1("colour", "abc", "V", &h), nullptr);
        QCOMPARE(h, 0.0);
        close();
    }

    // A drop adds one entry for each file, made of the view's identifier and the local path. Drops
    // on a view that is not a drop zone queue nothing.
    void drops_on_a_drop_zone()
    {
        open();
        QCOMPARE(ops->view(0, 100, 99, 149, "Z", "W"), nullptr);
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile("/tmp/one.txt"), QUrl::fromLocalFile("/tmp/two words")});
        // sendEvent delivers before it returns, so the events can live on the stack and refer to
        // the local data. Position 5,5 is inside both V and Z.
        auto drop = [&](const char *id) {
            // As a drag arrives: it enters, and then it is dropped.
            QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton,
                                  Qt::NoModifier);
            QApplication::sendEvent(view(id), &enter);
            QDropEvent e(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(view(id), &e);
        };
        drop("Z");
        QCOMPARE(messages(), std::string()); // not a drop zone yet
        QCOMPARE(ops->dropzone("Z"), nullptr);
        drop("Z");
        drop("Z"); // a second drop replaces the first
        QCOMPARE(messages(), std::string("Z:_Dropped:/tmp/one.txt|Z:_Dropped:/tmp/two words|"));
        QCOMPARE(QString(ops->dropzone("Y")), QString("\"Y\" is not of type VIEW"));
        close();
    }

    // First half: a box with nested views is removed as a whole. Second half: text labels, their
    // place, size and alignment.
    void boxes_labels_and_removal()
    {
        open();
        QCOMPARE(ops->boxview(100, 0, 199, 99, "B", "Frame", 1, "W"), nullptr);
        KobView *inner = view("B");
        QVERIFY(inner);
        // The identifier B names the inner view and not the frame around it, so the frame is
        // reached as its parent.
        auto *box = qobject_cast<KobBox *>(inner->parentWidget());
        QVERIFY(box);
        QCOMPARE(box->objectName(), QString("bbox"));
        // The box is 100 by 100 pixels. The inner view keeps 3 pixels free at the left, right and
        // bottom (99 - 96 = 3) and 12 at the top, where the frame has its label.
        QCOMPARE(inner->geometry(), QRect(QPoint(3, 12), QPoint(96, 96)));
        QCOMPARE(ops->view(5, 5, 20, 20, "N", "B"), nullptr);
        QCOMPARE(ops->createtext(10, 20, "L", "Label", "N"), nullptr);
        double exists = 0;
        QCOMPARE(ops->viewgetnum("L", "exists", &exists), nullptr);
        QCOMPARE(exists, 1.0);
        // Clearing B removes the view itself, the frame around it and everything nested: N in B
        // and the label L in N.
        QCOMPARE(ops->winclear("B"), nullptr);
        QVERIFY(!view("B") && !view("N"));
        QVERIFY(!view("W")->findChild<KobBox *>());
        // Asking whether a name exists is no error for an unknown one; the answer is 0.
        QCOMPARE(ops->viewgetnum("L", "exists", &exists), nullptr);
        QCOMPARE(exists, 0.0);

        QCOMPARE(ops->createtext(10, 20, "T", "Some text", "W"), nullptr);
        auto *label = view("W")->findChild<KobStringView *>("T");
        QVERIFY(label);
        // The label is placed 3 pixels above the given y: 20 becomes 17, while x stays as it is.
        QCOMPARE(label->geometry().topLeft(), QPoint(10, 17));
        QCOMPARE(label->geometry().size(), label->preferred() + QSize(1, 1));
        QCOMPARE(ops->textalign("T", "Align-Right"), nullptr);
        QCOMPARE(label->alignment(), Qt::AlignRight);
        QCOMPARE(QString(ops->textalign("T", "middle")), QString("Unknown option"));
        QCOMPARE(QString(ops->textalign("V", "align-left")), QString("\"V\" is not of type TEXT"));
        close();
    }

    // Uses a plain QPushButton in place of a control of the library. Its object name and the
    // kob_control property are all it gets, and the calls below accept it as the control b.
    void options_act_on_any_named_view()
    {
        open();
        auto *button = new QPushButton("Press", view("V"));
        button->setObjectName("b");
        button->setProperty("kob_control", true);
        // A new child widget counts as hidden until it is shown. isHidden() asks for the button's
        // own state, without regard to its parents.
        button->show();
        QVERIFY(button->isEnabled() && !button->isHidden());
        // One string can hold several options, and the value applies to each of them. Plus sign,
        // comma and letter case make no difference.
        QCOMPARE(ops->option5("b", "enabled+visible", 0), nullptr);
        QVERIFY(!button->isEnabled() && button->isHidden());
        QCOMPARE(ops->option5("b", "Enabled, Visible", 1), nullptr);
        QVERIFY(button->isEnabled() && !button->isHidden());
        QCOMPARE(ops->option1("b", "Label", "New"), nullptr);
        QCOMPARE(button->text(), QString("New"));
        QCOMPARE(QString(ops->option5("V", "enabled", 0)),
                 QString("\"V\" is not of type CONTROL or DROPBOX"));
        QCOMPARE(QString(ops->option1("V", "label", "x")), QString("\"V\" is not of type CONTROL"));
        QCOMPARE(QString(ops->option1("b", "text", "x")), QString("Unknown option"));
        QCOMPARE(ops->option3("b", "MoveTo", 40, 50), nullptr);
        QCOMPARE(ops->option3("b", "ResizeTo", 60, 20), nullptr);
        QCOMPARE(ops->option3("b", "MoveBy", 1, 2), nullptr);
        QCOMPARE(ops->option3("b", "ResizeBy", 10, 10), nullptr);
        // Position 40,50 moved by 1,2 gives 41,52. Size 60,20 grown by 10,10 gives 70,30, which is
        // a distance, so the widget has 71 by 31 pixels.
        QCOMPARE(button->geometry(), QRect(41, 52, 71, 31));
        double v = 0;
        QCOMPARE(ops->viewgetnum("b", "Width", &v), nullptr);
        // The query answers in the same measure as ResizeTo: 70, not the 71 pixels of the widget.
        QCOMPARE(v, 70.0);
        QCOMPARE(ops->viewgetnum("b", "position-y", &v), nullptr);
        QCOMPARE(v, 52.0);
        // The option name is not looked at here, and colour parts wrap at 256, so 266 becomes 10.
        QCOMPARE(ops->option2("V", "anything", 256 + 10, 20, 30), nullptr);
        QCOMPARE(view("V")->viewColor(), QColor(10, 20, 30));
        QCOMPARE(QString(ops->option3("nothing", "MoveTo", 1, 1)),
                 QString("\"nothing\" is not of type VIEW"));
        // For an unknown name this call has a text of its own, different from the one of option3
        // above.
        QCOMPARE(QString(ops->option5("nothing", "focus", 1)), QString("View not found"));
        QCOMPARE(QString(ops->option4("b", "resize")), QString("Unknown option"));
        QCOMPARE(QString(ops->viewgetnum("b", "colour", &v)), QString("Invalid option"));
        close();
    }

    // Uses neither open() nor close(), so it sets fill and alpha back itself in the middle of the
    // drawing calls.
    void sample_picture()
    {
        // A bit of everything, for a look with the eyes (KOB_VIEW_SNAPSHOT).
        QCOMPARE(ops->openwin(10, 10, 329, 209, "S", "Sample"), nullptr);
        QCOMPARE(ops->view(10, 10, 169, 189, "D", "S"), nullptr);
        QCOMPARE(ops->winset2("BGColor", 255, 255, 255, "D"), nullptr);
        QCOMPARE(ops->winset2("HighColor", 200, 0, 0, "D"), nullptr);
        QCOMPARE(ops->drawrect(10, 10, 60, 50, "D"), nullptr);
        QCOMPARE(ops->drawset2(1, "HighSolidFill"), nullptr);
        QCOMPARE(ops->winset2("HighColor", 0, 0, 200, "D"), nullptr);
        QCOMPARE(ops->drawellipse(110, 30, 40, 20, "D"), nullptr);
        QCOMPARE(ops->drawcurve(10, 150, 50, 60, 110, 190, 150, 100, "D"), nullptr);
        QCOMPARE(ops->drawset2(0, "CheckeredFill"), nullptr);
        QCOMPARE(ops->winset2("HighColor", 0, 120, 0, "D"), nullptr);
        QCOMPARE(ops->drawrect(10, 60, 60, 100, "D"), nullptr);
        QCOMPARE(ops->drawset2(0, "HighSolidFill"), nullptr);
        QCOMPARE(ops->drawset3("alpha", 120), nullptr);
        QCOMPARE(ops->winset2("HighColor", 255, 160, 0, "D"), nullptr);
        QCOMPARE(ops->drawellipse(90, 80, 30, 30, "D"), nullptr);
        QCOMPARE(ops->drawset3("alpha", 255), nullptr);
        QCOMPARE(ops->winset2("HighColor", 0, 0, 0, "D"), nullptr);
        QCOMPARE(ops->drawline(0, 0, 159, 179, "D"), nullptr);
        QCOMPARE(ops->drawtext(10, 130, "Kob draws", "D"), nullptr);
        QCOMPARE(ops->drawset1("DejaVu Serif, Bold, 18", "D"), nullptr);
        QCOMPARE(ops->drawtext(10, 172, "Serif 18", "D"), nullptr);
        QCOMPARE(ops->boxview(180, 10, 309, 120, "B", "A box", 2, "S"), nullptr);
        QCOMPARE(ops->drawtext(5, 20, "inside", "B"), nullptr);
        QCOMPARE(ops->createtext(180, 140, "T", "A text label", "S"), nullptr);
        QCOMPARE(ops->text2(180, 160, 309, 180, "T2", "right aligned", "S"), nullptr);
        QCOMPARE(ops->textalign("T2", "align-right"), nullptr);
        QImage img = view("S")->grab().toImage();
        // D starts at 10,10 in the window, so this is D's pixel 20,20: inside the red rectangle
        // and just off the diagonal line, which passes x 20 near y 22.
        QCOMPARE(at(img, 30, 30), QColor(200, 0, 0));
        QCOMPARE(at(img, 5, 5), panel);
        QCOMPARE(at(img, 15, 15), QColor(255, 255, 255));
        // Without the variable nothing is written. QImage takes the format from the suffix of the
        // path.
        if (const char *path = std::getenv("KOB_VIEW_SNAPSHOT"))
            img.save(path);
        double closed = 0;
        QCOMPARE(ops->closewin("S", &closed), nullptr);
        // Closing the window must also take its views, box and labels out of the registry, and no
        // earlier test may have left anything there.
        QCOMPARE(app->registry.CountItems(), 0);
    }
};

// Creates the QApplication before the test object and runs the slots. The include after it is
// needed because a class with Q_OBJECT is defined in this source file.
QTEST_MAIN(ViewTest)
#include "view_test.moc"
