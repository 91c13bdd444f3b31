// Drives real windows of the GUI library: activation, the order of the
// queue's entries and its cut at 32767 characters. (The user's close box and
// activation are tested by the program tests with their actions.)
#include <QApplication>
#include <QtTest>

#include "gui/ki.h"
#include "tests/gui/gui_test_support.h"
#include "gui/kob_gui.h"

using kob::gui::KobInterface;
using kob::gui::KobWindow;

// Opens real windows, changes them through the function table or by sending events, and compares
// the text of the message queue with the expected entries. Reading the queue empties it, so each
// comparison covers just what happened since the last read, and some tests read once merely to
// start clean. One KobInterface is shared by all tests, and each test closes the windows it
// opened, because the later ones count the registry's entries or look up identifiers again.
class WindowTest : public QObject {
    Q_OBJECT

private:
    KobInterface *app = nullptr;
    const ki_table *ops = kob_gui_table();

    // Goes from the registered view to its top-level window and gives null for an unknown
    // identifier. With duplicates it yields the one opened first that is still open.
    KobWindow *window(const char *id)
    {
        auto *view = app->registry.GetView(id);
        return view ? qobject_cast<KobWindow *>(view->window()) : nullptr;
    }

    // The corners are 200 apart in x and 100 in y. The test with duplicate identifiers depends on
    // that width.
    void open(const char *id, const char *title)
    {
        QCOMPARE(ops->openwin(10, 10, 210, 110, id, title), nullptr);
    }

    // The call reports through its second argument whether it closed something; 1 is expected for
    // an existing window.
    void close(const char *id)
    {
        double closed = 0;
        QCOMPARE(ops->closewin(id, &closed), nullptr);
        QCOMPARE(closed, 1.0);
    }

    std::string messages()
    {
        return take_messages(ops);
    }

    // Delivers the event straight to the window, without the window system. Only the reaction to
    // the event is tested this way; isActiveWindow() does not change.
    static void activate(QWidget *w, bool on)
    {
        QEvent e(on ? QEvent::WindowActivate : QEvent::WindowDeactivate);
        QApplication::sendEvent(w, &e);
    }

private slots:
    void initTestCase()
    {
        app = new KobInterface("application/x-vnd.kob-guitest");
        messages();
    }

    void cleanupTestCase() { delete app; }

    void activation_is_reported_by_title()
    {
        open("W", "Editor");
        // A new window becomes the active one and says so.
        KobWindow *w = window("W");
        // Activation arrives through the event loop, so the check is repeated until it holds or
        // times out.
        QTRY_VERIFY(w->isActiveWindow());
        QCOMPARE(messages(), std::string("Editor:_Activated|"));
        activate(w, true);
        QCOMPARE(messages(), std::string("Editor:_Activated|"));
        activate(w, true);
        // Both events happen before the queue is read, and just the later one is reported: a
        // window keeps its last state, not a history.
        activate(w, false);
        QCOMPARE(messages(), std::string("Editor:_Deactivated|"));
        close("W");
    }

    // Entries come out in a fixed order, not in the order of the events. The application's quit
    // request and messages come first, then the windows in the order they were opened, each with
    // its close request, drops and activation.
    void order_of_the_entries()
    {
        open("A", "First");
        open("B", "Second");
        QTRY_VERIFY(window("B")->isActiveWindow());
        QCOMPARE(messages(), std::string("First:_Deactivated|Second:_Activated|"));
        app->AppendAppMessage("_Scripting:hi|");
        app->QuitRequested();
        activate(window("B"), true);
        // Closing through Qt only queues a request. The window stays open until closewin, which
        // the calls at the end still need.
        window("B")->close();
        window("A")->close();
        window("A")->dropMessages = "A:_Dropped:/tmp/x|";
        QCOMPARE(messages(), std::string("_QuitRequested|_Scripting:hi|A:_QuitRequested|"
                                         "A:_Dropped:/tmp/x|B:_QuitRequested|Second:_Activated|"));
        close("A");
        close("B");
    }

    void the_program_s_own_activation_changes_are_reported()
    {
        open("A", "One");
        open("B", "Two");
        QTRY_VERIFY(window("B")->isActiveWindow());
        messages();
        QCOMPARE(ops->winset4("A", "activate"), nullptr);
        QTRY_VERIFY(window("A")->isActiveWindow());
        // A is listed first because it was opened first, whichever of the two events came earlier.
        QCOMPARE(messages(), std::string("One:_Activated|Two:_Deactivated|"));
        // "deactivate" is tested before the "activate" it contains.
        QCOMPARE(ops->winset4("A", "Deactivate"), nullptr);
        // Checked without waiting, unlike activation: the window must already be inactive when the
        // call returns.
        QVERIFY(!window("A")->isActiveWindow());
        QCOMPARE(messages(), std::string("One:_Deactivated|"));
        QCOMPARE(ops->winset4("A", "activate"), nullptr);
        QTRY_VERIFY(window("A")->isActiveWindow());
        QCOMPARE(messages(), std::string("One:_Activated|"));
        // A new title and a closed window report nothing.
        QCOMPARE(ops->winset1("A", "Title", "Louder"), nullptr);
        close("B");
        QCOMPARE(messages(), std::string());
        close("A");
    }

    void the_queue_is_cut_at_32767_characters()
    {
        open("W", "Long");
        // Fills the window's part of the queue directly, well above the limit.
        window("W")->windowMessages = std::string(40000, 'x');
        std::string s = messages();
        QCOMPARE(s.size(), size_t(32767));
        // The cut-off rest, at least 40000 - 32767 = 7233 characters, is dropped and not kept for
        // the next read.
        QCOMPARE(messages(), std::string());
        close("W");
    }

    // Two windows may share an identifier. Calls reach the older one until it is closed, and then
    // the other becomes reachable.
    void duplicate_identifiers_address_the_first()
    {
        open("D", "One");
        open("D", "Two");
        double width = 0;
        QCOMPARE(ops->winset3("D", "ResizeTo", 50, 60), nullptr);
        QCOMPARE(ops->windowgetnum("D", "width", &width), nullptr);
        QCOMPARE(width, 50.0);
        close("D"); // the first
        QCOMPARE(ops->windowgetnum("D", "width", &width), nullptr);
        // 210 - 10 = 200 is the width the second window was opened with, so the resize above did
        // not touch it.
        QCOMPARE(width, 200.0);
        QCOMPARE(window("D")->windowTitle(), QString("Two"));
        close("D");
        QCOMPARE(app->registry.CountItems(), 0);
        double closed = 0;
        QCOMPARE(QString(ops->closewin("D", &closed)),
                 QString("\"D\" is not of type VIEW"));
    }

    // Checks how option words become stored numbers. For the layout, the first number is the
    // horizontal part and the second the vertical one.
    void layout_and_flags()
    {
        open("W", "Layout");
        QCOMPARE(ops->setlayout("Left Right Top Bottom", "W"), nullptr);
        QCOMPARE(window("W")->layoutMode, 0x0204 | 0x1030);
        // Words that are not known are no error and give the same as left and top. In the next
        // layout, "bottom" then changes just the vertical part.
        QCOMPARE(ops->setlayout("nothing", "W"), nullptr);
        QCOMPARE(window("W")->layoutMode, 0x0202 | 0x1010);
        QCOMPARE(ops->setlayout("left bottom", "W"), nullptr);
        QCOMPARE(window("W")->layoutMode, 0x0202 | 0x3030);
        QCOMPARE(ops->setlayout("Standard", "W"), nullptr);
        QCOMPARE(window("W")->layoutMode, -1);
        QCOMPARE(ops->winset1("W", "Flags", "not-closable NOT-ZOOMABLE"), nullptr);
        // The large number stays in place even after Reset; the two options add their bits to it.
        QCOMPARE(window("W")->flags, 524288 | 0x20 | 0x40);
        QVERIFY(!(window("W")->windowFlags() & Qt::WindowCloseButtonHint));
        QCOMPARE(ops->winset1("W", "Flags", "Reset"), nullptr);
        QCOMPARE(window("W")->flags, 524288);
        QCOMPARE(ops->winset1("W", "Look", "Floating"), nullptr);
        QCOMPARE(window("W")->look, 7);
        QCOMPARE(ops->winset1("W", "Feel", "Modal-All"), nullptr);
        QCOMPARE(window("W")->feel, 3);
        QCOMPARE(ops->winset1("W", "Workspace", "All"), nullptr);
        QCOMPARE(window("W")->workspaces, 0xffffffffu);
        QCOMPARE(ops->winset4("W", "minimize"), nullptr);
        QVERIFY(window("W")->isMinimized());
        // The same call again restores the window, so minimize works as a switch.
        QCOMPARE(ops->winset4("W", "minimize"), nullptr);
        QVERIFY(!window("W")->isMinimized());
        QCOMPARE(QString(ops->winset4("W", "spin")), QString("Unknown option"));
        close("W");
    }
};

QTEST_MAIN(WindowTest)
#include "window_test.moc"
