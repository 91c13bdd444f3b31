// Finding the targets of an action the way the program's statements find
// them: windows by the identifier they were opened with, widgets and views
// by the widget search below the registered views.
#include "gui/actions/step.h"

#include <cstdlib>
#include <unistd.h>

#include "gui/dialogs.h"
#include "gui/kob_gui.h"

namespace kob::gui::actions {

Step::~Step()
{
    if (fd >= 0)
        close(fd);
}

int Step::number(size_t i) const { return static_cast<int>(std::strtol(arg(i).c_str(), nullptr, 10)); }

QWidget *Step::widget(size_t i, bool visible)
{
    KobInterface *app = KobInterface::instance();
    QWidget *w = app ? app->FindWidget(arg(i).c_str()) : nullptr;
    // The dialog the program waits for goes by its kind: alert, filepanel or pagesetup.
    if (QDialog *d = waiting_dialog(); !w && d && d->objectName() == QString::fromStdString(arg(i)))
        w = d;
    if (!w) {
        reason = "nothing is named " + quoted(arg(i));
        return nullptr;
    }
    if (visible && !(w->isVisible() && w->window()->windowHandle())) {
        reason = quoted(arg(i)) + " is not visible";
        return nullptr;
    }
    return w;
}

KobWindow *Step::window(size_t i, bool visible)
{
    KobInterface *app = KobInterface::instance();
    auto *view = app ? qobject_cast<KobView *>(app->registry.GetView(arg(i).c_str())) : nullptr;
    auto *w = view ? qobject_cast<KobWindow *>(view->window()) : nullptr;
    if (!w) {
        reason = "no window is open as " + quoted(arg(i));
        return nullptr;
    }
    if (visible && !(w->isVisible() && w->windowHandle())) {
        reason = "the window " + quoted(arg(i)) + " is not visible";
        return nullptr;
    }
    return w;
}

} // namespace kob::gui::actions
