// KobColorControl, COLORCONTROL, COLORCONTROL SET and COLORCONTROL GET. The
// user picks by clicking or dragging in a ramp, or by typing a channel; each
// pick reports id:red:green:blue.
#include <QMouseEvent>
#include <QPainter>
#include <QSpinBox>

#include "gui/kob_gui.h"
#include "gui/widgets/color_control.h"

namespace kob::gui {

// 32 cells by 8 of 6 pixels: the ramps; the fields sit to their right.
constexpr int ramp_width = 192, ramp_height = 48, field_x = ramp_width + 64, field_width = 44;
// Three rows of 16 make 48, the height of the ramps, so the fields end level with them. A change
// to one of these sizes needs the other to follow.
constexpr int row_height = 16;

KobColorControl::KobColorControl(const QPoint &at, const QString &name, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(name);
    setProperty("kob_control", true);
    setFont(system_font(0));
    for (int i = 0; i < 3; i++) {
        auto *f = new QSpinBox(this);
        f->setFont(system_font(0));
        f->setRange(0, 255);
        f->setButtonSymbols(QAbstractSpinBox::NoButtons);
        f->setGeometry(field_x, i * row_height, field_width, row_height);
        fields[i] = f;
        // editingFinished comes with the Enter key or when the field loses focus, so a half-typed
        // number is not reported digit by digit.
        connect(f, &QSpinBox::editingFinished, this, [this, i] {
            QColor c = colour;
            int v = fields[i]->value();
            if (i == 0)
                c.setRed(v);
            else if (i == 1)
                c.setGreen(v);
            else
                c.setBlue(v);
            // A field that merely loses focus with its value unchanged reports nothing.
            if (c != colour)
                picked(c);
        });
    }
    setFocusPolicy(Qt::StrongFocus);
    setGeometry(QRect(at, QSize(field_x + field_width, ramp_height)));
    track_mouse(this, &mouse);
}

QRect KobColorControl::ramps() const { return QRect(0, 0, ramp_width, ramp_height); }

// Shows a colour without reporting it. The statement that sets the control calls this directly,
// while the user's choices come through picked(), which adds the entry.
void KobColorControl::SetValue(const QColor &c)
{
    // Rebuilt from the three channels, so the alpha is dropped. QColor compares alpha too, and the
    // tests for a changed colour would otherwise see a difference that the user cannot.
    colour = QColor(c.red(), c.green(), c.blue());
    const int v[3] = {colour.red(), colour.green(), colour.blue()};
    for (int i = 0; i < 3; i++) {
        // Keeps the field from emitting its change signals while code, not the user, writes the
        // value.
        QSignalBlocker quiet(fields[i]);
        fields[i]->setValue(v[i]);
    }
    update();
}

void KobColorControl::picked(const QColor &c)
{
    SetValue(c);
    // SetValue has run by now, so the entry is built from the colour as stored: with the id c1, a
    // pick of 255, 128 and 0 posts "c1:255:128:0|".
    post_entry(this, control_id(this) + ":" + std::to_string(colour.red()) + ":" +
                         std::to_string(colour.green()) + ":" + std::to_string(colour.blue()) +
                         "|");
}

void KobColorControl::pick(const QPoint &p)
{
    // During a drag the pointer can leave the ramp; beyond either end the value stays at 0 or 255.
    int x = std::clamp(p.x(), 0, ramp_width - 1);
    // Dividing by the width less one lets the last column, 191, reach 255. Column 96 gives 24480 /
    // 191, rounded down to 128.
    int v = x * 255 / (ramp_width - 1);
    QColor c = colour;
    // The top ramp sets all three channels to one grey; the others change their own channel and
    // keep the remaining two.
    switch (row) {
    case 0: c = QColor(v, v, v); break;
    case 1: c.setRed(v); break;
    case 2: c.setGreen(v); break;
    default: c.setBlue(v); break;
    }
    // Small movements often land on the same colour, and these post no further entry.
    if (c != colour)
        picked(c);
}

void KobColorControl::mousePressEvent(QMouseEvent *event)
{
    QPoint p = event->position().toPoint();
    if (event->button() != Qt::LeftButton || !ramps().contains(p)) {
        QWidget::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    // Four rows of 12 pixels: y 30 gives 120 / 48, which is row 2, green. The row is kept for the
    // whole drag, so sliding up or down does not switch ramps.
    row = std::clamp(p.y() * 4 / ramp_height, 0, 3);
    pick(p);
}

void KobColorControl::mouseMoveEvent(QMouseEvent *event)
{
    // A row of -1 means that no drag began inside the ramps, and movement is then ignored even
    // with the left button down.
    if (row >= 0 && (event->buttons() & Qt::LeftButton))
        pick(event->position().toPoint());
    QWidget::mouseMoveEvent(event);
}

void KobColorControl::mouseReleaseEvent(QMouseEvent *event)
{
    // Ends the drag, whichever button was released.
    row = -1;
    QWidget::mouseReleaseEvent(event);
}

void KobColorControl::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const int h = ramp_height / 4;
    for (int r = 0; r < 4; r++) {
        for (int x = 0; x < ramp_width; x++) {
            // The same formula as in pick(), so a click yields the shade drawn under the pointer;
            // the two must be changed together.
            int v = x * 255 / (ramp_width - 1);
            QColor c = r == 0 ? QColor(v, v, v) : r == 1 ? QColor(v, 0, 0)
                                   : r == 2 ? QColor(0, v, 0) : QColor(0, 0, v);
            p.setPen(c);
            p.drawLine(x, r * h, x, r * h + h - 1);
        }
    }
    // The current colour: a swatch between the ramps and the fields, and a
    // mark on each ramp.
    p.fillRect(QRect(ramp_width + 4, 0, 12, ramp_height), colour);
    p.setPen(QColor(96, 96, 96));
    p.drawRect(QRect(ramp_width + 4, 0, 11, ramp_height - 1));
    // The grey ramp has no channel of its own, so its mark stands at the average: 255, 128 and 0
    // give 127.
    const int at[4] = {(colour.red() + colour.green() + colour.blue()) / 3, colour.red(),
                       colour.green(), colour.blue()};
    for (int r = 0; r < 4; r++) {
        // The way back from value to column: 127 becomes 24257 / 255, which is column 95. A value
        // of 255 lands on 191, the last one.
        int x = at[r] * (ramp_width - 1) / 255;
        // White would vanish at the bright end of the grey ramp, so the mark there is red.
        p.setPen(r == 0 ? QColor(255, 0, 0) : QColor(255, 255, 255));
        p.drawLine(x, r * h, x, r * h + h - 1);
    }
    static const char *const names[3] = {"Red:", "Green:", "Blue:"};
    p.setPen(QColor(0, 0, 0));
    for (int i = 0; i < 3; i++)
        p.drawText(QRect(ramp_width + 18, i * row_height, field_x - ramp_width - 20, row_height),
                   Qt::AlignRight | Qt::AlignVCenter, QString::fromLatin1(names[i]));
}

// ---- The statements --------------------------------------------------------

result KobInterface::ColorControl(double x, double y, const char *id, const char *view)
{
    KobView *parent;
    KobWindow *w;
    if (result r = find_window(view, &parent, &w); !r.empty())
        return r;
    auto *c = new KobColorControl(QPoint(point(x), point(y)), QString::fromUtf8(id), parent);
    place_control(c, parent);
    return {};
}

static KobColorControl *find_colour(KobInterface *app, const char *id)
{
    // The filter passes over other widgets with the same name. A failed search gives null, which
    // the cast hands on for the callers to test.
    return qobject_cast<KobColorControl *>(app->FindWidget(
        id, [](QWidget *w) { return qobject_cast<KobColorControl *>(w) != nullptr; }));
}

result KobInterface::ColorControl(const char *id, int r, int g, int b)
{
    KobColorControl *c = find_colour(this, id);
    if (!c)
        return Error(id, "COLORCONTROL");
    // Goes to SetValue and not picked(), so a colour set by the program posts no entry.
    c->SetValue(low_bits(r, g, b));
    return {};
}

result KobInterface::ColorControlGet(const char *id, const char *channel, int *value)
{
    *value = 0;
    KobColorControl *c = find_colour(this, id);
    if (!c)
        return Error(id, "COLORCONTROL");
    // The tests below do not exclude one another: if several words match, the last one wins, blue
    // before green before red.
    int which = -1;
    if (has_word(channel, "Red"))
        which = 0;
    if (has_word(channel, "Green"))
        which = 1;
    if (has_word(channel, "Blue"))
        which = 2;
    // The value was set to 0 at the start, so that is what the caller finds after this error or a
    // missing control.
    if (which < 0)
        return ErrorGen("Unknown option");
    QColor v = c->Value();
    *value = which == 0 ? v.red() : which == 1 ? v.green() : v.blue();
    return {};
}

} // namespace kob::gui
