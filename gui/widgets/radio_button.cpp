// KobRadioButton, RADIOBUTTON and RADIOBUTTON SET.
#include "gui/kob_gui.h"
#include "gui/widgets/control.h"
#include "gui/widgets/radio_button.h"

namespace kob::gui {

KobRadioButton::KobRadioButton(const QPoint &at, const QString &name, const QString &label,
                               QWidget *parent)
    : QRadioButton(button_label(label), parent)
{
    setObjectName(name);
    setProperty("kob_control", true);
    setFont(system_font(0));
    // The size here is a placeholder; only the position matters. The next line takes the real size
    // from the label, which is why the font has to be set before.
    setGeometry(QRect(at, QSize(2, 2)));
    resize(sizeHint());
    setFocusPolicy(Qt::StrongFocus);
    track_mouse(this, &mouse);
    // Only a button that becomes selected reports; the ones it clears do not.
    connect(this, &QRadioButton::toggled, this, [this](bool on) {
        // toggled also fires when the program changes the state, so SetValue(true) on an
        // unselected button posts an entry just as a click does.
        if (on)
            post_entry(this, control_id(this) + "|");
    });
}

void KobRadioButton::SetValue(bool on)
{
    // Selecting needs no detour, since Qt clears the rest of the group itself, and a button that
    // is already clear stays as it is.
    if (on || !isChecked()) {
        setChecked(on);
        return;
    }
    // Qt keeps the selected button of a group selected; step out of the group.
    setAutoExclusive(false);
    setChecked(false);
    // Back in the group, so that selecting another button later clears this one again and the
    // other way round.
    setAutoExclusive(true);
}

result KobInterface::CreateRadioButton(double x, double y, const char *id, const char *label,
                                       int selected, const char *view)
{
    KobView *parent;
    KobWindow *w;
    if (result r = find_window(view, &parent, &w); !r.empty())
        return r;
    auto *b = new KobRadioButton(QPoint(point(x), point(y)), QString::fromUtf8(id),
                                 QString::fromUtf8(label), parent);
    // Zero or a negative value creates the button unselected and leaves the group's present
    // selection alone.
    if (selected > 0)
        b->SetValue(true);
    place_control(b, parent);
    return {};
}

result KobInterface::RadioSet(const char *id, int selected)
{
    auto *b = qobject_cast<KobRadioButton *>(FindWidget(
        id, [](QWidget *w) { return qobject_cast<KobRadioButton *>(w) != nullptr; }));
    // The search accepts radio buttons only, so an id that belongs to another kind of control ends
    // here as an error too.
    if (!b)
        return Error(id, "RADIOBUTTON");
    b->SetValue(selected != 0);
    return {};
}

} // namespace kob::gui
