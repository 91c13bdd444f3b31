// The actions on the rows of list, tree and column boxes and on the items of
// drop boxes: the row is scrolled into view and clicked as a user clicks it;
// a drop box is clicked open and its item clicked in the menu.
#include "gui/actions/handlers.h"
#include "gui/widgets/drop_box.h"
#include "gui/widgets/row_view.h"
#include "gui/widgets/tree_box.h"

namespace kob::gui::actions {

namespace {

Outcome click_row_times(Step &s, int count)
{
    QWidget *w = s.widget(0);
    if (!w)
        return s.wait();
    auto *box = qobject_cast<KobRowView *>(w);
    if (!box)
        return s.fail(quoted(s.arg(0)) + " is no list, tree or column box");
    const int n = s.number(1);
    if (n < 1)
        return s.fail("rows are counted from 1");
    auto *tree = qobject_cast<KobOutlineListView *>(box);
    if (tree && n >= 1 && n <= tree->FullListCountItems() && tree->IsHidden(n - 1))
        return s.wait("row " + std::to_string(n) + " of " + quoted(s.arg(0)) +
                      " lies under a collapsed head");
    // A user scrolls the row into view first.
    const QRect row = box->itemRect(n - 1, true);
    if (row.isEmpty())
        return s.wait(quoted(s.arg(0)) + " has no row " + std::to_string(n));
    return click_at(s, box, row.center(), count);
}

} // namespace

Outcome click_row(Step &s) { return click_row_times(s, 1); }
Outcome double_click_row(Step &s) { return click_row_times(s, 2); }

Outcome choose(Step &s)
{
    QWidget *w = s.widget(0);
    if (!w)
        return s.wait();
    auto *box = qobject_cast<KobMenuField *>(w);
    if (!box)
        return s.fail(quoted(s.arg(0)) + " is no drop box");
    const int n = s.number(1);
    if (n < 1 || n > box->CountItems())
        return s.wait(quoted(s.arg(0)) + " has no item " + std::to_string(n));
    if (box->IsSeparator(n - 1))
        return s.fail("item " + std::to_string(n) + " of " + quoted(s.arg(0)) +
                      " is a separator");
    if (!box->isEnabled())
        return s.fail(quoted(s.arg(0)) + " is disabled");
    if (s.phase == 0) {
        const Outcome opened = click_at(s, box, box->fieldRect().center(), 1);
        if (opened != Outcome::done)
            return opened;
        // The menu opens; the user clicks its item a moment later.
        s.phase = 1;
        return s.wait();
    }
    KobPopUpMenu *menu = box->openMenu();
    if (!menu || !menu->isVisible())
        return s.wait("the menu of " + quoted(s.arg(0)) + " did not open");
    for (QAction *a : menu->actions())
        if (a->data().toInt() == n - 1)
            return click_at(s, menu, menu->actionGeometry(a).center(), 1);
    return s.fail("the menu of " + quoted(s.arg(0)) + " has no item " + std::to_string(n));
}

} // namespace kob::gui::actions
