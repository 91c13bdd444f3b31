// The scripted user actions, where a program cannot see their effect yet:
// the pointer enters and leaves widgets as a real one does, its buttons reach
// the mouse record, and two clicks make a double click only within one
// action. (What programs see is tested by the programs under
// tests/programs/gui with their .actions files.)
#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>
#include <fstream>

#include "gui/actions/user_actions.h"
#include "gui/ki.h"
#include "tests/gui/gui_test_support.h"
#include "gui/kob_gui.h"
#include "gui/widgets/button.h"

using namespace kob::gui;

// Counts the double clicks a widget receives.
class DoubleClicks : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::MouseButtonDblClick)
            count++;
        return false;
    }
};

class ActionsTest : public QObject {
    Q_OBJECT

private:
    KobInterface *app = nullptr;
    const ki_table *ops = kob_gui_table();
    QTemporaryDir dir;
    int files = 0;

    void play(const char *actions)
    {
        const std::string path = dir.filePath(QString::number(++files)).toStdString();
        std::ofstream(path) << actions;
        kob::gui::actions::start_actions_file(path, app);
        QTRY_VERIFY_WITH_TIMEOUT(kob::gui::actions::user_actions_finished(), 6000);
    }

    KobButton *button() { return qobject_cast<KobButton *>(app->FindWidget("B")); }

    std::string messages()
    {
        return take_messages(ops);
    }

private slots:
    void initTestCase()
    {
        app = new KobInterface("application/x-vnd.kob-actionstest");
        QCOMPARE(ops->openwin(10, 10, 309, 209, "W", "Actions"), nullptr);
        QCOMPARE(ops->createbutton(10, 10, 89, 34, "B", "Press", "W"), nullptr);
        QTRY_VERIFY(app->FindWidget("B")->window()->isActiveWindow());
        messages();
    }

    void cleanupTestCase() { delete app; }

    void the_pointer_enters_moves_and_leaves()
    {
        const MouseRecord &m = button()->mouse;
        QCOMPARE(m.mouseTransit, -1);
        play("move B 5 6\n");
        QCOMPARE(m.mouseTransit, 1); // entered from outside the window
        QCOMPARE(m.mouseOutside, 0);
        QCOMPARE(m.mouseX, 5);
        QCOMPARE(m.mouseY, 6);
        play("move B 7 8\n");
        QCOMPARE(m.mouseTransit, 0);
        play("move W 200 150\n");
        QCOMPARE(m.mouseTransit, 3); // left for the view around it
        QCOMPARE(m.mouseOutside, 1);
        play("move B 1 1\n");
        QCOMPARE(m.mouseTransit, 1);
        QCOMPARE(messages(), std::string());
    }

    void buttons_reach_the_record_and_a_click_reports()
    {
        const MouseRecord &m = button()->mouse;
        play("press B 9 9 right\n");
        QCOMPARE(m.mouseTransit, 4);
        QCOMPARE(m.rightButton, 1);
        QCOMPARE(m.leftButton, 0);
        play("release B 9 9 right\n");
        QCOMPARE(m.mouseTransit, 5);
        QCOMPARE(m.rightButton, 0);
        QCOMPARE(messages(), std::string());
        play("press B 20 10\nmove B 30 12\n");
        QCOMPARE(m.leftButton, 1);
        QCOMPARE(m.mouseX, 30);
        play("release B 30 12\n");
        QCOMPARE(m.leftButton, 0);
        QCOMPARE(messages(), std::string("B|"));
    }

    void double_clicks_only_within_one_action()
    {
        DoubleClicks seen;
        button()->installEventFilter(&seen);
        play("click B\nclick B\n");
        QCOMPARE(seen.count, 0);
        play("dclick B 4 4\n");
        QCOMPARE(seen.count, 1);
        button()->removeEventFilter(&seen);
        messages();
    }
};

QTEST_MAIN(ActionsTest)
#include "actions_test.moc"
