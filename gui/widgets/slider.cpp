// KobSlider and the SLIDER statements. The bar is a QSlider that the slider
// paints itself (groove, fill, hash marks, block or triangle thumb), so that
// its colours and marks are what the program set.
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWheelEvent>
#include <cstdlib>
#include <strings.h>

#include "gui/kob_gui.h"
#include "gui/widgets/check_box.h"
#include "gui/widgets/picture_button.h"
#include "gui/widgets/radio_button.h"
#include "gui/widgets/slider.h"
#include "gui/widgets/spin_control.h"

namespace kob::gui {

namespace {

// Draws a slider and reports the user's changes to the program. SliderBar, the child widget, takes
// mouse, wheel and keys and paints groove, marks and thumb from settings kept in its owner
// KobSlider; the owner holds the title and limit labels and reserves room for them around the bar.
// A finished user change goes through KobSlider::Invoke, which posts an entry, while a value set
// by a statement moves the bar silently. The statements look the slider up by id and change it
// through its setters.
class SliderBar : public QSlider {
public:
    SliderBar(Qt::Orientation o, KobSlider *owner) : QSlider(o, owner), slider(owner)
    {
        setFocusPolicy(Qt::StrongFocus);
        // Keyboard steps and clicks on the groove report the new position;
        // a drag reports when the thumb is let go.
        connect(this, &QSlider::actionTriggered, this, [this](int action) {
            // The signal comes after the slider position has moved but before value() follows, so
            // value() would still give the old number here. SliderMove is what dragging and the
            // wheel produce; reporting it would post an entry for each step of a drag.
            if (action != SliderMove && action != SliderNoAction)
                slider->Invoke(sliderPosition());
        });
        // Also fires when the thumb is pressed and let go without moving, so an entry can repeat
        // the current value.
        connect(this, &QSlider::sliderReleased, this, [this] { slider->Invoke(value()); });
    }

    QRect handle_rect()
    {
        // The style's own geometry is used although the thumb is painted here, because QSlider
        // tests presses against the same rectangle.
        QStyleOptionSlider opt;
        initStyleOption(&opt);
        return style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, this);
    }

    // The groove the thumb travels along, as thick as the slider's bar.
    QRect bar_rect()
    {
        QRect h = handle_rect();
        int t = to_pixels(slider->barThickness());
        // Half a thumb is left free at both ends so that the thumb's centre stays over the groove.
        // With a width of 200 and a thumb 10 wide, the groove starts at 5 and is 190 long.
        if (orientation() == Qt::Horizontal)
            return QRect(h.width() / 2, height() / 2 - t / 2, std::max(1, width() - h.width()), t);
        return QRect(width() / 2 - t / 2, h.height() / 2, t, std::max(1, height() - h.height()));
    }

protected:
    void mousePressEvent(QMouseEvent *e) override
    {
        // A click beside the thumb moves the thumb there and starts dragging it.
        if (e->button() == Qt::LeftButton && !handle_rect().contains(e->position().toPoint())) {
            QRect h = handle_rect();
            bool horizontal = orientation() == Qt::Horizontal;
            int span = horizontal ? width() - h.width() : height() - h.height();
            // Where the thumb's leading edge must go for its centre to be under the pointer. With
            // a width of 210, a thumb of 10 and a range of 0 to 100, a click at x 105 gives pos
            // 100 of span 200, so value 50. Clicks nearer an end than half a thumb give that end's
            // value.
            int pos = horizontal ? e->position().toPoint().x() - h.width() / 2
                                 : e->position().toPoint().y() - h.height() / 2;
            QStyleOptionSlider opt;
            initStyleOption(&opt);
            // upsideDown is set for a vertical bar, whose maximum is at the top, so pos 0 gives
            // the maximum there.
            setSliderPosition(QStyle::sliderValueFromPosition(minimum(), maximum(), pos,
                                                              std::max(1, span), opt.upsideDown));
        }
        // Must come after the move: the base class looks again at what is under the pointer, and
        // finding the thumb there it begins a drag, whose release reports the value.
        QSlider::mousePressEvent(e);
    }

    void wheelEvent(QWheelEvent *e) override
    {
        // The wheel arrives as SliderMove, which the constructor's handler ignores, so the change
        // is reported here; turning the wheel at the end of the range reports nothing.
        int before = value();
        QSlider::wheelEvent(e);
        if (value() != before)
            slider->Invoke(value());
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        QRect bar = bar_rect(), h = handle_rect();
        bool horizontal = orientation() == Qt::Horizontal;
        // Hash marks: evenly over the bar's length, on the chosen sides.
        int n = slider->hashMarkCount();
        if (n > 0 && slider->hashMarks() != KobSlider::HASH_NONE) {
            p.setPen(QColor(96, 96, 96));
            // The distance from the first to the last pixel, so that the last mark falls on the
            // bar and not one past it.
            int length = (horizontal ? bar.width() : bar.height()) - 1;
            // More marks than pixels mark every pixel, as one a pixel does.
            int span = std::abs(length);
            if (n - 1 > span)
                n = span + 1;
            for (int i = 0; i < n; i++) {
                // A single mark sits at the start, which also avoids dividing by zero. Five marks
                // on a bar 191 long have length 190 and fall at 0, 47, 95, 142 and 190. The
                // product is taken in long long because i times length may not fit an int.
                int along =
                    n == 1 ? 0 : static_cast<int>(static_cast<long long>(i) * length / (n - 1));
                if (horizontal) {
                    int x = bar.left() + along;
                    if (slider->hashMarks() & KobSlider::HASH_TOP_LEFT)
                        p.drawLine(x, bar.top() - 6, x, bar.top() - 2);
                    if (slider->hashMarks() & KobSlider::HASH_BOTTOM_RIGHT)
                        p.drawLine(x, bar.bottom() + 2, x, bar.bottom() + 6);
                } else {
                    // Counted from the bottom, where a vertical bar has its minimum.
                    int y = bar.bottom() - along;
                    if (slider->hashMarks() & KobSlider::HASH_TOP_LEFT)
                        p.drawLine(bar.left() - 6, y, bar.left() - 2, y);
                    if (slider->hashMarks() & KobSlider::HASH_BOTTOM_RIGHT)
                        p.drawLine(bar.right() + 2, y, bar.right() + 6, y);
                }
            }
        }
        p.fillRect(bar, slider->barColor());
        if (slider->usesFillColor()) {
            // The fill runs from the left or bottom end to the middle of the thumb, which is
            // painted later and hides the fill's edge.
            QRect fill = bar;
            if (horizontal)
                fill.setRight(h.center().x());
            else
                fill.setTop(h.center().y());
            p.fillRect(fill, slider->fillColor());
        }
        p.setPen(QColor(96, 96, 96));
        // An outline one pixel wide covers one pixel more than the rectangle's size, hence the
        // shrinking by one.
        p.drawRect(bar.adjusted(0, 0, -1, -1));
        // The thumb.
        p.setRenderHint(QPainter::Antialiasing, slider->triangleThumb());
        p.setBrush(isEnabled() ? QColor(235, 235, 235) : QColor(200, 200, 200));
        p.setPen(QColor(64, 64, 64));
        // Leaves room for the outline and the focus frame inside the thumb's rectangle: of a thumb
        // 10 wide, the outline covers 8 and the focus frame all 10.
        QRect t = h.adjusted(1, 1, -2, -2);
        if (!slider->triangleThumb()) {
            p.drawRect(t);
        } else if (horizontal) {
            // The tip reaches up to the groove's top edge; the vertical thumb below points left in
            // the same way.
            const QPointF tri[3] = {QPointF(t.center().x() + 0.5, bar.top()),
                                    QPointF(t.left(), t.bottom()), QPointF(t.right(), t.bottom())};
            p.drawPolygon(tri, 3);
        } else {
            const QPointF tri[3] = {QPointF(bar.left(), t.center().y() + 0.5),
                                    QPointF(t.right(), t.top()), QPointF(t.right(), t.bottom())};
            p.drawPolygon(tri, 3);
        }
        if (hasFocus()) {
            p.setRenderHint(QPainter::Antialiasing, false);
            p.setBrush(Qt::NoBrush);
            p.setPen(QColor(0, 0, 229));
            p.drawRect(t.adjusted(-1, -1, 1, 1));
        }
    }

private:
    KobSlider *slider;
};

} // namespace

KobSlider::KobSlider(const QRect &frame, const QString &name, const QString &label, int min,
                     int max, bool vertical, bool triangle_thumb, QWidget *parent)
    : QWidget(parent), title(label), is_vertical(vertical), triangle(triangle_thumb),
      thickness(vertical ? 10.0 : 6.0)
{
    setObjectName(name);
    // SliderGet finds controls by this property.
    setProperty("kob_control", true);
    setFont(system_font(0));
    track = new SliderBar(vertical ? Qt::Vertical : Qt::Horizontal, this);
    // A maximum below the minimum is raised to it: 10 and 5 give a bar fixed at 10.
    track->setRange(min, std::max(min, max));
    // Needed because a range such as -10 to 10 would otherwise leave the bar at 0.
    track->setValue(min);
    setFocusProxy(track);
    setGeometry(frame);
    // Qt holds back the resize event of a widget not yet shown, so the bar is placed here
    // directly.
    layout_bar();
    track_mouse(this, &mouse);
}

void KobSlider::SetLabel(const QString &label)
{
    title = label;
    // A title that becomes empty or stops being so changes the room left for the bar.
    layout_bar();
    update();
}

void KobSlider::SetLimitLabels(const QString &min, const QString &max)
{
    min_label = min;
    max_label = max;
    layout_bar();
    update();
}

int KobSlider::Value() const { return track->value(); }
// Posts no entry, since setValue triggers no slider action. QSlider bounds the value: 150 in a
// range of 0 to 100 becomes 100.
void KobSlider::SetValue(int v) { track->setValue(v); }
int KobSlider::minimum() const { return track->minimum(); }
int KobSlider::maximum() const { return track->maximum(); }

void KobSlider::Invoke(int value)
{
    post_entry(this, control_id(this) + ":" + std::to_string(value) + "|");
}

// The bar draws the colours and marks that the slider keeps, so the bar is what must be repainted.
void KobSlider::update_bar() { track->update(); }

// The rows reserved here must match those paintEvent writes in. With a height of 60, lines of 15,
// a title and limit labels, a horizontal bar gets y 15 to 45, a vertical one only 30 to 45, as its
// labels take a row each.
void KobSlider::layout_bar()
{
    QFontMetrics m(font());
    int line = m.height();
    int top = title.isEmpty() ? 0 : line;
    bool limits = !min_label.isEmpty() || !max_label.isEmpty();
    if (!is_vertical) {
        int bottom = limits ? line : 0;
        track->setGeometry(0, top, width(), std::max(1, height() - top - bottom));
    } else {
        // The maximum is at the top, its label above the bar, the minimum's below.
        int above = top + (limits ? line : 0), below = limits ? line : 0;
        track->setGeometry(0, above, width(), std::max(1, height() - above - below));
    }
}

void KobSlider::resizeEvent(QResizeEvent *event)
{
    layout_bar();
    QWidget::resizeEvent(event);
}

void KobSlider::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setPen(isEnabled() ? QColor(0, 0, 0) : QColor(128, 128, 128));
    QFontMetrics m(font());
    int line = m.height();
    if (!title.isEmpty())
        p.drawText(QRect(0, 0, width(), line), Qt::AlignLeft | Qt::AlignVCenter, title);
    // One label is enough to reserve the room; the other, if empty, draws nothing.
    if (min_label.isEmpty() && max_label.isEmpty())
        return;
    if (!is_vertical) {
        QRect row(0, height() - line, width(), line);
        p.drawText(row, Qt::AlignLeft | Qt::AlignVCenter, min_label);
        p.drawText(row, Qt::AlignRight | Qt::AlignVCenter, max_label);
    } else {
        int top = title.isEmpty() ? 0 : line;
        p.drawText(QRect(0, top, width(), line), Qt::AlignHCenter | Qt::AlignVCenter, max_label);
        p.drawText(QRect(0, height() - line, width(), line), Qt::AlignHCenter | Qt::AlignVCenter,
                   min_label);
    }
}

// ---- The statements --------------------------------------------------------

static KobSlider *find_slider(KobInterface *app, const char *id)
{
    return qobject_cast<KobSlider *>(
        app->FindWidget(id, [](QWidget *w) { return qobject_cast<KobSlider *>(w) != nullptr; }));
}

result KobInterface::Slider(const QRect &frame, const char *id, const char *label, int min,
                            int max, const char *option, const char *view)
{
    KobView *parent;
    KobWindow *w;
    // Returns before a slider is created, so a failed lookup leaves nothing behind.
    if (result r = find_window(view, &parent, &w); !r.empty())
        return r;
    auto *s = new KobSlider(frame, QString::fromUtf8(id), QString::fromUtf8(label), min, max,
                            has_word(option, "vertical"), has_word(option, "triangle"), parent);
    place_control(s, parent);
    return {};
}

result KobInterface::SetSlider(const char *id, const char *min_label, const char *max_label)
{
    KobSlider *s = find_slider(this, id);
    if (!s)
        return Error(id, "SLIDER");
    // Two empty texts remove the label rows and give their room back to the bar.
    s->SetLimitLabels(QString::fromUtf8(min_label), QString::fromUtf8(max_label));
    return {};
}

result KobInterface::SetSlider(const char *id, const char *location, int count)
{
    KobSlider *s = find_slider(this, id);
    if (!s)
        return Error(id, "SLIDER");
    // The last word found, in this order, wins.
    int where = KobSlider::HASH_BOTH;
    // A text with none of these words keeps both sides, while "top bottom" ends as the bottom side
    // alone.
    if (has_word(location, "none"))
        where = KobSlider::HASH_NONE;
    if (has_word(location, "left"))
        where = KobSlider::HASH_TOP_LEFT;
    if (has_word(location, "right"))
        where = KobSlider::HASH_BOTTOM_RIGHT;
    if (has_word(location, "top"))
        where = KobSlider::HASH_TOP_LEFT;
    if (has_word(location, "bottom"))
        where = KobSlider::HASH_BOTTOM_RIGHT;
    s->SetHashMarks(where);
    s->SetHashMarkCount(count);
    return {};
}

// Only the first nine letters of part are compared, in either case; a null part sets the fill
// colour.
result KobInterface::SetSlider(const char *id, const char *part, int r, int g, int b)
{
    KobSlider *s = find_slider(this, id);
    if (!s)
        return Error(id, "SLIDER");
    // "fillcolor" names the groove; any other part switches the fill on.
    if (part && strncasecmp(part, "fillcolor", 9) == 0)
        s->SetBarColor(low_bits(r, g, b));
    else
        s->SetFillColor(low_bits(r, g, b));
    return {};
}

result KobInterface::SetSlider(const char *id, int value)
{
    KobSlider *s = find_slider(this, id);
    if (!s)
        return Error(id, "SLIDER");
    s->SetValue(value);
    return {};
}

// The value of the named control: a slider's or spin control's number, 1 or
// 0 for what can be on or off, 0 for the rest.
result KobInterface::SliderGet(const char *id, int *value)
{
    *value = 0;
    // Accepts any marked control, not just sliders. The value was zeroed first, so the caller
    // reads 0 after an error too.
    QWidget *c = FindWidget(id, [](QWidget *w) { return w->property("kob_control").toBool(); });
    if (!c)
        return Error(id, "SLIDER");
    if (auto *s = qobject_cast<KobSlider *>(c))
        *value = s->Value();
    else if (auto *n = qobject_cast<KobSpinControl *>(c))
        *value = n->Value();
    else if (auto *b = qobject_cast<QAbstractButton *>(c))
        *value = b->isChecked() ? 1 : 0;
    return {};
}

} // namespace kob::gui
