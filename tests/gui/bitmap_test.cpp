// What programs cannot see of bitmaps, views and the pointer (offscreen): a
// failed BITMAP SAVE leaves the old file and no other behind, a view's kept
// picture always equals a full replay of its draw list, DRAW IMAGE looks for
// a relative name beside the program first, keys no user action presses are
// named, MOUSE SET hides and shows the pointer.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include "gui/ki.h"
#include "gui/kob_gui.h"

using namespace kob::gui;

class BitmapTest : public QObject {
    Q_OBJECT

private:
    KobInterface *app = nullptr;
    const ki_table *ops = kob_gui_table();

    KobView *view(const char *id) { return qobject_cast<KobView *>(app->registry.GetView(id)); }

    // The view as painted from its kept picture, and as a replay of the
    // whole list (a picture that must start again after a resize).
    QImage painted(const char *id) { return view(id)->grab().toImage(); }
    QImage replayed(const char *id)
    {
        KobView *v = view(id);
        QSize size = v->size();
        v->resize(size + QSize(1, 1));
        v->resize(size);
        return v->grab().toImage();
    }

private slots:
    void initTestCase() { app = new KobInterface("application/x-vnd.kob-bitmaptest"); }
    void cleanupTestCase() { delete app; }

    void a_failed_save_leaves_the_old_file()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("keep.jpg");
        {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("the old picture");
        }
        // JPEG takes no picture wider than 65500 pixels: no program can make
        // one, so the test puts it into the list itself.
        app->bitmapList.push_back(std::make_unique<KobBitmap>("wide", new_bitmap(65536, 1)));
        double status = -1;
        QCOMPARE(ops->bitmapsave("wide", path.toUtf8().constData(), "jpg", &status), nullptr);
        QCOMPARE(status, 1.0);
        QFile old(path);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("the old picture"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"keep.jpg"});
        QCOMPARE(ops->bitmapremove("wide"), nullptr);
        // A save that succeeds replaces the file, and leaves nothing else.
        QCOMPARE(ops->bitmap(3, 2, "small"), nullptr);
        QCOMPARE(ops->bitmapsave("small", path.toUtf8().constData(), "jpg", &status), nullptr);
        QCOMPARE(status, 0.0);
        QCOMPARE(QImage(path).size(), QSize(3, 2));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"keep.jpg"});
        QCOMPARE(ops->bitmapremove("small"), nullptr);
    }

    void the_kept_picture_equals_a_replay()
    {
        QCOMPARE(ops->openwin(10, 10, 209, 159, "W", "Pictures"), nullptr);
        QCOMPARE(ops->view(0, 0, 149, 99, "V", "W"), nullptr);
        QCOMPARE(ops->bitmap(8, 8, "B"), nullptr);
        QCOMPARE(ops->winset2("HighColor", 0, 0, 255, "B"), nullptr);
        QCOMPARE(ops->drawcircle(4, 4, 3, "B"), nullptr);
        // Drawings in steps, each step painted before the next is added.
        for (int step = 0; step < 4; step++) {
            QCOMPARE(ops->winset2("HighColor", 60 * step, 0, 255 - 60 * step, "V"), nullptr);
            for (int i = 0; i < 50; i++)
                QCOMPARE(ops->drawline(i, step * 20, 149 - i, 99 - step * 20, "V"), nullptr);
            QCOMPARE(ops->drawset2(step % 2, "CheckeredFill"), nullptr);
            QCOMPARE(ops->drawellipse(30 + 20 * step, 50, 15, 10, "V"), nullptr);
            QCOMPARE(ops->drawtext(5, 90, "Kob", "V"), nullptr);
            QCOMPARE(ops->bitmapdraw(100, 10 * step, "B", "alpha", "V"), nullptr);
            QCOMPARE(painted("V"), replayed("V"));
        }
        // A new view colour and a flush start the picture again.
        QCOMPARE(ops->winset2("BGColor", 10, 200, 10, "V"), nullptr);
        QImage coloured = painted("V");
        QCOMPARE(coloured.pixelColor(148, 1), QColor(10, 200, 10));
        QCOMPARE(coloured, replayed("V"));
        QCOMPARE(ops->drawclear("V"), nullptr);
        QImage flushed = painted("V");
        QCOMPARE(flushed.pixelColor(75, 50), QColor(10, 200, 10));
        QCOMPARE(flushed, replayed("V"));
        QCOMPARE(ops->drawset2(0, "HighSolidFill"), nullptr);
        QCOMPARE(ops->bitmapremove("B"), nullptr);
        double closed = 0;
        QCOMPARE(ops->closewin("W", &closed), nullptr);
    }

    void a_relative_image_is_looked_for_beside_the_program_first()
    {
        // The same name beside the test program (red) and in the current
        // directory (blue); a name only in the current directory (green).
        QTemporaryDir here;
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(here.path()));
        const QString name = QString("kob-beside-%1.png").arg(QCoreApplication::applicationPid());
        const QString beside = QCoreApplication::applicationDirPath() + "/" + name;
        const auto restore = qScopeGuard([&] {
            QFile::remove(beside);
            QDir::setCurrent(previous);
        });
        auto write = [](const QString &path, QColor c) {
            QImage img(1, 1, QImage::Format_ARGB32);
            img.fill(c);
            return img.save(path, "PNG");
        };
        QVERIFY(write(beside, Qt::red));
        QVERIFY(write(here.filePath(name), Qt::blue));
        QVERIFY(write(here.filePath("only-here.png"), Qt::green));
        QCOMPARE(ops->bitmap(1, 1, "T"), nullptr);
        auto drawn = [&](const QString &file) {
            double status = -1;
            if (ops->createimage(0, 0, file.toUtf8().constData(), "T", &status) || status != 0)
                return QColor();
            return app->find_bitmap("T")->surface.image.pixelColor(0, 0);
        };
        QCOMPARE(drawn(name), QColor(Qt::red));
        QCOMPARE(drawn("only-here.png"), QColor(Qt::green));
        QVERIFY(QFile::remove(beside));
        QCOMPARE(drawn(name), QColor(Qt::blue));
        QCOMPARE(ops->bitmapremove("T"), nullptr);
    }

    void keys_are_named_by_their_codes()
    {
        QCOMPARE(ops->openwin(10, 10, 109, 109, "KW", "Keys"), nullptr);
        QCOMPARE(ops->view(0, 0, 49, 49, "KV", "KW"), nullptr);
        KobView *v = view("KV");
        v->setFocus();
        // What the view names while each key is held: named keys with the
        // modifiers held; a letter in the case it typed (Caps Lock too), or
        // as Shift makes it when Ctrl makes it type a control character.
        const struct {
            int key;
            Qt::KeyboardModifiers modifiers;
            const char *text;
            std::string named;
        } cases[] = {
            {Qt::Key_Print, Qt::NoModifier, "", "print"},
            {Qt::Key_ScrollLock, Qt::NoModifier, "", "scroll"},
            {Qt::Key_Pause, Qt::ShiftModifier, "", "shift-pause"},
            {Qt::Key_A, Qt::NoModifier, "A", "A"},
            {Qt::Key_A, Qt::ShiftModifier, "a", "a"},
            {Qt::Key_A, Qt::ControlModifier, "\x01", "a"},
            {Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier, "\x01", "A"},
            {Qt::Key_Exclam, Qt::ShiftModifier, "!", "!"},
            {Qt::Key_F13, Qt::NoModifier, "", ""},
        };
        for (const auto &c : cases) {
            QKeyEvent down(QEvent::KeyPress, c.key, c.modifiers, QString::fromLatin1(c.text));
            QApplication::sendEvent(v, &down);
            std::string held;
            QCOMPARE(app->KeyboardMessages("KV", &held), std::string());
            QCOMPARE(held, c.named);
            QKeyEvent up(QEvent::KeyRelease, c.key, c.modifiers, QString::fromLatin1(c.text));
            QApplication::sendEvent(v, &up);
            QCOMPARE(app->KeyboardMessages("KV", &held), std::string());
            QCOMPARE(held, std::string());
        }
        double closed = 0;
        QCOMPARE(ops->closewin("KW", &closed), nullptr);
    }

    void mouse_set_hides_and_shows_the_pointer()
    {
        auto hidden = [] {
            QCursor *c = QGuiApplication::overrideCursor();
            return c && c->shape() == Qt::BlankCursor;
        };
        QVERIFY(!hidden());
        QCOMPARE(ops->mouseset("Hide"), nullptr);
        QVERIFY(hidden());
        QCOMPARE(ops->mouseset("hide"), nullptr);
        QCOMPARE(ops->mouseset("show"), nullptr);
        QVERIFY(!hidden()); // hiding twice needs one show
        QCOMPARE(ops->mouseset("Obscure"), nullptr);
        QVERIFY(hidden());
        // Obscured: the pointer shows again at its next move.
        QWidget w;
        w.show();
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&w, &move);
        QVERIFY(!hidden());
        QCOMPARE(ops->mouseset("Show"), nullptr);
        QVERIFY(!hidden());
        QCOMPARE(QString(ops->mouseset("wiggle")), QString("Unknown option"));
    }
};

QTEST_MAIN(BitmapTest)
#include "bitmap_test.moc"
