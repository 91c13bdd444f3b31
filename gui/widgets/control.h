// What every control shares: the mouse record and its handlers, the entry a
// control appends to its window's messages, and placing a new control into
// its view.
#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QWidget>
#include <string>

#include "gui/view.h"

namespace kob::gui {

class KobView;

// A control that keeps a mouse record (the spin control, status bar and
// hyperlink label keep none).
struct MouseOwner {
    MouseRecord mouse;
    virtual ~MouseOwner() = default;
};

// A label as a button shows it: Qt's buttons take "&" as the mark of a
// keyboard mnemonic, so a label's own "&" is doubled to show as written.
inline QString button_label(const QString &label)
{
    QString shown = label;
    return shown.replace(QLatin1Char('&'), QLatin1String("&&"));
}

// The mouse record of a view or control, or null when it keeps none.
MouseRecord *mouse_record(QWidget *w);

// Fills a mouse record from the pointer events of a control and of the
// widgets it is built of, in the control's coordinates. It only watches: the
// control handles every event itself as before.
class MouseWatcher : public QObject {
    Q_OBJECT
public:
    MouseWatcher(QWidget *control, MouseRecord *record);
    // Also watch a part the control is built of.
    void watch(QWidget *part);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void store(QWidget *from, const QPointF &pos, Qt::MouseButtons buttons);
    QWidget *owner;
    MouseRecord *rec;
};

// Starts the mouse record of control with itself and every widget inside it.
MouseWatcher *track_mouse(QWidget *control, MouseRecord *record);

// Appends one entry to the messages of the control's window. What the program
// changes itself is never reported.
void post_entry(QWidget *control, const std::string &entry);

// The id a control was created with.
std::string control_id(const QWidget *control);

// The last steps of every creation: the resizing mode from the window's
// layout (or keep, when fixed is set, the mode the control has), then the
// control goes on top of its view's children and shows.
void place_control(QWidget *control, KobView *parent, bool fixed = false);

// A colour from three program values: the low eight bits of each, opaque.
QColor low_bits(int r, int g, int b);

// A point coordinate as a pixel.
int point(double v);

} // namespace kob::gui
