// What the statements of the list, drop, tree and column boxes share.
#pragma once

#include <type_traits>

#include "gui/kob_gui.h"

namespace kob::gui {

class KobRowView;

// The widget named id of class W, found as every widget statement finds it.
template <class W> W *find_box(KobInterface *app, const char *id)
{
    return qobject_cast<W *>(
        app->FindWidget(id, [](QWidget *w) { return qobject_cast<W *>(w) != nullptr; }));
}

// Runs act on the box named id of class W; without one, the error names
// the statement's kind. act returns nothing, or a result of its own.
template <class W, class F>
result on_box(KobInterface *app, const char *id, const char *kind, F act)
{
    W *box = find_box<W>(app, id);
    if (!box)
        return KobInterface::Error(id, kind);
    if constexpr (std::is_void_v<decltype(act(box))>) {
        act(box);
        return {};
    } else {
        return act(box);
    }
}

// The scroll bars of a list or tree box: 0 none, 1 vertical, 2 horizontal,
// 3 both; any other number counts as 1. Whether it has a horizontal bar.
bool has_horizontal_bar(int kind);
void set_scroll_bars(KobRowView *box, int kind);

// A new list or tree box follows the window's layout, or all four sides.
void place_box(KobRowView *box, KobView *parent);

} // namespace kob::gui
