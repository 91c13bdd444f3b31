// The mouse of the actions. Events enter Qt where a window system's events
// enter it (the same door Qt's own test library uses), so Qt finds the widget
// under the pointer, sends enter and leave, moves the focus on a click and
// makes a double click of two quick clicks, as it does for a real mouse.
// Before every press, release or click the pointer moves to its point.
#include <QEnterEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QtTest/qtestmouse.h>

#include "gui/actions/handlers.h"

namespace kob::gui::actions {

namespace {

// Clicks further apart than this never make a double click.
constexpr int click_gap_ms = 1000;

// Where a user points: a window and a point in it.
struct Spot {
    QWindow *window = nullptr;
    QPoint at;
};

// The spot of point p of w; false (the step failed) when a user could not
// point there: outside the window, or on another widget that covers w.
bool find_spot(Step &s, QWidget *w, QPoint p, Spot *spot)
{
    QWidget *top = w->window();
    spot->window = top->windowHandle();
    spot->at = w->mapTo(top, p);
    if (!top->rect().contains(spot->at)) {
        s.fail(std::to_string(p.x()) + "," + std::to_string(p.y()) + " of " + quoted(s.arg(0)) +
               " lies outside its window");
        return false;
    }
    QWidget *under = top->childAt(spot->at);
    if (!under)
        under = top;
    if (under != w && !w->isAncestorOf(under)) {
        s.fail(std::to_string(p.x()) + "," + std::to_string(p.y()) + " of " + quoted(s.arg(0)) +
               " is covered by " + quoted(under->objectName().toStdString()));
        return false;
    }
    return true;
}

void send_mouse(Session &m, QEvent::Type type, Qt::MouseButton button)
{
    QWindow *win = m.pointer_window;
    if (!win)
        return;
    const QPointF at(m.pointer_at);
    qt_handleMouseEvent(win, at, win->mapToGlobal(at), m.held, button, type,
                        QGuiApplication::keyboardModifiers(), ++m.clock);
}

// The pointer goes to the spot: into its window first if it is elsewhere
// (Qt then sends its enter events), then a move with what it holds down.
void arrive(Session &m, const Spot &spot)
{
    if (m.pointer_window != spot.window) {
        if (QWindow *old = m.pointer_window) {
            QEvent leave(QEvent::Leave);
            QCoreApplication::sendEvent(old, &leave);
        }
        const QPointF at(spot.at);
        QEnterEvent enter(at, at, spot.window->mapToGlobal(at));
        QCoreApplication::sendEvent(spot.window, &enter);
        m.pointer_window = spot.window;
    }
    m.pointer_at = spot.at;
    send_mouse(m, QEvent::MouseMove, Qt::NoButton);
}

void press_button(Session &m, Qt::MouseButton b)
{
    m.held |= b;
    send_mouse(m, QEvent::MouseButtonPress, b);
}

void release_button(Session &m, Qt::MouseButton b)
{
    m.held &= ~Qt::MouseButtons(b);
    send_mouse(m, QEvent::MouseButtonRelease, b);
}

// The point the words from `first` on give, or the centre of w.
QPoint point_of(Step &s, QWidget *w, size_t first)
{
    return s.count() > first + 1 ? QPoint(s.number(first), s.number(first + 1))
                                 : w->rect().center();
}

Qt::MouseButton button_of(Step &s, size_t i)
{
    Qt::MouseButton b = Qt::LeftButton;
    if (s.count() > i)
        parse_button(s.arg(i), &b);
    return b;
}

// The common part of every pointer action: the target, its spot, the
// pointer moved there; then `act` with the buttons.
template <class F> Outcome with_pointer(Step &s, F act)
{
    QWidget *w = s.widget(0);
    if (!w)
        return s.wait();
    Spot spot;
    if (!find_spot(s, w, point_of(s, w, 1), &spot))
        return Outcome::fail;
    arrive(s.session, spot);
    act(s.session);
    return Outcome::done;
}

void clicks(Session &m, int count)
{
    for (int i = 0; i < count; i++) {
        press_button(m, Qt::LeftButton);
        release_button(m, Qt::LeftButton);
    }
    m.clock += click_gap_ms;
}

} // namespace

bool parse_button(const std::string &word, Qt::MouseButton *button)
{
    if (word == "left")
        *button = Qt::LeftButton;
    else if (word == "right")
        *button = Qt::RightButton;
    else if (word == "middle")
        *button = Qt::MiddleButton;
    else
        return false;
    return true;
}

Outcome click_at(Step &s, QWidget *w, QPoint p, int count)
{
    Spot spot;
    if (!find_spot(s, w, p, &spot))
        return Outcome::fail;
    arrive(s.session, spot);
    clicks(s.session, count);
    return Outcome::done;
}

Outcome click(Step &s)
{
    return with_pointer(s, [](Session &m) { clicks(m, 1); });
}

Outcome double_click(Step &s)
{
    return with_pointer(s, [](Session &m) { clicks(m, 2); });
}

Outcome press(Step &s)
{
    const Qt::MouseButton b = button_of(s, 3);
    return with_pointer(s, [b](Session &m) { press_button(m, b); });
}

Outcome release(Step &s)
{
    const Qt::MouseButton b = button_of(s, 3);
    return with_pointer(s, [b](Session &m) {
        release_button(m, b);
        m.clock += click_gap_ms;
    });
}

Outcome move(Step &s)
{
    return with_pointer(s, [](Session &) {});
}

} // namespace kob::gui::actions
