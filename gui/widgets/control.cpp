// The mouse record of the controls, their message entries and their placement.
#include <QCursor>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <cmath>

#include "gui/kob_gui.h"
#include "gui/string_view.h"
#include "gui/widgets/control.h"

namespace kob::gui {

// MouseOwner is no QObject, so it takes dynamic_cast. The record returned is a member of the
// widget and lasts as long as the widget does.
MouseRecord *mouse_record(QWidget *w)
{
    if (!w)
        return nullptr;
    if (auto *o = dynamic_cast<MouseOwner *>(w))
        return &o->mouse;
    if (auto *v = qobject_cast<KobView *>(w))
        return &v->mouse;
    if (auto *s = qobject_cast<KobStringView *>(w))
        return &s->mouse;
    return nullptr;
}

// The watcher is a child of the control and is deleted with it. It does not own the record, which
// must live as long as the watcher.
MouseWatcher::MouseWatcher(QWidget *control, MouseRecord *record)
    : QObject(control), owner(control), rec(record)
{
    watch(control);
}

void MouseWatcher::watch(QWidget *part)
{
    // Without tracking, Qt sends moves only while a button is held, and plain hovering would go
    // unrecorded.
    part->setMouseTracking(true);
    part->installEventFilter(this);
}

void MouseWatcher::store(QWidget *from, const QPointF &pos, Qt::MouseButtons buttons)
{
    // Positions arrive relative to the widget that got the event, so those from a part are mapped
    // into the control.
    QPointF p = from == owner ? pos : QPointF(from->mapTo(owner, pos.toPoint()));
    rec->mouseX = to_pixels(p.x());
    rec->mouseY = to_pixels(p.y());
    rec->leftButton = buttons & Qt::LeftButton ? 1 : 0;
    rec->rightButton = buttons & Qt::RightButton ? 1 : 0;
    rec->middleButton = buttons & Qt::MiddleButton ? 1 : 0;
}

bool MouseWatcher::eventFilter(QObject *watched, QEvent *event)
{
    auto *from = qobject_cast<QWidget *>(watched);
    if (!from)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease: {
        auto *e = static_cast<QMouseEvent *>(event);
        store(from, e->position(), e->buttons());
        // A release reports the button that went up as well.
        if (event->type() == QEvent::MouseButtonRelease) {
            rec->mouseTransit = 5;
        } else {
            rec->mouseTransit = 4;
        }
        break;
    }
    case QEvent::MouseMove: {
        auto *e = static_cast<QMouseEvent *>(event);
        store(from, e->position(), e->buttons());
        QPoint at(rec->mouseX, rec->mouseY);
        // While a button is held, Qt keeps sending moves to the pressed widget even beyond its
        // edges, so a move can lie outside. The test uses the control's coordinates, so a move
        // over one of its parts counts as inside.
        if (owner->rect().contains(at)) {
            rec->mouseOutside = 0;
            // The first move inside after creation or an exit counts as the entry.
            if (rec->mouseEnteredSeen == 1) {
                rec->mouseTransit = 0;
            } else {
                rec->mouseTransit = 1;
                rec->mouseEnteredSeen = 1;
            }
        } else {
            rec->mouseTransit = 2;
            rec->mouseOutside = 1;
        }
        break;
    }
    case QEvent::Enter:
        // Entering a part of the control is no entry into the control.
        if (from != owner)
            break;
        store(from, static_cast<QEnterEvent *>(event)->position(),
              QGuiApplication::mouseButtons());
        // mouseEnteredSeen is left alone here, so the first move inside after a Leave sets
        // mouseTransit to 1 again and the following one sets 0.
        rec->mouseTransit = 1;
        rec->mouseOutside = 0;
        break;
    case QEvent::Leave:
        if (from != owner)
            break;
        // A leave event carries no position, so the cursor's current place is mapped into the
        // control.
        store(owner, owner->mapFromGlobal(QCursor::pos()), QGuiApplication::mouseButtons());
        rec->mouseTransit = 3;
        rec->mouseOutside = 1;
        rec->mouseEnteredSeen = 0;
        break;
    default:
        break;
    }
    // Returning false passes the event on to the widget.
    return false;
}

// Covers the widgets inside the control at the time of the call, at any depth. A part created
// later needs its own call to watch.
MouseWatcher *track_mouse(QWidget *control, MouseRecord *record)
{
    auto *w = new MouseWatcher(control, record);
    for (QWidget *part : control->findChildren<QWidget *>())
        w->watch(part);
    return w;
}

// The entry is dropped when in_closure() holds or when the control's window is not a KobWindow.
void post_entry(QWidget *control, const std::string &entry)
{
    if (in_closure())
        return;
    if (auto *w = qobject_cast<KobWindow *>(control->window()))
        w->windowMessages += entry;
}

std::string control_id(const QWidget *control) { return control->objectName().toStdString(); }

void place_control(QWidget *control, KobView *parent, bool fixed)
{
    // Without a layout in the window, the control follows the right and bottom edges.
    if (!fixed) {
        auto *w = qobject_cast<KobWindow *>(parent->window());
        int mode = w && w->layoutMode != -1 ? w->layoutMode : FOLLOW_RIGHT | FOLLOW_BOTTOM;
        control->setProperty("kob_follow", mode);
    }
    control->raise();
    control->show();
}

// Values out of range wrap instead of being clamped: 300 gives 44 and -1 gives 255.
QColor low_bits(int r, int g, int b) { return QColor(r & 255, g & 255, b & 255, 255); }

int point(double v) { return pixel(v); }

} // namespace kob::gui
