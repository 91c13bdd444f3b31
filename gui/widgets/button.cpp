// KobButton and BUTTON: a click reports the button's id.
#include "gui/kob_gui.h"
#include "gui/widgets/control.h"
#include "gui/widgets/button.h"

namespace kob::gui {

KobButton::KobButton(const QRect &frame, const QString &name, const QString &label,
                     QWidget *parent)
    : QPushButton(button_label(label), parent)
{
    setObjectName(name);
    // Marks the button as a control, which the OPTION forms test before they change a label, the
    // enabled state or visibility.
    setProperty("kob_control", true);
    setFont(system_font(0));
    setGeometry(frame);
    setFocusPolicy(Qt::StrongFocus);
    track_mouse(this, &mouse);
    // The signal comes from mouse and keyboard presses alike, and from click() in code. The id is
    // read when the click happens, not when the button is made; a button with the id ok posts
    // "ok|".
    connect(this, &QPushButton::clicked, this,
            [this] { post_entry(this, control_id(this) + "|"); });
}

result KobInterface::CreateButton(const QRect &frame, const char *id, const char *label,
                                  const char *view)
{
    KobView *parent;
    KobWindow *w;
    if (result r = find_window(view, &parent, &w); !r.empty())
        return r;
    auto *b = new KobButton(frame, QString::fromUtf8(id), QString::fromUtf8(label), parent);
    place_control(b, parent);
    return {};
}

} // namespace kob::gui
