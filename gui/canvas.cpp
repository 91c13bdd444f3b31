// The canvas: KobBitmapView and the CANVAS statement.
#include <QPaintEvent>
#include <QPainter>

#include "gui/canvas.h"
#include "gui/kob_gui.h"

namespace kob::gui {

KobBitmapView::KobBitmapView(const QRect &frame, const QString &name, QWidget *parent)
    : QWidget(parent), surface([&] {
          QImage img(frame.size(), QImage::Format_ARGB32);
          img.fill(Qt::transparent);
          return img;
      }())
{
    setObjectName(name);
    setGeometry(frame);
    setAttribute(Qt::WA_OpaquePaintEvent);
    track_mouse(this, &mouse);
}

void KobBitmapView::Changed(const QRect &area)
{
    if (QRect shown = area.intersected(rect()); !shown.isEmpty())
        repaints.add(shown);
}

void KobBitmapView::paintEvent(QPaintEvent *event)
{
    // The bitmap is copied as it is: its colours show, its alpha does not.
    // Beyond the bitmap (the canvas grew) the canvas is black.
    const QImage &img = surface.image;
    const QImage colours(img.constBits(), img.width(), img.height(), img.bytesPerLine(),
                         QImage::Format_RGB32);
    QPainter p(this);
    p.fillRect(event->rect(), Qt::black);
    const QRect part = event->rect().intersected(img.rect());
    if (!part.isEmpty())
        p.drawImage(part.topLeft(), colours, part);
}

result KobInterface::Canvas(double x1, double y1, double x2, double y2, const char *id,
                            const char *view)
{
    KobView *parent;
    KobWindow *w;
    if (result r = find_window(view, &parent, &w); !r.empty())
        return Error(view, "VIEW");
    // The frame's corners are pixels of the canvas, as those of a view are.
    const QRect frame = inclusive_rect(x1, y1, x2, y2);
    if (!(x2 >= x1 && y2 >= y1) || !bitmap_size_ok(x2 - x1 + 1, y2 - y1 + 1) ||
        !bitmap_size_ok(frame.width(), frame.height()))
        return ErrorGen("Invalid size");
    auto *c = new KobBitmapView(frame, QString::fromUtf8(id), parent);
    int mode = w->layoutMode != -1 ? w->layoutMode : FOLLOW_RIGHT | FOLLOW_BOTTOM;
    c->setProperty("kob_follow", mode);
    canvasList.push_back(c);
    c->show();
    return {};
}

} // namespace kob::gui
