// KobSpinControl, SPINCONTROL, SPINCONTROL SET and SPINCONTROL GET.
#include <QFontMetrics>
#include <QPainter>
#include <QSpinBox>
#include <cmath>

#include "gui/kob_gui.h"
#include "gui/widgets/control.h"
#include "gui/widgets/spin_control.h"

namespace kob::gui {

// Pairs a spin box with a label and carries out the statements that create, set and read it. The
// label is no child widget: paintEvent draws it in the strip that label_width measures, and
// resizeEvent gives the spin box what remains. The number lives in the spin box alone, so Value
// and SetValue pass straight through to it. The set and get statements look the control up by id
// with find_spin and return an error result when it finds none.
KobSpinControl::KobSpinControl(const QPoint &at, const QString &name, const QString &label,
                               int min, int max, int step, QWidget *parent)
    : QWidget(parent), title(label), box(new QSpinBox(this))
{
    setObjectName(name);
    setProperty("kob_control", true);
    setFont(system_font(0));
    box->setFont(system_font(0));
    // A max below min is raised to min: 5 and 2 give the range 5 to 5. The range comes before
    // setValue, because a spin box forces a value into the range it has at that moment.
    box->setRange(min, std::max(min, max));
    box->setSingleStep(std::max(1, step));
    box->setValue(min);
    setFocusProxy(box);
    // The 11 by 11 size is only a start; ResizeToPreferred replaces it and keeps the position.
    setGeometry(QRect(at, QSize(11, 11)));
    ResizeToPreferred();
}

int KobSpinControl::label_width() const
{
    if (title.isEmpty())
        return 0;
    // Rounding up keeps a fractional text width from cutting the last letter; the 5 pixels
    // separate label and field. An empty label takes no room, not even the gap.
    return to_pixels(std::ceil(QFontMetricsF(font()).horizontalAdvance(title))) + 5;
}

void KobSpinControl::ResizeToPreferred()
{
    QSize field = box->sizeHint();
    // The field gets at least 60 pixels: a label strip of 46 and a size hint of 48 make the
    // control 106 wide.
    resize(label_width() + std::max(field.width(), 60), field.height());
}

void KobSpinControl::SetLabel(const QString &label)
{
    title = label;
    ResizeToPreferred();
    update();
}

int KobSpinControl::Value() const { return box->value(); }
void KobSpinControl::SetValue(int v) { box->setValue(v); }

void KobSpinControl::resizeEvent(QResizeEvent *event)
{
    int x = label_width();
    // A control narrower than its label still leaves the field 1 pixel, never a negative width.
    box->setGeometry(x, 0, std::max(1, width() - x), height());
    QWidget::resizeEvent(event);
}

void KobSpinControl::paintEvent(QPaintEvent *)
{
    if (title.isEmpty())
        return;
    QPainter p(this);
    p.setPen(isEnabled() ? QColor(0, 0, 0) : QColor(128, 128, 128));
    p.drawText(QRect(0, 0, label_width(), height()), Qt::AlignLeft | Qt::AlignVCenter, title);
}

// ---- The statements --------------------------------------------------------

result KobInterface::SpinControl(double x, double y, const char *id, const char *label, int min,
                                 int max, int step, const char *view)
{
    KobView *parent;
    KobWindow *w;
    if (result r = find_window(view, &parent, &w); !r.empty())
        return r;
    auto *s = new KobSpinControl(QPoint(point(x), point(y)), QString::fromUtf8(id),
                                 QString::fromUtf8(label), min, max, step, parent);
    place_control(s, parent);
    // It shows the colour of the view it sits in.
    QPalette pal = s->palette();
    pal.setColor(QPalette::Window, parent->viewColor());
    s->setPalette(pal);
    return {};
}

static KobSpinControl *find_spin(KobInterface *app, const char *id)
{
    return qobject_cast<KobSpinControl *>(app->FindWidget(
        id, [](QWidget *w) { return qobject_cast<KobSpinControl *>(w) != nullptr; }));
}

result KobInterface::SpinControl(const char *id, int value)
{
    KobSpinControl *s = find_spin(this, id);
    if (!s)
        return Error(id, "SPINCONTROL");
    // A value outside the range ends up at the nearer limit, since QSpinBox clamps it.
    s->SetValue(value);
    return {};
}

result KobInterface::SpinControlGet(const char *id, int *value)
{
    *value = 0;
    // The result is already 0 here, so an unknown id leaves 0 in it along with the error.
    KobSpinControl *s = find_spin(this, id);
    if (!s)
        return Error(id, "SPINCONTROL");
    *value = s->Value();
    return {};
}

} // namespace kob::gui
