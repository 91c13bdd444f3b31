// The canvas of CANVAS: a view that shows a bitmap of its own size, into
// which the program draws directly. It keeps a mouse record like the
// controls.
#pragma once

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

private:
    RepaintQueue repaints{this};
};

} // namespace kob::gui
