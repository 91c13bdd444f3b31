// KobStatusBar, STATUSBAR and STATUSBAR SET.
#include <QPainter>
#include <cmath>

#include "gui/kob_gui.h"
#include "gui/widgets/control.h"
#include "gui/widgets/status_bar.h"

namespace kob::gui {

// Paints a line of text above a bar that fills in proportion to a value, and carries out the
// statements that create and set it. Update adds to the value, but StatusBarSet calls Reset first,
// so the number a program passes acts as an absolute value. That Reset also drops the labels given
// at creation, leaving only the new texts. The setters store their state and ask for a repaint;
// paintEvent works out the whole picture from it.
KobStatusBar::KobStatusBar(const QRect &frame, const QString &name, const QString &lead,
                           const QString &trail, QWidget *parent)
    : QWidget(parent), label(lead), trailing_label(trail)
{
    setObjectName(name);
    setFont(system_font(0));
    setGeometry(frame);
}

void KobStatusBar::Reset()
{
    value = 0;
    label.clear();
    trailing_label.clear();
    text.clear();
    trailing_text.clear();
    update();
}

void KobStatusBar::Update(double delta, const QString &t, const QString &trailing)
{
    // An infinite or NaN delta counts as 0. NaN would otherwise pass through the clamp and stay in
    // the value for later additions.
    double v = value + (std::isfinite(delta) ? delta : 0);
    // The sum is clamped, not the delta: 90 plus 20 stops at 100, and a following -20 gives 80.
    value = std::clamp(v, 0.0, maximum);
    text = t;
    trailing_text = trailing;
    update();
}

void KobStatusBar::SetBarHeight(int h)
{
    // StatusBar passes the frame height less 14, which is zero or negative for a low frame; the
    // bar then keeps 1 pixel. A frame height of 31 gives a bar of 17.
    bar_height = std::max(1, h);
    update();
}

void KobStatusBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The texts take the line above the bar.
    int bar_top = std::max(0, height() - bar_height);
    QRect line(0, 0, width(), bar_top - 1);
    p.setPen(QColor(0, 0, 0));
    // A space joins label and text only when both are present. The right side mirrors the left,
    // with the text before its label.
    QString left = label.isEmpty() ? text : text.isEmpty() ? label : label + " " + text;
    QString right = trailing_text.isEmpty()    ? trailing_label
                    : trailing_label.isEmpty() ? trailing_text
                                               : trailing_text + " " + trailing_label;
    p.drawText(line, Qt::AlignLeft | Qt::AlignBottom, left);
    p.drawText(line, Qt::AlignRight | Qt::AlignBottom, right);
    QRect bar(0, bar_top, width(), height() - bar_top);
    p.fillRect(bar, QColor(255, 255, 255));
    // The outline takes one pixel at each end, so a bar 202 wide has 200 to fill, and a value of
    // 25 fills 50.
    int filled = to_pixels(std::round((bar.width() - 2) * value / maximum));
    if (filled > 0)
        p.fillRect(QRect(bar.left() + 1, bar.top() + 1, filled, bar.height() - 2), bar_colour);
    p.setPen(QColor(128, 128, 128));
    // A one-pixel pen draws a rectangle's right and bottom lines just outside its width and
    // height, so both shrink by 1 to stay within the widget.
    p.drawRect(bar.adjusted(0, 0, -1, -1));
}

// ---- The statements --------------------------------------------------------

result KobInterface::StatusBar(const QRect &frame, const char *id, const char *label,
                               const char *trailing, const char *view)
{
    KobView *parent;
    KobWindow *w;
    if (result r = find_window(view, &parent, &w); !r.empty())
        return r;
    auto *s = new KobStatusBar(frame, QString::fromUtf8(id), QString::fromUtf8(label),
                               QString::fromUtf8(trailing), parent);
    // The frame's height counts bottom minus top.
    s->SetBarHeight(frame.height() - 1 - 13);
    // A status bar keeps to the left and top edges whatever the layout.
    s->setProperty("kob_follow", FOLLOW_LEFT | FOLLOW_TOP);
    place_control(s, parent, true);
    return {};
}

result KobInterface::StatusBarSet(const char *id, const char *text, const char *trailing,
                                  double value)
{
    auto *s = qobject_cast<KobStatusBar *>(FindWidget(
        id, [](QWidget *w) { return qobject_cast<KobStatusBar *>(w) != nullptr; }));
    if (!s)
        return Error(id, "STATUSBAR");
    // Reset must come first: it brings the value back to 0 so that Update's addition yields the
    // value passed in, and it would wipe the texts if it ran later.
    s->Reset();
    s->Update(value, QString::fromUtf8(text), QString::fromUtf8(trailing));
    return {};
}

} // namespace kob::gui
