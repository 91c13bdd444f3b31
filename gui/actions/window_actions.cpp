// Windows as a user and the window manager handle them: waiting for a title,
// the close box, making a window the active one.
#include <QWindow>

#include "gui/actions/handlers.h"
#include "gui/kob_gui.h"

namespace kob::gui::actions {

Outcome wait_title(Step &s)
{
    KobWindow *w = s.window(0, false);
    if (!w)
        return s.wait();
    const std::string title = w->windowTitle().toStdString();
    if (title != s.arg(1))
        return s.wait("the title of " + quoted(s.arg(0)) + " is " + quoted(title));
    return Outcome::done;
}

// The close box: the request goes the way the window manager's does, through
// the platform window, and the window decides.
Outcome close_window(Step &s)
{
    KobWindow *w = s.window(0);
    if (!w)
        return s.wait();
    w->windowHandle()->close();
    return Outcome::done;
}

// Done once the window is the active one.
Outcome activate_window(Step &s)
{
    KobWindow *w = s.window(0);
    if (!w)
        return s.wait();
    if (s.phase++ == 0)
        w->Activate();
    if (!w->isActiveWindow())
        return s.wait("the window " + quoted(s.arg(0)) + " did not become active");
    return Outcome::done;
}

} // namespace kob::gui::actions
