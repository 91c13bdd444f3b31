// KobStringView, the text label, and the statements TEXT and TEXT SET.
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>

#include "gui/kob_gui.h"
#include "gui/string_view.h"
#include "gui/widgets/control.h"

namespace kob::gui {

KobStringView::KobStringView(const QRect &frame, const QString &name, const QString &text,
                             QWidget *parent)
    : QWidget(parent), label(text)
{
    setObjectName(name);
    setGeometry(frame);
    setFont(system_font(0));
    // The label shows its parent's colour around the text.
    setAutoFillBackground(false);
    track_mouse(this, &mouse);
}

// The new alignment is only read in paintEvent, so the repaint requested here is what makes it
// visible. The label's size and position stay as they are.
void KobStringView::SetAlignment(Qt::Alignment a)
{
    align = a;
    update();
}

// Fractional widths are rounded up so the last glyph is not cut: 40.2 gives 41. The height
// includes the font's leading, which paintEvent leaves out when it centres the line.
QSize KobStringView::preferred() const
{
    QFontMetricsF m(font());
    int w = static_cast<int>(std::ceil(m.horizontalAdvance(label)));
    int h = static_cast<int>(std::ceil(m.ascent() + m.descent() + m.leading()));
    return QSize(w, h);
}

void KobStringView::ResizeToPreferred()
{
    QSize s = preferred();
    // The extra pixel turns right minus left into a pixel count: a preferred width of 41 makes the
    // widget 42 wide.
    resize(s.width() + 1, s.height() + 1);
}

void KobStringView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QFontMetrics m(font());
    int w = m.horizontalAdvance(label);
    // In a label 100 wide, text 40 wide starts at 60 when right-aligned, 30 when centred and 0
    // otherwise. Text wider than the label gives a negative x for right and centre, so its
    // beginning is clipped.
    int x = align & Qt::AlignRight ? width() - w : align & Qt::AlignHCenter ? (width() - w) / 2 : 0;
    // One line, centred vertically on the baseline's font box.
    int y = (height() - m.ascent() - m.descent()) / 2 + m.ascent();
    p.setPen(QColor(0, 0, 0));
    p.drawText(QPoint(x, y), label);
}

// ---- TEXT and TEXT SET ---------------------------------------------------

static KobStringView *add_label(KobView *parent, const QRect &frame, const char *id,
                                const char *text)
{
    auto *label = new KobStringView(frame, QString::fromUtf8(id), QString::fromUtf8(text), parent);
    auto *w = qobject_cast<KobWindow *>(parent->window());
    label->setProperty("kob_follow", w && w->layoutMode != -1 ? w->layoutMode
                                                              : FOLLOW_LEFT | FOLLOW_TOP);
    // Qt keeps a child hidden if it is added to a parent that is already visible, until it is
    // shown explicitly.
    label->show();
    return label;
}

result KobInterface::CreateText(double x, double y, const char *id, const char *text,
                                const char *view)
{
    KobView *parent;
    KobWindow *w;
    if (result r = find_window(view, &parent, &w); !r.empty())
        return r;
    QFontMetricsF m(system_font(0));
    double width = m.horizontalAdvance(QString::fromUtf8(text));
    double size = system_font(0).pixelSize();
    KobStringView *label = add_label(parent, inclusive_rect(x, y - 3, x + width + 1, y + size - 3),
                                     id, text);
    // This replaces the size computed above, so only the top left corner of that rectangle lasts.
    label->ResizeToPreferred();
    return {};
}

// Unlike CreateText, this keeps the caller's frame, so text that does not fit is clipped.
result KobInterface::Text2(const QRect &frame, const char *id, const char *text, const char *view)
{
    KobView *parent;
    KobWindow *w;
    if (result r = find_window(view, &parent, &w); !r.empty())
        return r;
    add_label(parent, frame, id, text);
    return {};
}

result KobInterface::TextAlign(const char *id, const char *align)
{
    Qt::Alignment a;
    // The option is checked before the label is looked up, so a bad option is reported even when
    // the id is unknown too.
    if (has_word(align, "align-left"))
        a = Qt::AlignLeft;
    else if (has_word(align, "align-center"))
        a = Qt::AlignHCenter;
    else if (has_word(align, "align-right"))
        a = Qt::AlignRight;
    else
        return ErrorGen("Unknown option");
    auto *label = qobject_cast<KobStringView *>(
        FindWidget(id, [](QWidget *w) { return qobject_cast<KobStringView *>(w) != nullptr; }));
    if (!label)
        return Error(id, "TEXT");
    label->SetAlignment(a);
    return {};
}

} // namespace kob::gui
