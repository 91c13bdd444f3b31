// Where the interpreter thread crosses to the GUI thread. Every operation of
// the table runs as one closure on the GUI thread while the interpreter waits
// for it (a blocking queued invocation); the GUI thread never waits for the
// interpreter. The main thread's event loop is started in app_main.cpp.
#include <QApplication>
#include <QMetaObject>
#include <QThread>
#include <QTimer>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "gui/deferred.h"
#include "gui/ki.h"
#include "gui/kob_gui.h"

namespace kob::gui {

namespace {

// Turns the interpreter's calls into calls on KobInterface on the GUI thread, and the answers into
// numbers, allocated texts and error strings. run and on_gui wait, after emptying the queue of
// deferred calls so that the program's order holds; draw may queue a call and return at once if
// known shows that its names fit. An error of a queued call stays in deferred_error until a
// statement goes through run, which reports it instead of doing its own work. known needs no lock,
// because the GUI thread writes it only while the interpreter is blocked.
int closure_depth = 0;
// Owns the characters whose address report hands out. That address is good until report stores
// another error, so a caller that wants the message for longer has to copy it.
std::string last_error;

// A count and not a flag: on_gui called inside a closure runs at once on the same thread, and the
// end of the inner guard must not make in_closure answer false while the outer closure still runs.
struct closure_guard {
    closure_guard() { closure_depth++; }
    ~closure_guard() { closure_depth--; }
};

KobInterface *iface() { return KobInterface::instance(); }

bool on_gui_thread()
{
    // Without an application object there is no thread to cross to and no receiver for
    // invokeMethod, so the caller counts as the GUI thread and the work runs directly.
    QCoreApplication *app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

// Drawing handed over without waiting (see deferred.h), and the first error
// one of them gave, for the next statement to report.
DeferredCalls deferred;
// Filled by run_deferred and emptied by the closure in run, both on the GUI thread. Operations
// that use on_gui directly, such as getmessages, run the queue but leave an error here for a later
// statement.
result deferred_error;

void run_deferred()
{
    // The queue is run even when an error is already waiting. A newer error is then dropped, so
    // the program hears of the earliest one.
    result e = deferred.run(iface());
    if (deferred_error.empty())
        deferred_error = std::move(e);
}

// What the interpreter knows the names of drawing statements stand for: the
// kind of a target (DrawTargetKind) and the names of bitmaps. Only the
// program's own statements change that, so it holds until the next
// statement that is not such a drawing.
struct known_names {
    // Pairs of a name and its kind, added after a drawing has succeeded. A kind of 0 can be stored
    // too and reads the same as no entry, so drawings into such a target keep waiting.
    std::vector<std::pair<std::string, int>> targets;
    // Names that DRAW BITMAP has used with success as its source.
    std::vector<std::string> bitmaps;
    // List boxes (list_box) and column boxes (their number of columns).
    static constexpr int list_box = -1;
    // The number is either list_box or a count of columns. Since list_box is negative, no column
    // number of 1 or more can pass for a column of a list box.
    std::vector<std::pair<std::string, int>> boxes;

    int target(const char *name) const
    {
        for (const auto &t : targets)
            if (t.first == name)
                return t.second;
        return 0;
    }
    bool bitmap(const char *name) const
    {
        return std::find(bitmaps.begin(), bitmaps.end(), name) != bitmaps.end();
    }
    // What the box called name is known to be; 0 when nothing is known.
    int box(const std::string &name) const
    {
        for (const auto &b : boxes)
            if (b.first == name)
                return b.second;
        return 0;
    }
    void forget()
    {
        // Nothing tells this function which names a statement has touched, so all three lists go.
        // The price is one waiting call, by which the next drawing learns its names again.
        targets.clear();
        bitmaps.clear();
        boxes.clear();
    }
} known;

// Runs f on the GUI thread and waits for it, after the drawing handed over
// before. Called on the GUI thread itself (the C++ tests do), it runs f at
// once.
template <class F> void on_gui(F f, bool forget = true)
{
    // A blocking queued invocation sent to the caller's own thread would wait for itself forever,
    // so f is called directly here.
    if (on_gui_thread()) {
        closure_guard g;
        f();
        return;
    }
    // Has to come before the invocation: f may be a closure from draw that stores names in known,
    // and clearing afterwards would throw them away. At this point the GUI thread is not yet
    // writing known for this statement.
    if (forget)
        known.forget();
    // f and what it refers to live on the stack of the waiting caller. The blocking connection is
    // what makes the captures by reference valid, here and in the operations below, and lets those
    // operations write straight through the interpreter's pointers.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [&f] {
            // The guard comes first so that in_closure is true for the queued drawings as well.
            // The queue goes before f so that f finds everything earlier statements drew.
            closure_guard g;
            run_deferred();
            f();
        },
        Qt::BlockingQueuedConnection);
}

const char *report(const result &r)
{
    // Null tells the interpreter that the statement succeeded.
    if (r.empty())
        return nullptr;
    // The result is a local of run and about to go, so its text moves to storage that outlives the
    // call before a pointer to it is returned.
    last_error = r;
    return last_error.c_str();
}

// Runs one method on the GUI thread and reports its result, or the error a
// drawing handed over earlier gave.
template <class F> const char *run(F f, bool forget = true)
{
    result r;
    on_gui(
        [&] {
            // When an older drawing has failed, f is not called at all: this statement reports
            // that error and has no effect of its own. Numbers that f would have stored are then
            // left untouched, so a caller should use them only when null comes back.
            r = deferred_error.empty() ? f(iface()) : std::move(deferred_error);
            // A moved-from result need not be empty. Without the clearing, the same error could be
            // reported by the next statement too.
            deferred_error.clear();
        },
        forget);
    return report(r);
}

// A drawing statement whose names are known to stand for what it needs
// (can_defer) cannot fail: it is handed over without waiting. Otherwise it
// runs and waits, and what its names stood for then is remembered (learn).
template <class Can, class Learn>
const char *draw(const DeferredCalls::Call &call, Can can_defer, Learn learn)
{
    // Queuing serves to spare the interpreter a wait for another thread. On the GUI thread there
    // is no such wait, so the call runs at once and teaches known nothing.
    if (on_gui_thread())
        return run(call);
    bool wake = false;
    if (can_defer()) {
        // add may decline, and then the call takes the waiting way below. If it accepts, wake
        // tells whether the GUI thread has to be prompted to empty the queue.
        if (deferred.add(call, &wake)) {
            // A single-shot timer needs the event loop of the thread that starts it, so it is
            // started from a closure on the GUI thread and not here on the interpreter's. That
            // invocation is queued without blocking, and the statement returns before it has run.
            if (wake)
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(),
                    [] {
                        // A few milliseconds gather the drawings that follow.
                        QTimer::singleShot(2, [] {
                            // This path does not pass through on_gui, so it needs its own guard. A
                            // waiting statement may have emptied the queue before the timer fires.
                            closure_guard g;
                            run_deferred();
                        });
                    },
                    Qt::QueuedConnection);
            // Success is reported before anything has been drawn. Should the call fail after all,
            // run_deferred keeps its error for a later statement.
            return nullptr;
        }
        // The queue did not take the call, so it runs now, after the older ones. Passing false
        // keeps known, whose names have just been found to fit.
        return run(call, false);
    }
    return run([&](KobInterface *k) {
        // can_defer said no, so an error is possible. The interpreter waits, and the error is
        // reported by the statement that caused it.
        result r = call(k);
        // A failed call teaches nothing, since its names may be missing or of the wrong kind.
        // learn runs here on the GUI thread while the interpreter is blocked, so it may both ask k
        // and write known.
        if (r.empty())
            learn(k);
        return r;
    });
}

// Gives a copy with its own storage. A queued call needs one, because it runs after the statement
// has returned, when the interpreter's pointer may be gone. Null becomes an empty text, as a
// std::string cannot be built from null.
std::string text_of(const char *s) { return s ? s : ""; }

// A shape or setting drawn into one target; fits tells whether the
// statement's other words suit a target of that kind.
template <class Fits = bool (*)(int)>
const char *draw_into(const char *target, const DeferredCalls::Call &call,
                      Fits fits = [](int) { return true; })
{
    // The two lambdas below borrow name, which works because draw calls them before it returns.
    // call is different: it can outlive this function and has to own its texts.
    const std::string name = text_of(target);
    return draw(
        call,
        [&] {
            // A first line into a target waits. A second one directly after it finds the kind the
            // first stored and is queued, unless that kind is 0 or fits refuses it.
            int kind = known.target(name.c_str());
            return kind != 0 && fits(kind);
        },
        [&](KobInterface *k) { known.targets.emplace_back(name, k->DrawTargetKind(name.c_str())); });
}

// The drawing defaults: they never fail.
const char *draw_default(const DeferredCalls::Call &call)
{
    // No name has to be known, so even the first of these statements can be queued, and one that
    // has to wait leaves nothing to learn.
    return draw(call, [] { return true; }, [](KobInterface *) {});
}

// MOUSE MESSAGE$, MOUSEMOVE$ and KEYBOARD MESSAGE$ wait like MESSAGE$, so
// that a program polling them does not spin.
void pause_for_poll()
{
    // 20 milliseconds. nanosleep writes the time not slept back into pause, so a sleep interrupted
    // after 5 ms goes on for about 15. It runs on the calling thread before the crossing, which
    // leaves the GUI thread free for events.
    struct timespec pause = {0, 20 * 1000 * 1000};
    while (nanosleep(&pause, &pause) != 0 && errno == EINTR) {
    }
}

// A text for the interpreter, which frees it with free().
char *handed_over(const std::string &s) { return strdup(s.c_str()); }

// ---- Outside the list --------------------------------------------------------

const char *desktop_param(int width_wanted, int *value)
{
    // Any number but 0 arrives as true. The query has no error of its own, so it uses on_gui, and
    // an error waiting in deferred_error is left for a later statement.
    on_gui([&] { *value = iface()->DesktopParam(width_wanted != 0); });
    return nullptr;
}

const char *menu_height(int *value)
{
    // The method returns the number itself and not a result, so there is nothing for report to
    // turn into an error string.
    on_gui([&] { *value = iface()->MenuHeight(); });
    return nullptr;
}

const char *tab_height(int *value)
{
    on_gui([&] { *value = iface()->TabHeight(); });
    return nullptr;
}

const char *dialog_answer(int *answered, double *number, char **text)
{
    // Asks once and returns without waiting for the user; *answered says whether there was an
    // answer. The text is allocated on each call, answered or not, so the caller has to free it
    // each time. number goes on as it is, and what it holds before an answer is up to
    // DialogAnswer.
    bool done = false;
    std::string s;
    on_gui([&] { iface()->DialogAnswer(&done, number, &s); });
    *answered = done ? 1 : 0;
    *text = handed_over(s);
    return nullptr;
}

int count_windows()
{
    // Gives the count itself and not an error string. Like the other queries through on_gui it
    // clears known, so a named drawing that follows it has to wait once.
    int n = 0;
    on_gui([&] { n = static_cast<int>(iface()->windows.size()); });
    return n;
}

// ---- The operations of gui/ki_ops.def, in its order ----------------------------
// Each has the name, the arguments (in source order) and the result of its
// row; it calls the row's method.

// Windows.

const char *openwin(double x1, double y1, double x2, double y2, const char *id,
                    const char *title)
{
    return run([&](KobInterface *k) {
        // Windows, views and controls placed by two corners pass them through inclusive_rect.
        // bitmapget, bitmapdraw2, screenshot, canvas and createimage2 hand their four numbers over
        // unconverted, so the two ways must not be mixed up when a row is added.
        return k->OpenWindow(inclusive_rect(x1, y1, x2, y2), id, title);
    });
}

const char *closewin(const char *id, double *closed)
{
    return run([&](KobInterface *k) {
        // CloseWindow counts in an int while the interpreter takes a double, so the count passes
        // through n. It is stored even when CloseWindow gives an error, and not stored when run
        // reports an older drawing's error instead.
        int n = 0;
        result r = k->CloseWindow(id, &n);
        *closed = n;
        return r;
    });
}

const char *setlayout(const char *layout, const char *id)
{
    return run([&](KobInterface *k) { return k->SetLayout(layout, id); });
}

// The WINDOW SET methods take the window last.
const char *winset4(const char *id, const char *command)
{
    // The order turns round here: the row starts with the window, the method ends with it. Both
    // are const char *, so a swap would compile without a word.
    return run([&](KobInterface *k) { return k->WindowSet(command, id); });
}

const char *winset1(const char *id, const char *option, const char *value)
{
    return run([&](KobInterface *k) { return k->WindowSet(option, value, id); });
}

const char *winset3(const char *id, const char *option, double x, double y)
{
    return run([&](KobInterface *k) { return k->WindowSet(option, x, y, id); });
}

const char *winclear(const char *id)
{
    return run([&](KobInterface *k) { return k->WindowClear(id); });
}

const char *windowgetnum(const char *id, const char *key, double *value)
{
    // WindowGet writes a double itself, so the interpreter's pointer can go straight in. Getters
    // that answer with an int need run_int instead.
    return run([&](KobInterface *k) { return k->WindowGet(id, key, value); });
}

// The message queue.

const char *getmessages(char **text)
{
    std::string s;
    // GetMessageString returns the text and not a result, so there is no failure to pass on. s
    // lives outside the closure and is copied for the interpreter once the wait is over.
    on_gui([&] { s = iface()->GetMessageString(); });
    *text = handed_over(s);
    return nullptr;
}

// Views and drawing.

const char *view(double x1, double y1, double x2, double y2, const char *id, const char *parent)
{
    // Creating a view can give a name a new meaning. Going through run clears known, so the next
    // drawing with that name asks again what it stands for.
    return run(
        [&](KobInterface *k) { return k->View(inclusive_rect(x1, y1, x2, y2), id, parent); });
}

const char *boxview(double x1, double y1, double x2, double y2, const char *id,
                    const char *label, int style, const char *parent)
{
    return run([&](KobInterface *k) {
        return k->BoxView(inclusive_rect(x1, y1, x2, y2), id, label, style, parent);
    });
}

const char *dropzone(const char *v)
{
    return run([&](KobInterface *k) { return k->DropZone(v); });
}

const char *viewgetnum(const char *id, const char *key, double *value)
{
    return run([&](KobInterface *k) { return k->ViewGet(id, key, value); });
}

const char *createtext(double x, double y, const char *id, const char *text, const char *v)
{
    // The pointers are used as they come, without text_of, because the call is over before the
    // interpreter goes on. drawtext may be queued and has to copy.
    return run([&](KobInterface *k) { return k->CreateText(x, y, id, text, v); });
}

const char *text2(double x1, double y1, double x2, double y2, const char *id, const char *text,
                  const char *v)
{
    return run([&](KobInterface *k) {
        return k->Text2(inclusive_rect(x1, y1, x2, y2), id, text, v);
    });
}

const char *textalign(const char *id, const char *align)
{
    return run([&](KobInterface *k) { return k->TextAlign(id, align); });
}

const char *option1(const char *id, const char *option, const char *text)
{
    // The five option operations reach overloads of SetOption, told apart by the number and types
    // of their arguments. Changing an int to a double here can therefore select another overload
    // silently.
    return run([&](KobInterface *k) { return k->SetOption(id, option, text); });
}

const char *option2(const char *id, const char *option, int r, int g, int b)
{
    return run([&](KobInterface *k) { return k->SetOption(id, option, r, g, b); });
}

const char *option4(const char *id, const char *option)
{
    return run([&](KobInterface *k) { return k->SetOption(id, option); });
}

const char *option5(const char *id, const char *option, int n)
{
    return run([&](KobInterface *k) { return k->SetOption(id, option, n); });
}

const char *option3(const char *id, const char *option, double x, double y)
{
    return run([&](KobInterface *k) { return k->SetOption(id, option, x, y); });
}

const char *drawtext(double x, double y, const char *text, const char *target)
{
    // The c_str pointers are taken when the closure runs, from the copies it owns, and not when it
    // is made. The same closure serves both ways: draw queues it or runs it at once.
    return draw_into(target, [x, y, t = text_of(text), n = text_of(target)](KobInterface *k) {
        return k->DrawText(x, y, t.c_str(), n.c_str());
    });
}

const char *drawdot(double x, double y, const char *target)
{
    return draw_into(target, [x, y, n = text_of(target)](KobInterface *k) {
        return k->DrawDot(x, y, n.c_str());
    });
}

const char *drawline(double x1, double y1, double x2, double y2, const char *target)
{
    return draw_into(target, [x1, y1, x2, y2, n = text_of(target)](KobInterface *k) {
        return k->DrawLine(x1, y1, x2, y2, n.c_str());
    });
}

const char *drawrect(double x1, double y1, double x2, double y2, const char *target)
{
    return draw_into(target, [x1, y1, x2, y2, n = text_of(target)](KobInterface *k) {
        return k->DrawRect(x1, y1, x2, y2, n.c_str());
    });
}

const char *drawcircle(double x, double y, double r, const char *target)
{
    return draw_into(target, [x, y, r, n = text_of(target)](KobInterface *k) {
        return k->DrawCircle(x, y, r, n.c_str());
    });
}

const char *drawellipse(double x, double y, double rx, double ry, const char *target)
{
    return draw_into(target, [x, y, rx, ry, n = text_of(target)](KobInterface *k) {
        return k->DrawEllipse(x, y, rx, ry, n.c_str());
    });
}

const char *drawcurve(double x1, double y1, double x2, double y2, double x3, double y3,
                      double x4, double y4, const char *target)
{
    // Captured as one value, the array gives the closure its own copy of the four points. x1 and
    // y1 are at 0 and 1, x4 and y4 at 6 and 7.
    const std::array<double, 8> xy = {x1, y1, x2, y2, x3, y3, x4, y4};
    return draw_into(target, [xy, n = text_of(target)](KobInterface *k) {
        return k->DrawCurve(xy.data(), n.c_str());
    });
}

const char *drawclear(const char *v)
{
    // Waits, unlike the shapes, so those still in the queue are drawn before the clearing and not
    // on top of the cleared view.
    return run([&](KobInterface *k) { return k->DrawClear(v, false); });
}

const char *drawset1(const char *font, const char *target)
{
    // The target alone decides whether this can be queued; the font's text plays no part in the
    // test.
    return draw_into(target, [f = text_of(font), n = text_of(target)](KobInterface *k) {
        return k->DrawSet1(f.c_str(), n.c_str());
    });
}

const char *drawset2(bool outline, const char *pattern)
{
    // There is no target to look up, so this goes to draw_default and can be queued whatever known
    // holds.
    return draw_default([outline, p = text_of(pattern)](KobInterface *k) {
        return k->DrawSet2(outline, p.c_str());
    });
}

const char *drawset3(const char *option, int n)
{
    return draw_default(
        [o = text_of(option), n](KobInterface *k) { return k->DrawSet3(o.c_str(), n); });
}

const char *winset2(const char *option, int r, int g, int b, const char *target)
{
    // Used in two ways: the call takes a copy, since it may run later, while the test of the kind
    // borrows it, since draw makes that test before returning.
    const std::string o = text_of(option);
    // A known target is not enough here, because which colour options exist depends on its kind.
    // colour_option has to give 0 or more for that kind; otherwise the statement waits and can
    // report its own error.
    return draw_into(
        target,
        [o, r, g, b, n = text_of(target)](KobInterface *k) {
            return k->WindowSet(o.c_str(), r, g, b, n.c_str());
        },
        [&](int kind) { return colour_option(o.c_str(), kind == 1) >= 0; });
}

const char *drawset4(const char *option, const char *colour, const char *target)
{
    // Not queued, so an option or colour that DrawSet refuses is reported by this very statement.
    return run([&](KobInterface *k) { return k->DrawSet(option, colour, target); });
}

const char *drawget1(const char *option, const char *text, const char *target, double *value)
{
    // Drawing settings still in the queue are applied before DrawGet runs, so the answer takes
    // them into account.
    return run([&](KobInterface *k) { return k->DrawGet(option, text, target, value); });
}

const char *drawget2(const char *option, const char *target, double *value)
{
    return run([&](KobInterface *k) { return k->DrawGet(option, "", target, value); });
}

const char *drawget3(const char *option, char **text)
{
    std::string s;
    // This overload returns the text itself and not a result, so there is no error to report, as
    // in getmessages.
    on_gui([&] { s = iface()->DrawGet(option); });
    *text = handed_over(s);
    return nullptr;
}

// Bitmaps, canvas and screenshots.

const char *bitmap(double w, double h, const char *id)
{
    return run([&](KobInterface *k) { return k->Bitmap(w, h, id); });
}

const char *bitmapget(double x1, double y1, double x2, double y2, const char *id,
                      const char *source)
{
    // Whatever was queued for the source is drawn before BitmapGet runs, so the copied area
    // contains it. The same holds for screenshot and bitmapsave.
    return run([&](KobInterface *k) { return k->BitmapGet(x1, y1, x2, y2, id, source); });
}

const char *bitmapget2(double size, const char *id, const char *file)
{
    // A size and two texts select another BitmapGet overload than the corners above.
    return run([&](KobInterface *k) { return k->BitmapGet(size, id, file); });
}

const char *bitmapgeticon(const char *id, const char *option, const char *name)
{
    return run([&](KobInterface *k) { return k->BitmapGetIcon(id, option, name); });
}

// DRAW BITMAP needs a known mode, a known bitmap and a known target.
template <class Call>
const char *draw_bitmap(const char *bitmap, const char *mode, const char *target, Call call)
{
    // Both names are borrowed by the test and by the learning below, which draw runs before it
    // returns. call holds copies of its own, made by bitmapdraw and bitmapdraw2.
    const std::string source = text_of(bitmap), name = text_of(target);
    return draw(
        call,
        [&] {
            // Each condition rules out a possible error, so one miss is enough to wait: "copy"
            // with an unknown bitmap waits, and so does a known pair of names with a mode that has
            // neither word.
            return (has_word(mode, "copy") || has_word(mode, "alpha")) &&
                   known.bitmap(source.c_str()) && known.target(name.c_str()) != 0;
        },
        [&](KobInterface *k) {
            // Reached only when the call succeeded, which shows that both names stood for
            // something it could use.
            known.bitmaps.push_back(source);
            known.targets.emplace_back(name, k->DrawTargetKind(name.c_str()));
        });
}

const char *bitmapdraw(double x, double y, const char *bitmap, const char *mode,
                       const char *target)
{
    // The mode is copied along with the names, because BitmapDraw reads it when the call runs,
    // after draw_bitmap has tested the caller's text.
    return draw_bitmap(bitmap, mode, target,
                       [x, y, b = text_of(bitmap), m = text_of(mode),
                        t = text_of(target)](KobInterface *k) {
                           return k->BitmapDraw(x, y, b.c_str(), m.c_str(), t.c_str());
                       });
}

const char *bitmapdraw2(double x1, double y1, double x2, double y2, const char *bitmap,
                        const char *mode, const char *target)
{
    return draw_bitmap(bitmap, mode, target,
                       [x1, y1, x2, y2, b = text_of(bitmap), m = text_of(mode),
                        t = text_of(target)](KobInterface *k) {
                           return k->BitmapDraw(x1, y1, x2, y2, b.c_str(), m.c_str(), t.c_str());
                       });
}

const char *bitmapremove(const char *id)
{
    // run clears known.bitmaps first. A later DRAW BITMAP with the removed name therefore waits,
    // and its error reaches the program at that statement.
    return run([&](KobInterface *k) { return k->BitmapRemove(id); });
}

const char *screenshot(double x1, double y1, double x2, double y2, const char *id)
{
    return run([&](KobInterface *k) { return k->Screenshot(x1, y1, x2, y2, id); });
}

const char *canvas(double x1, double y1, double x2, double y2, const char *id, const char *v)
{
    return run([&](KobInterface *k) { return k->Canvas(x1, y1, x2, y2, id, v); });
}

const char *bitmapsave(const char *id, const char *file, const char *format, double *status)
{
    return run([&](KobInterface *k) { return k->BitmapSave(id, file, format, status); });
}

const char *createimage(double x, double y, const char *file, const char *target,
                        double *status)
{
    return run([&](KobInterface *k) { return k->CreateImage(x, y, file, target, status); });
}

const char *createimage2(double x1, double y1, double x2, double y2, const char *file,
                         const char *target, double *status)
{
    return run([&](KobInterface *k) {
        return k->CreateImage(x1, y1, x2, y2, file, target, status);
    });
}

// Mouse, keyboard and shortcuts.

const char *shortcut(const char *v, const char *keys, const char *text)
{
    return run([&](KobInterface *k) { return k->ShortCut(v, keys, text); });
}

const char *mouseset(const char *option)
{
    return run([&](KobInterface *k) { return k->MouseSet(option); });
}

const char *getmousein(char **text)
{
    // Sleeping first and asking afterwards gives the program the present state. The other way
    // round, the answer would already be 20 ms old on arrival.
    pause_for_poll();
    std::string s;
    on_gui([&] { s = iface()->GetMouseIn(); });
    *text = handed_over(s);
    return nullptr;
}

const char *getmousemessages(const char *v, char **text)
{
    pause_for_poll();
    std::string s;
    // This query can fail, so it goes through run. The outcome is kept in failure while the text
    // is handed over, and the interpreter gets an allocated text to free even along with an error.
    const char *failure = run([&](KobInterface *k) { return k->GetMouseMessages(v, &s); });
    *text = handed_over(s);
    return failure;
}

const char *ismousein(const char *v, double *in)
{
    return run([&](KobInterface *k) { return k->IsMouseIn(v, in); });
}

const char *keyboardmessages(const char *v, char **text)
{
    pause_for_poll();
    std::string s;
    const char *failure = run([&](KobInterface *k) { return k->KeyboardMessages(v, &s); });
    *text = handed_over(s);
    return failure;
}

// Controls.

const char *createbutton(double x1, double y1, double x2, double y2, const char *id,
                         const char *label, const char *v)
{
    // id, label and view are all const char *, so the compiler cannot catch two of them changing
    // places. The order here has to be checked against the method's declaration, as in the other
    // creating operations.
    return run([&](KobInterface *k) {
        return k->CreateButton(inclusive_rect(x1, y1, x2, y2), id, label, v);
    });
}

const char *buttonimage(double x, double y, const char *id, const char *pressed,
                        const char *normal, const char *disabled, const char *v)
{
    return run([&](KobInterface *k) {
        return k->ButtonImage(x, y, id, pressed, normal, disabled, v);
    });
}

const char *createcheckbox(double x, double y, const char *id, const char *label, int selected,
                           const char *v)
{
    return run([&](KobInterface *k) { return k->CreateCheckBox(x, y, id, label, selected, v); });
}

const char *checkboximage(double x, double y, const char *id, const char *on, const char *off,
                          const char *disabled_on, const char *disabled_off, int selected,
                          const char *v)
{
    return run([&](KobInterface *k) {
        return k->CheckboxImage(x, y, id, on, off, disabled_on, disabled_off, selected, v);
    });
}

const char *checkboxset(const char *id, int selected)
{
    return run([&](KobInterface *k) { return k->CheckboxSet(id, selected); });
}

const char *createradiobutton(double x, double y, const char *id, const char *label,
                              int selected, const char *v)
{
    return run(
        [&](KobInterface *k) { return k->CreateRadioButton(x, y, id, label, selected, v); });
}

const char *radioset(const char *id, int selected)
{
    return run([&](KobInterface *k) { return k->RadioSet(id, selected); });
}

const char *createtextcontrol(double x1, double y1, double x2, double y2, const char *id,
                              const char *label, const char *text, const char *v)
{
    return run([&](KobInterface *k) {
        return k->CreateTextControl(inclusive_rect(x1, y1, x2, y2), id, label, text, v);
    });
}

const char *textcontrol2(const char *id, const char *text)
{
    // The TextControl overloads differ in what follows the id: a text here, an int in textcontrol3
    // and nothing in textcontrol4.
    return run([&](KobInterface *k) { return k->TextControl(id, text); });
}

const char *textcontrol3(const char *id, int hide)
{
    return run([&](KobInterface *k) { return k->TextControl(id, hide); });
}

const char *textcontrol4(const char *id)
{
    return run([&](KobInterface *k) { return k->TextControl(id); });
}

const char *textcontrolget(const char *id, char **text)
{
    // Starts empty, so if run reports an older drawing's error and the method is never called, the
    // interpreter still receives an allocated, empty text.
    std::string s;
    const char *failure = run([&](KobInterface *k) { return k->TextControlGet(id, &s); });
    *text = handed_over(s);
    return failure;
}

const char *slider1(double x1, double y1, double x2, double y2, const char *id,
                    const char *label, int min, int max, const char *v)
{
    return run([&](KobInterface *k) {
        // Has no option to give and passes an empty one, so that this form and slider2 share a
        // single method.
        return k->Slider(inclusive_rect(x1, y1, x2, y2), id, label, min, max, "", v);
    });
}

const char *slider2(double x1, double y1, double x2, double y2, const char *id,
                    const char *label, int min, int max, const char *option, const char *v)
{
    return run([&](KobInterface *k) {
        return k->Slider(inclusive_rect(x1, y1, x2, y2), id, label, min, max, option, v);
    });
}

const char *slider3(const char *id, const char *min_label, const char *max_label)
{
    // SetSlider takes the slider's id and then two labels, a location with a count, a part with a
    // colour, or just a value. slider3 to slider6 each select one of these overloads by their
    // argument types.
    return run([&](KobInterface *k) { return k->SetSlider(id, min_label, max_label); });
}

const char *slider4(const char *id, const char *location, int count)
{
    return run([&](KobInterface *k) { return k->SetSlider(id, location, count); });
}

const char *slider5(const char *id, const char *part, int r, int g, int b)
{
    return run([&](KobInterface *k) { return k->SetSlider(id, part, r, g, b); });
}

const char *slider6(const char *id, int value)
{
    return run([&](KobInterface *k) { return k->SetSlider(id, value); });
}

// The int answers of the methods, as the interpreter's numbers.
template <class F> const char *run_int(double *value, F f)
{
    // n starts at 0, so a method that fails without writing an answer yields 0. When run reports
    // an older drawing's error the closure is not entered, and *value keeps what it held before.
    return run([&](KobInterface *k) {
        int n = 0;
        result r = f(k, &n);
        *value = n;
        return r;
    });
}

const char *sliderget(const char *id, double *value)
{
    return run_int(value, [&](KobInterface *k, int *n) { return k->SliderGet(id, n); });
}

const char *colorcontrol1(double x, double y, const char *id, const char *v)
{
    // The two ColorControl forms differ in their arguments alone: a place and a view here, three
    // channel numbers in colorcontrol2.
    return run([&](KobInterface *k) { return k->ColorControl(x, y, id, v); });
}

const char *colorcontrol2(const char *id, int r, int g, int b)
{
    return run([&](KobInterface *k) { return k->ColorControl(id, r, g, b); });
}

const char *colorcontrolget(const char *id, const char *channel, double *value)
{
    // channel is borrowed by the lambda, which is allowed because run_int waits for the GUI thread
    // before it returns.
    return run_int(value,
                   [&](KobInterface *k, int *n) { return k->ColorControlGet(id, channel, n); });
}

const char *spincontrol1(double x, double y, const char *id, const char *label, int min,
                         int max, int step, const char *v)
{
    return run(
        [&](KobInterface *k) { return k->SpinControl(x, y, id, label, min, max, step, v); });
}

const char *spincontrol2(const char *id, int value)
{
    return run([&](KobInterface *k) { return k->SpinControl(id, value); });
}

const char *spincontrolget(const char *id, double *value)
{
    return run_int(value, [&](KobInterface *k, int *n) { return k->SpinControlGet(id, n); });
}

const char *statusbar(double x1, double y1, double x2, double y2, const char *id,
                      const char *label, const char *trailing, const char *v)
{
    return run([&](KobInterface *k) {
        return k->StatusBar(inclusive_rect(x1, y1, x2, y2), id, label, trailing, v);
    });
}

const char *statusbarset(const char *id, const char *text, const char *trailing, double value)
{
    return run([&](KobInterface *k) { return k->StatusBarSet(id, text, trailing, value); });
}

const char *texturl1(double x, double y, const char *id, const char *text, const char *url,
                     const char *v)
{
    return run([&](KobInterface *k) { return k->TextURL(x, y, id, text, url, v); });
}

const char *texturl2(const char *id, const char *part, int r, int g, int b)
{
    return run([&](KobInterface *k) { return k->TextURL(id, part, r, g, b); });
}

const char *tooltip(const char *id, const char *text)
{
    return run([&](KobInterface *k) { return k->ToolTips(id, text); });
}

const char *tooltipcolor(const char *part, int r, int g, int b)
{
    return run([&](KobInterface *k) { return k->ToolTipsColor(part, r, g, b); });
}

// List, tree and column boxes.

const char *createlistbox(double x1, double y1, double x2, double y2, const char *id,
                          int scrollbars, const char *v)
{
    return run([&](KobInterface *k) {
        return k->CreateListBox(inclusive_rect(x1, y1, x2, y2), id, scrollbars, v);
    });
}

// Appending to a list box the program has used cannot fail: it is handed
// over without waiting, as drawings are, so that filling a list costs little
// more than the loop that does it.
const char *listboxadd1(const char *id, const char *item)
{
    const std::string name = text_of(id);
    // Adding 1,000 items in a row waits for the first, whose success shows that the name fits, and
    // can queue the other 999. A statement in between that clears known costs one more waiting
    // append.
    return draw(
        [name, text = text_of(item)](KobInterface *k) {
            return k->ListboxAdd(name.c_str(), text.c_str());
        },
        [&] { return known.box(name) == known_names::list_box; },
        [&](KobInterface *) { known.boxes.emplace_back(name, known_names::list_box); });
}

const char *listboxadd2(const char *id, int position, const char *item)
{
    // A position can be out of range, so this form can fail and always waits. Items queued by
    // listboxadd1 are in the box by then, and position counts them.
    return run([&](KobInterface *k) { return k->ListboxAdd(id, position, item); });
}

const char *listboxremove(const char *id, int position)
{
    return run([&](KobInterface *k) { return k->ListboxRemove(id, position); });
}

const char *removeitem(const char *id, const char *item)
{
    return run([&](KobInterface *k) { return k->RemoveItem(id, item); });
}

const char *clearitems(const char *id)
{
    return run([&](KobInterface *k) { return k->ClearItems(id); });
}

const char *listboxselect(const char *id, int position)
{
    return run([&](KobInterface *k) { return k->ListboxSelect(id, position); });
}

const char *listsort(const char *id)
{
    // Items still in the queue are appended before the sort, so none of them ends up unsorted
    // behind the others.
    return run([&](KobInterface *k) { return k->ListSort(id); });
}

// The text answers of the methods, handed to the interpreter.
template <class F> const char *run_text(char **text, F f)
{
    // The counterpart of run_int for texts. The copy is made after the wait on the calling thread,
    // on failure as well, so the interpreter has to free it whatever failure says.
    std::string s;
    const char *failure = run([&](KobInterface *k) { return f(k, &s); });
    *text = handed_over(s);
    return failure;
}

const char *listboxget(const char *id, int position, char **text)
{
    return run_text(text, [&](KobInterface *k, std::string *s) {
        return k->ListboxGet(id, position, s);
    });
}

const char *listboxcount(const char *id, double *value)
{
    // The count includes items that were still queued when the statement came, since they are
    // appended before ListboxCount runs.
    return run_int(value, [&](KobInterface *k, int *n) { return k->ListboxCount(id, n); });
}

const char *listboxgetnum(const char *id, double *value)
{
    return run_int(value, [&](KobInterface *k, int *n) { return k->ListboxGetNum(id, n); });
}

const char *createdropbox(double x1, double y1, double x2, double y2, const char *id,
                          const char *label, const char *v)
{
    return run([&](KobInterface *k) {
        return k->CreateDropBox(inclusive_rect(x1, y1, x2, y2), id, label, v);
    });
}

const char *createitem(const char *id, const char *item)
{
    // Waits for every item. Of the operations that fill a box, listboxadd1 and columnboxadd are
    // the ones that can be queued.
    return run([&](KobInterface *k) { return k->CreateItem(id, item); });
}

const char *dropboxselect(const char *id, int position)
{
    return run([&](KobInterface *k) { return k->DropBoxSelect(id, position); });
}

const char *dropboxremove(const char *id, int position)
{
    return run([&](KobInterface *k) { return k->DropBoxRemove(id, position); });
}

const char *dropboxclear(const char *id)
{
    return run([&](KobInterface *k) { return k->DropBoxClear(id); });
}

const char *dropboxget(const char *id, int position, char **text)
{
    return run_text(text, [&](KobInterface *k, std::string *s) {
        return k->DropBoxGet(id, position, s);
    });
}

const char *dropboxcount(const char *id, double *value)
{
    return run_int(value, [&](KobInterface *k, int *n) { return k->DropBoxCount(id, n); });
}

const char *dropboxgetnum(const char *id, double *value)
{
    return run_int(value, [&](KobInterface *k, int *n) { return k->DropboxGetNum(id, n); });
}

const char *treebox1(double x1, double y1, double x2, double y2, const char *id, int scrollbars,
                     const char *v)
{
    return run([&](KobInterface *k) {
        return k->TreeBox1(inclusive_rect(x1, y1, x2, y2), id, scrollbars, v);
    });
}

const char *treebox2(const char *id, const char *item)
{
    // Tree operations carry the same number as the method they call. They stand in the table's
    // order and not by number, which is why treebox12 comes before treebox5.
    return run([&](KobInterface *k) { return k->TreeBox2(id, item); });
}

const char *treebox3(const char *id, const char *head, const char *item, int expanded)
{
    return run([&](KobInterface *k) { return k->TreeBox3(id, head, item, expanded); });
}

const char *treebox12(const char *id, const char *item, int position)
{
    return run([&](KobInterface *k) { return k->TreeBox12(id, item, position); });
}

const char *treebox5(const char *id, const char *item)
{
    return run([&](KobInterface *k) { return k->TreeBox5(id, item); });
}

const char *treebox8(const char *id, int position)
{
    return run([&](KobInterface *k) { return k->TreeBox8(id, position); });
}

const char *treebox9(const char *id, const char *head, const char *item)
{
    return run([&](KobInterface *k) { return k->TreeBox9(id, head, item); });
}

const char *treebox4(const char *id)
{
    return run([&](KobInterface *k) { return k->TreeBox4(id); });
}

const char *treebox7(const char *id, int position)
{
    return run([&](KobInterface *k) { return k->TreeBox7(id, position); });
}

const char *treebox10(const char *id, const char *item)
{
    return run([&](KobInterface *k) { return k->TreeBox10(id, item); });
}

const char *treebox11(const char *id, const char *item)
{
    return run([&](KobInterface *k) { return k->TreeBox11(id, item); });
}

const char *treesort(const char *id)
{
    return run([&](KobInterface *k) { return k->TreeSort(id); });
}

const char *treeboxget(const char *id, int position, char **text)
{
    return run_text(text, [&](KobInterface *k, std::string *s) {
        return k->TreeboxGet(id, position, s);
    });
}

const char *treeboxcount(const char *id, double *value)
{
    return run_int(value, [&](KobInterface *k, int *n) { return k->TreeboxCount(id, n); });
}

const char *treeboxgetnum(const char *id, double *value)
{
    return run_int(value, [&](KobInterface *k, int *n) { return k->TreeboxGetNum(id, n); });
}

const char *filebox(double x1, double y1, double x2, double y2, const char *id, bool hscrollbar,
                    const char *options, const char *v)
{
    return run([&](KobInterface *k) {
        return k->FileBox(inclusive_rect(x1, y1, x2, y2), id, hscrollbar, options, v);
    });
}

const char *fileboxadd2(const char *id, const char *title, int position, double maxwidth,
                        double minwidth, double width, const char *align)
{
    return run([&](KobInterface *k) {
        // Should this change the number of columns, a count kept in known.boxes would be out of
        // date. run clears it, and the next columnboxadd asks ColumnCount again.
        return k->FileBoxAdd(id, title, position, maxwidth, minwidth, width, align);
    });
}

// So is setting a cell of a column known to be there.
const char *columnboxadd(const char *id, int column, int row, double height, const char *item)
{
    const std::string name = text_of(id);
    // Only the column is tested. Once a cell has been set in a box of 3 columns, a cell in column
    // 3 can be queued, while column 0 or 4 waits and can report its error. The count is learned
    // after the cell is set, so it is the box's present one.
    return draw(
        [name, column, row, height, text = text_of(item)](KobInterface *k) {
            return k->ColumnBoxAdd(name.c_str(), column, row, height, text.c_str());
        },
        [&] { return column >= 1 && column <= known.box(name); },
        [&](KobInterface *k) { known.boxes.emplace_back(name, k->ColumnCount(name.c_str())); });
}

const char *columnboxremove(const char *id, int row)
{
    return run([&](KobInterface *k) { return k->ColumnBoxRemove(id, row); });
}

const char *fileboxclear(const char *id)
{
    // Cells still queued are set first and then cleared, so none of them turns up in the box
    // afterwards.
    return run([&](KobInterface *k) { return k->FileBoxClear(id); });
}

const char *columnboxselect(const char *id, int row)
{
    return run([&](KobInterface *k) { return k->ColumnBoxSelect(id, row); });
}

const char *columnboxcolor(const char *id, const char *part, int r, int g, int b)
{
    return run([&](KobInterface *k) { return k->ColumnBoxColor(id, part, r, g, b); });
}

const char *columnboxget(const char *id, int column, int row, char **text)
{
    return run_text(text, [&](KobInterface *k, std::string *s) {
        return k->ColumnBoxGet(id, column, row, s);
    });
}

const char *columnboxcount(const char *id, double *value)
{
    return run_int(value, [&](KobInterface *k, int *n) { return k->ColumnBoxCount(id, n); });
}

const char *columnboxgetnum(const char *id, double *value)
{
    return run_int(value, [&](KobInterface *k, int *n) { return k->ColumnboxGetNum(id, n); });
}

// Menus.

const char *createmenu(const char *head, const char *item, const char *shortcut, const char *v)
{
    return run([&](KobInterface *k) { return k->CreateMenu(head, item, shortcut, v); });
}

const char *menu2(const char *head, int radio, const char *v)
{
    return run([&](KobInterface *k) { return k->Menu(head, radio, v); });
}

const char *menu3(const char *head, const char *item, const char *option, const char *v)
{
    return run([&](KobInterface *k) { return k->Menu3(head, item, option, v); });
}

const char *submenu1(const char *head, const char *item, const char *subitem,
                     const char *shortcut, const char *v)
{
    return run([&](KobInterface *k) { return k->SubMenu(head, item, subitem, shortcut, v); });
}

const char *submenu2(const char *head, const char *item, int radio, const char *v)
{
    return run([&](KobInterface *k) { return k->SubMenu(head, item, radio, v); });
}

const char *submenu3(const char *head, const char *item, const char *subitem,
                     const char *option, const char *v)
{
    // SubMenu3 cannot be another overload of SubMenu: submenu1 already passes five texts to that
    // name, and the types would be the same.
    return run([&](KobInterface *k) { return k->SubMenu3(head, item, subitem, option, v); });
}

// Opens the menu; the answer comes through dialog_answer.
const char *popupmenu(double x, double y, const char *items, const char *v, char **text)
{
    *text = nullptr;
    // Returns while the menu may still be open. The null in *text is no answer but a defined value
    // until dialog_answer brings one.
    return run([&](KobInterface *k) { return k->PopUpMenu(x, y, items, v); });
}

// Desktop services.

const char *clipboardcopy(const char *text)
{
    // ClipboardCopy gives no result here, so null is returned in any case. Drawings queued earlier
    // are still run first.
    on_gui([&] { iface()->ClipboardCopy(text); });
    return nullptr;
}

const char *printerconfig(const char *file)
{
    // The return value speaks for the opening of the dialog. PrinterConfig answers with 0 when the
    // dialog finishes, confirmed or not, so the caller cannot tell from that number whether a file
    // was written.
    return run([&](KobInterface *k) { return k->PrinterConfig(file); });
}

const char *clipboardpaste(char **text)
{
    std::string s;
    on_gui([&] { s = iface()->ClipboardPaste(); });
    *text = handed_over(s);
    return nullptr;
}

// The status comes with the answer of the dialog (gui/bridge.cpp waits for it).
const char *printer(const char *job, const char *setup_file, const char *v, double *)
{
    // The last parameter has no name because nothing is written through it. With readable settings
    // Printer prints inside this call and the answer is there on return; without a settings file
    // it opens the page setup, and the answer comes after the dialog.
    return run([&](KobInterface *k) { return k->Printer(job, setup_file, v); });
}

// Containers.

const char *tab(double x1, double y1, double x2, double y2, const char *id, const char *position,
                const char *v)
{
    return run([&](KobInterface *k) {
        return k->Tab(inclusive_rect(x1, y1, x2, y2), id, position, v);
    });
}

const char *tabadd(const char *id, const char *label)
{
    return run([&](KobInterface *k) { return k->TabAdd(id, label); });
}

const char *tabset(const char *id, int n)
{
    return run([&](KobInterface *k) { return k->TabSet(id, n); });
}

const char *tabdel(const char *id, int n)
{
    return run([&](KobInterface *k) { return k->TabDel(id, n); });
}

const char *tabviewget(const char *id, double *n)
{
    // The getters of tabs, split views, stacks and scroll bars write a double themselves, so they
    // need no run_int.
    return run([&](KobInterface *k) { return k->TabViewGet(id, n); });
}

const char *splitview1(double x1, double y1, double x2, double y2, const char *id, int vertical,
                       int thick, const char *v)
{
    return run([&](KobInterface *k) {
        return k->SplitView(inclusive_rect(x1, y1, x2, y2), id, vertical, thick, v);
    });
}

const char *splitview2(const char *id, const char *option, int position)
{
    // SplitView serves all three split operations. One int after the option selects this overload,
    // two select the one for splitview3.
    return run([&](KobInterface *k) { return k->SplitView(id, option, position); });
}

const char *splitview3(const char *id, const char *option, int min1, int min2)
{
    return run([&](KobInterface *k) { return k->SplitView(id, option, min1, min2); });
}

const char *splitviewget(const char *id, const char *option, double *value)
{
    return run([&](KobInterface *k) { return k->SplitViewGet(id, option, value); });
}

const char *stackview1(double x1, double y1, double x2, double y2, const char *id, int count,
                       const char *v)
{
    return run([&](KobInterface *k) {
        return k->StackViews(inclusive_rect(x1, y1, x2, y2), id, count, v);
    });
}

const char *stackview2(const char *id, int n)
{
    // Without a rectangle and a view this reaches the other StackViews overload, which works on
    // the stack called id.
    return run([&](KobInterface *k) { return k->StackViews(id, n); });
}

const char *stackviewget(const char *id, double *n)
{
    return run([&](KobInterface *k) { return k->StackViewGet(id, n); });
}

const char *scrollbar(const char *id, int kind, const char *target)
{
    return run([&](KobInterface *k) { return k->Scrollbar(id, kind, target); });
}

const char *scrollbarset1(const char *id, const char *which, double value)
{
    // One number selects this ScrollbarSet overload and two select the next. Both take doubles.
    return run([&](KobInterface *k) { return k->ScrollbarSet(id, which, value); });
}

const char *scrollbarset2(const char *id, const char *which, double a, double b)
{
    return run([&](KobInterface *k) { return k->ScrollbarSet(id, which, a, b); });
}

const char *scrollbarget(const char *id, const char *which, double *value)
{
    return run([&](KobInterface *k) { return k->ScrollbarGet(id, which, value); });
}

// Dialogs: each opens its dialog; the answer comes through dialog_answer.

const char *createalert(const char *text, const char *button, const char *type)
{
    // Waiting for the user inside this closure would hold up the GUI thread, which has to be free
    // to serve the dialog. So the returned string tells of an error in opening and not of the
    // button pressed.
    return run([&](KobInterface *k) { return k->CreateAlert(text, button, type); });
}

const char *newalert(const char *text, const char *button1, const char *button2,
                     const char *button3, const char *type, double *)
{
    // The last parameter stays unnamed and unwritten, since the button's number is not known when
    // this returns.
    return run(
        [&](KobInterface *k) { return k->NewAlert(text, button1, button2, button3, type); });
}

const char *getloadfilepanel(const char *mode, const char *title, const char *directory,
                             char **text)
{
    *text = nullptr;
    // *text is null on return whether or not the panel opened, so a caller that frees it at once
    // does no harm: free accepts null.
    return run([&](KobInterface *k) { return k->LoadFilePanel(mode, title, directory); });
}

const char *getsavefilepanel(const char *mode, const char *title, const char *directory,
                             const char *filename, char **text)
{
    *text = nullptr;
    return run(
        [&](KobInterface *k) { return k->SaveFilePanel(mode, title, directory, filename); });
}

// The editor widget.

const char *textedit(double x1, double y1, double x2, double y2, const char *id, int scrollbars,
                     const char *v)
{
    return run([&](KobInterface *k) {
        return k->TextEdit(inclusive_rect(x1, y1, x2, y2), id, scrollbars, v);
    });
}

const char *textadd(const char *id, const char *text)
{
    // Waits for each piece of text, because known keeps no record of editors that could show the
    // name to be right.
    return run([&](KobInterface *k) { return k->TextAdd(id, text); });
}

const char *textset(const char *id, const char *command)
{
    // TextSet takes a command alone, an option with an int or an option with a text; textset,
    // textset2 and textset3 each select one overload.
    return run([&](KobInterface *k) { return k->TextSet(id, command); });
}

const char *textset2(const char *id, const char *option, int n)
{
    return run([&](KobInterface *k) { return k->TextSet(id, option, n); });
}

const char *textset3(const char *id, const char *option, const char *value)
{
    return run([&](KobInterface *k) { return k->TextSet(id, option, value); });
}

const char *textcolor1(const char *id, const char *list, const char *word)
{
    // Two texts after the id select this TextColor overload, while a target with three channel
    // numbers selects the other.
    return run([&](KobInterface *k) { return k->TextColor(id, list, word); });
}

const char *textcolor2(const char *id, const char *target, int r, int g, int b)
{
    return run([&](KobInterface *k) { return k->TextColor(id, target, r, g, b); });
}

const char *textclear(const char *id)
{
    return run([&](KobInterface *k) { return k->TextClear(id); });
}

const char *textget(const char *id, char **text)
{
    std::string s;
    // TextGet answers with texts and with numbers. The type of the last pointer tells the
    // overloads apart: a std::string * here and in textget3, an int * in the others.
    const char *failure = run([&](KobInterface *k) { return k->TextGet(id, &s); });
    *text = handed_over(s);
    return failure;
}

const char *textget3(const char *id, int line, char **text)
{
    std::string s;
    const char *failure = run([&](KobInterface *k) { return k->TextGet(id, line, &s); });
    *text = handed_over(s);
    return failure;
}

const char *textget2(const char *id, const char *option, double *value)
{
    // The three numeric forms differ in what stands between option and answer: nothing here, a
    // line number in textget4 and a text in textget5.
    return run_int(value, [&](KobInterface *k, int *n) { return k->TextGet(id, option, n); });
}

const char *textget4(const char *id, const char *option, int line, double *value)
{
    return run_int(value,
                   [&](KobInterface *k, int *n) { return k->TextGet(id, option, line, n); });
}

const char *textget5(const char *id, const char *option, const char *text, double *value)
{
    return run_int(value,
                   [&](KobInterface *k, int *n) { return k->TextGet(id, option, text, n); });
}

// Every member by its name, so that two of the same signature cannot change
// places unnoticed.
const ki_table table = {
    .version = ki_table_version,
    .main_loop = run_application,
    .count_windows = count_windows,
    .desktop_param = desktop_param,
    .menu_height = menu_height,
    .tab_height = tab_height,
    .dialog_answer = dialog_answer,
#define KI_STATEMENT(glue, how, method, type) KI_IF_MEMBER_##how(.glue = glue, )
#define KI_FUNCTION(glue, code, form, how, method, type) KI_STATEMENT(glue, how, method, type)
#include "gui/ki_ops.def"
};

} // namespace

// True while an operation or a batch of queued drawings runs on the GUI thread, and false for work
// the event loop starts by itself. The counter is a plain int that the GUI thread changes, so the
// question belongs on that thread.
bool in_closure() { return closure_depth > 0; }

} // namespace kob::gui

// C linkage gives the function a plain symbol name that does not depend on the namespace. The
// table is constant and lives as long as the program, so the caller neither copies nor frees it.
extern "C" const ki_table *kob_gui_table() { return &kob::gui::table; }
