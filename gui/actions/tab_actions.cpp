// The action on tab views: a user clicks a tab.
#include <QTabBar>

#include "gui/actions/handlers.h"
#include "gui/widgets/tab_view.h"

namespace kob::gui::actions {

// Waits until the view is visible, then clicks the centre of the numbered tab.
Outcome tab(Step &s)
{
    QWidget *w = s.widget(0);
    if (!w)
        return s.wait();
    auto *tabs = qobject_cast<KobTabView *>(w);
    if (!tabs)
        return s.fail(quoted(s.arg(0)) + " is no tab view");
    const int n = s.number(1);
    if (n < 1)
        return s.fail("tabs are numbered from 1");
    // The program may still add tabs, so too high a number waits instead of failing.
    if (n > tabs->count())
        return s.wait(quoted(s.arg(0)) + " has " + std::to_string(tabs->count()) + " tabs");
    QTabBar *bar = tabs->tabBar();
    // The bar counts from 0: tab 3 is tabRect(2).
    return click_at(s, bar, bar->tabRect(n - 1).center(), 1);
}

} // namespace kob::gui::actions
