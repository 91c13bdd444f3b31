// KobUrlView, TEXTURL and TEXTURL COLOR; and the tool tips of any view.
#include <QDesktopServices>
#include <QEnterEvent>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>

#include "gui/kob_gui.h"
#include "gui/widgets/control.h"
#include "gui/widgets/url_view.h"

namespace kob::gui {

// Draws a link label that opens its address on a click, and carries out the statements that make
// one, recolour one and give a view its tool tip. The mouse handlers keep the inside and pressed
// flags and call update; the next paint asks shown() for the colour those flags lead to. A left
// press arms the link, and a release within the label opens it. The object name set in the
// constructor is what ToolTips compares when it searches the widgets of each window.
KobUrlView::KobUrlView(const QRect &frame, const QString &name, const QString &text,
                       const QString &url, QWidget *parent)
    : QWidget(parent), label(text), link(url)
{
    setObjectName(name);
    setFont(system_font(0));
    setGeometry(frame);
    setCursor(Qt::PointingHandCursor);
}

QColor KobUrlView::shown() const
{
    // A press outranks hovering, so the click colour shows while the pointer is still inside.
    // Without hover_enabled the pointer brings the underline alone.
    if (pressed)
        return clicked;
    if (hover_enabled && inside)
        return hover;
    return normal;
}

void KobUrlView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QFontMetrics m(font());
    QColor c = shown();
    p.setPen(c);
    // drawText takes the baseline, so using the ascent puts the top of the text at the top of the
    // widget.
    int base = m.ascent();
    p.drawText(QPoint(0, base), label);
    // Underlined under the pointer, as links are.
    if (inside)
        p.drawLine(0, base + 1, m.horizontalAdvance(label), base + 1);
}

void KobUrlView::enterEvent(QEnterEvent *event)
{
    inside = true;
    update();
    QWidget::enterEvent(event);
}

void KobUrlView::leaveEvent(QEvent *event)
{
    inside = false;
    // Disarms the link as well: a release that comes after this opens nothing.
    pressed = false;
    update();
    QWidget::leaveEvent(event);
}

void KobUrlView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        pressed = true;
        update();
    }
    QWidget::mousePressEvent(event);
}

void KobUrlView::mouseReleaseEvent(QMouseEvent *event)
{
    // Read before pressed is cleared. Qt sends the release to the widget that took the press,
    // wherever the pointer is by then, so the rect test lets the user drag off to cancel.
    bool open = pressed && rect().contains(event->position().toPoint());
    pressed = false;
    update();
    // The desktop's handler opens the link; the program hears nothing of it.
    if (open && !link.isEmpty())
        QDesktopServices::openUrl(QUrl::fromUserInput(link));
    QWidget::mouseReleaseEvent(event);
}

// ---- The statements --------------------------------------------------------

result KobInterface::TextURL(double x, double y, const char *id, const char *text,
                             const char *url, const char *view)
{
    KobView *parent;
    KobWindow *w;
    if (result r = find_window(view, &parent, &w); !r.empty())
        return r;
    QString shown = QString::fromUtf8(text);
    QFontMetricsF m(system_font(0));
    // The frame below is inclusive: a text 50 wide at x = 10 runs from 10 to 61, which is 52
    // pixels.
    double width = m.horizontalAdvance(shown);
    double size = system_font(0).pixelSize();
    auto *u = new KobUrlView(inclusive_rect(x, y, x + width + 1, y + size), QString::fromUtf8(id),
                             shown, QString::fromUtf8(url), parent);
    u->SetHoverEnabled(true);
    place_control(u, parent);
    return {};
}

result KobInterface::TextURL(const char *id, const char *part, int r, int g, int b)
{
    auto *u = qobject_cast<KobUrlView *>(FindWidget(
        id, [](QWidget *w) { return qobject_cast<KobUrlView *>(w) != nullptr; }));
    if (!u)
        return Error(id, "TEXTURL");
    // A later word overrides an earlier one; no word changes nothing.
    int which = -1;
    if (has_word(part, "label"))
        which = 0;
    if (has_word(part, "click"))
        which = 1;
    if (has_word(part, "mouse-over"))
        which = 2;
    QColor c = low_bits(r, g, b);
    if (which == 0)
        u->SetColor(c);
    else if (which == 1)
        u->SetClickColor(c);
    else if (which == 2)
        u->SetHoverColor(c);
    return {};
}

result KobInterface::ToolTips(const char *id, const char *text)
{
    // A null id would become an empty name and match the first widget that has no object name.
    if (!id)
        return Error(id, "VIEW");
    const QString wanted = QString::fromUtf8(id);
    // The first window, in registry order, holding a view of exactly that name.
    for (int i = 0; i < registry.CountItems(); i++) {
        QWidget *v = registry.ItemAt(i);
        auto *w = v ? qobject_cast<KobWindow *>(v->window()) : nullptr;
        if (!w)
            continue;
        QWidget *found = nullptr;
        // Looks at every widget below the window, however deep and whether registered or not. A
        // child window is itself passed over, though findChildren returns it too.
        for (QWidget *c : w->findChildren<QWidget *>()) {
            if (!c->isWindow() && c->objectName() == wanted) {
                found = c;
                break;
            }
        }
        if (found) {
            found->setToolTip(QString::fromUtf8(text));
            return {};
        }
    }
    return Error(id, "VIEW");
}

// Tool tips keep the colours of the fixed style.
result KobInterface::ToolTipsColor(const char *, int, int, int) { return {}; }

} // namespace kob::gui
