// The container view: the main view of every window and the views of VIEW,
// BOXVIEW and the containers. It remembers every drawing statement addressed
// to it and replays them whenever it is painted.
#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "gui/draw.h"

class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;

namespace kob::gui {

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
    void clear_draw_list() { drawList.clear(); }
    void SetDropZone(bool on);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    int follow_mode;
    QColor view_colour;
    DrawState current;
};

} // namespace kob::gui
