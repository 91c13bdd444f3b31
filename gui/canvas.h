// The canvas of CANVAS: a view that shows a bitmap of its own size, into
// which the program draws directly. It keeps a mouse record like the
// controls.
#pragma once

#include <QMouseEvent>
#include <QWidget>

#include "gui/bitmap.h"
#include "gui/view.h"
#include "gui/widgets/control.h"

namespace kob::gui {

class KobBitmapView : public QWidget, public MouseOwner {
    Q_OBJECT
public:
    // The bitmap starts transparent black, which shows as the canvas's black.
    KobBitmapView(const QRect &frame, const QString &name, QWidget *parent);

    Surface surface;

    // Shows what changed in area of the bitmap (at the next frame).
    void Changed(const QRect &area);

protected:
    void paintEvent(QPaintEvent *event) override;
    // Like a view's, the pointer's events stay with the canvas.
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent *event) override { event->accept(); }
    void mouseDoubleClickEvent(QMouseEvent *event) override { event->accept(); }
    void mouseMoveEvent(QMouseEvent *event) override { event->accept(); }

private:
    RepaintQueue repaints{this};
};

} // namespace kob::gui
