// The container view: the main view of every window and the views of VIEW,
// BOXVIEW and the containers. It remembers every drawing statement addressed
// to it; new records are painted once onto a picture the view keeps, and the
// whole list is replayed only when that picture must start again (a resize,
// a flush, a new view colour).
#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <string>
#include <vector>

#include "gui/draw.h"

class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QKeyEvent;
class QMimeData;

namespace kob::gui {

// Whether a drag carries at least one local file (what drop zones and the
// editor accept).
bool carries_files(const QMimeData *data);

// The last pointer report of a view or widget, read by the mouse queries.
struct MouseRecord {
    int mouseOutside = 1;
    int mouseTransit = -1; // -1 none, 0 inside, 1 entered, 2 outside, 3 exited, 4 down, 5 up
    int mouseX = 0;
    int mouseY = 0;
    int leftButton = 0;
    int middleButton = 0;
    int rightButton = 0;
    int mouseEnteredSeen = 0;
};

// Collects what a widget must repaint and repaints it at most once a frame,
// however many drawings arrive in between.
class RepaintQueue {
public:
    explicit RepaintQueue(QWidget *widget);
    // An empty area stands for the whole widget.
    void add(const QRect &area);

private:
    QWidget *widget;
    QRect dirty;
    QTimer timer;
    QElapsedTimer since_last;
};

// Children of a widget follow its resizing by their "kob_follow" property.
void follow_children(QWidget *parent, const QSize &old_size, const QSize &new_size);

class KobView : public QWidget {
    Q_OBJECT
public:
    KobView(const QRect &frame, const QString &name, int follow, QWidget *parent);

    std::vector<DrawRecord> drawList;
    MouseRecord mouse;
    bool dropZone = false;
    std::string lastKey;

    int follow() const { return follow_mode; }

    // The settings the statements left: what DRAW GET measures with and what
    // a flush keeps.
    const DrawState &state() const { return current; }
    QColor viewColor() const { return view_colour; }

    // Appends a record, follows its settings and invalidates what it covers.
    void AddRecord(DrawRecord r);
    // The colour under the drawings; shown at once only when invalidate is set.
    void SetViewColor(const QColor &c, bool invalidate = true);
    // Empties the draw list but keeps the low and high colour (with alpha)
    // and the font; repaints the whole view.
    void Flush(int alpha);
    // Releases the draw list (the view is about to go).
    void clear_draw_list();
    void SetDropZone(bool on);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    // The pointer's events are the view's own: the views it lies in do not
    // see them (its mouse record has them).
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent *event) override { event->accept(); }
    void mouseDoubleClickEvent(QMouseEvent *event) override { event->accept(); }
    void mouseMoveEvent(QMouseEvent *event) override { event->accept(); }
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // The picture starts again from the view colour at the next paint.
    void restart_picture();
    // Paints the records not yet on the picture; false when there is no
    // picture (too large to keep), and the list must be replayed instead.
    bool paint_new_records();

    int follow_mode;
    QColor view_colour;
    DrawState current;

    QImage picture;
    bool picture_valid = false;
    size_t painted = 0;      // records already on the picture
    DrawState paint_state;   // the settings after the last of them
    RepaintQueue repaints{this};
};

} // namespace kob::gui
