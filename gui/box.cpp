// KobBox: the frame of BOXVIEW, a border with the label set into its top edge.
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

#include "gui/box.h"
#include "gui/draw.h"
#include "gui/view.h"

namespace kob::gui {

KobBox::KobBox(const QRect &frame, const QString &label, int border, QWidget *parent)
    : QWidget(parent), title(label), style(border)
{
    setObjectName("bbox");
    setGeometry(frame);
    // Removing the inner view takes the frame with it.
    setProperty("kob_box", true);
    setFont(system_font(0));
}

void KobBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QColor panel = panel_color();
    p.fillRect(rect(), panel);
    QFontMetrics m(font());
    // The top edge runs through the middle of the label.
    int top = title.isEmpty() ? 0 : m.ascent() / 2;
    QRect edge(0, top, width() - 1, height() - 1 - top);
    const QColor dark(152, 152, 152), light(255, 255, 255);
    if (style == BORDER_PLAIN) {
        p.setPen(dark);
        p.drawRect(edge);
    } else if (style == BORDER_FANCY) {
        p.setPen(dark);
        p.drawRect(edge.adjusted(0, 0, -1, -1));
        p.setPen(light);
        p.drawRect(edge.adjusted(1, 1, 0, 0));
    }
    if (!title.isEmpty()) {
        int w = m.horizontalAdvance(title);
        p.fillRect(QRect(6, 0, w + 4, m.height()), panel);
        p.setPen(Qt::black);
        p.drawText(QPoint(8, m.ascent()), title);
    }
}

void KobBox::resizeEvent(QResizeEvent *event)
{
    follow_children(this, event->oldSize(), event->size());
    QWidget::resizeEvent(event);
}

} // namespace kob::gui
