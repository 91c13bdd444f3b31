// KobCheckBox, CHECKBOX and CHECKBOX SET (which also sets image check boxes).
#include "gui/kob_gui.h"
#include "gui/widgets/control.h"
#include "gui/widgets/check_box.h"
#include "gui/widgets/picture_button.h"

namespace kob::gui {

std::string toggle_entry(const QWidget *control, bool on)
{
    // A control whose id is c1 gives "c1:ON|" when it is switched on.
    return control_id(control) + (on ? ":ON|" : ":OFF|");
}

KobCheckBox::KobCheckBox(const QPoint &at, const QString &name, const QString &label,
                         QWidget *parent)
    : QCheckBox(button_label(label), parent)
{
    setObjectName(name);
    setProperty("kob_control", true);
    setFont(system_font(0));
    // Starts as a single point and takes its preferred size.
    setGeometry(QRect(at, QSize(2, 2)));
    // Comes after the label and the font are set, because the preferred size is computed from
    // both.
    resize(sizeHint());
    setFocusPolicy(Qt::StrongFocus);
    track_mouse(this, &mouse);
    // Uses clicked and not toggled: setChecked emits toggled alone, so states set by the program
    // post no entry.
    connect(this, &QCheckBox::clicked, this,
            [this](bool on) { post_entry(this, toggle_entry(this, on)); });
}

result KobInterface::CreateCheckBox(double x, double y, const char *id, const char *label,
                                    int selected, const char *view)
{
    KobView *parent;
    KobWindow *w;
    if (result r = find_window(view, &parent, &w); !r.empty())
        return r;
    auto *c = new KobCheckBox(QPoint(point(x), point(y)), QString::fromUtf8(id),
                              QString::fromUtf8(label), parent);
    // Only values above 0 check the box at creation, while CheckboxSet below takes any value but
    // 0: -1 leaves a new box clear but checks an existing one.
    if (selected > 0)
        c->setChecked(true);
    place_control(c, parent);
    return {};
}

result KobInterface::CheckboxSet(const char *id, int selected)
{
    QWidget *found =
        FindWidget(id, [](QWidget *w) { return qobject_cast<KobCheckBox *>(w) != nullptr; });
    // Second search, made when no check box has the id: picture buttons qualify if they have two
    // states, so a plain picture button is not switched by this statement.
    if (!found)
        found = FindWidget(id, [](QWidget *w) {
            auto *p = qobject_cast<KobPictureButton *>(w);
            return p && p->twoState();
        });
    if (!found)
        return Error(id, "CHECKBOX");
    // One of the two casts must succeed, since each search let through just its own type.
    if (auto *c = qobject_cast<KobCheckBox *>(found))
        c->setChecked(selected != 0);
    else
        qobject_cast<KobPictureButton *>(found)->setChecked(selected != 0);
    return {};
}

} // namespace kob::gui
