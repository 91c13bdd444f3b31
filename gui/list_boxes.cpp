// LISTBOX and DROPBOX with their ADD, REMOVE, CLEAR, SELECT, SORT, GET$,
// COUNT and GET forms. Positions are 1-based; a drop box's GET answers the
// 0-based index of its marked item.
#include <algorithm>

#include "gui/item_boxes.h"
#include "gui/widgets/drop_box.h"
#include "gui/widgets/list_box.h"

namespace kob::gui {

// Kinds 0 to 3 work as two bits, 1 for the vertical bar and 2 for the horizontal. Comparing values
// instead of testing the bit keeps the answer in step with set_scroll_bars: kind 6 has bit 2 set,
// yet it falls back to 1 there and answers false here.
bool has_horizontal_bar(int kind) { return kind == 2 || kind == 3; }

void set_scroll_bars(KobRowView *box, int kind)
{
    // This must come before the bit tests: -1 has every bit set and would turn both bars on.
    if (kind < 0 || kind > 3)
        kind = 1;
    box->setVerticalScrollBarPolicy(kind & 1 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    box->setHorizontalScrollBarPolicy(kind & 2 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    // Only kind 0 loses its frame; a kind out of range is 1 by now and keeps it.
    box->setFrameStyle(kind == 0 ? QFrame::NoFrame : QFrame::StyledPanel | QFrame::Sunken);
}

void place_box(KobRowView *box, KobView *parent)
{
    auto *w = qobject_cast<KobWindow *>(parent->window());
    // A parent whose top-level widget is no KobWindow gives a null w and gets FOLLOW_ALL, as does
    // a window whose layoutMode is -1.
    box->setProperty("kob_follow", w && w->layoutMode != -1 ? w->layoutMode : FOLLOW_ALL);
    place_control(box, parent, true);
}

// ---- LISTBOX ------------------------------------------------------------------

result KobInterface::CreateListBox(const QRect &frame, const char *id, int scrollbars,
                                   const char *view)
{
    KobView *parent;
    KobWindow *w;
    // A non-empty result is an error. parent has no initial value, so it may be used only after
    // this check.
    if (result r = find_window(view, &parent, &w); !r.empty())
        return r;
    auto *box = new KobListView(frame, QString::fromUtf8(id), has_horizontal_bar(scrollbars),
                                parent);
    set_scroll_bars(box, scrollbars);
    place_box(box, parent);
    return {};
}

result KobInterface::ListboxAdd(const char *id, const char *item)
{
    return on_box<KobListView>(this, id, "LISTBOX", [&](KobListView *box) {
        box->AddItem(QString::fromUtf8(item), box->CountItems());
    });
}

result KobInterface::ListboxAdd(const char *id, int position, const char *item)
{
    return on_box<KobListView>(this, id, "LISTBOX", [&](KobListView *box) {
        // One past the end is allowed, so that an item can be appended: with 3 items, positions 1
        // to 4 pass and 4 becomes index 3. Other positions change nothing and raise no error here.
        if (position >= 1 && position <= box->CountItems() + 1)
            box->AddItem(QString::fromUtf8(item), position - 1);
    });
}

result KobInterface::ListboxRemove(const char *id, int position)
{
    return on_box<KobListView>(this, id, "LISTBOX", [&](KobListView *box) {
        if (position >= 1 && position <= box->CountItems())
            box->RemoveItem(position - 1);
    });
}

result KobInterface::RemoveItem(const char *id, const char *item)
{
    // The return type is spelled out because a lambda cannot deduce one from "return {}".
    return on_box<KobListView>(this, id, "LISTBOX", [&](KobListView *box) -> result {
        // One call removes one item, the one IndexOf answers, so equal texts need further calls.
        // Unlike removal by position, a miss is an error.
        const int i = box->IndexOf(QString::fromUtf8(item));
        if (i < 0)
            return ErrorGen("Item not found");
        box->RemoveItem(i);
        return {};
    });
}

result KobInterface::ClearItems(const char *id)
{
    return on_box<KobListView>(this, id, "LISTBOX", [](KobListView *box) { box->MakeEmpty(); });
}

result KobInterface::ListboxSelect(const char *id, int position)
{
    return on_box<KobListView>(this, id, "LISTBOX", [&](KobListView *box) {
        // Position 0 is passed on as index -1 with false; any other position out of range leaves
        // the selection alone.
        if (position == 0)
            box->setSelectedItem(-1, false);
        else if (position >= 1 && position <= box->CountItems())
            box->setSelectedItem(position - 1, true);
    });
}

result KobInterface::ListSort(const char *id)
{
    return on_box<KobListView>(this, id, "LISTBOX", [](KobListView *box) { box->SortItems(); });
}

result KobInterface::ListboxGet(const char *id, int position, std::string *item)
{
    return on_box<KobListView>(this, id, "LISTBOX", [&](KobListView *box) -> result {
        // The range is checked before the item is read, and on an error *item keeps the caller's
        // value.
        if (position < 1 || position > box->CountItems())
            return ErrorGen("Item not found");
        *item = box->ItemAt(position - 1).toStdString();
        return {};
    });
}

result KobInterface::ListboxCount(const char *id, int *count)
{
    return on_box<KobListView>(this, id, "LISTBOX",
                               [&](KobListView *box) { *count = box->CountItems(); });
}

result KobInterface::ListboxGetNum(const char *id, int *position)
{
    // Adding 1 turns the index into a position, and -1 into 0, the value ListboxSelect takes for
    // no item.
    return on_box<KobListView>(this, id, "LISTBOX",
                               [&](KobListView *box) { *position = box->selectedItem() + 1; });
}

// ---- DROPBOX ------------------------------------------------------------------

result KobInterface::CreateDropBox(const QRect &frame, const char *id, const char *label,
                                   const char *view)
{
    KobView *parent;
    KobWindow *w;
    if (result r = find_window(view, &parent, &w); !r.empty())
        return r;
    auto *box = new KobMenuField(frame, QString::fromUtf8(id), QString::fromUtf8(label), parent);
    place_control(box, parent);
    return {};
}

// A drop box's position as an index: clamped to its items, -1 when it has none.
static int clamped_index(const KobMenuField *box, int position)
{
    const int n = box->CountItems();
    // The empty case is tested first because std::clamp is undefined when its upper bound, here 0,
    // is below its lower bound 1. With 3 items, position 0 gives index 0 and position 7 gives
    // index 2.
    return n == 0 ? -1 : std::clamp(position, 1, n) - 1;
}

result KobInterface::CreateItem(const char *id, const char *item)
{
    return on_box<KobMenuField>(this, id, "DROPBOX", [&](KobMenuField *box) {
        box->AddItem(QString::fromUtf8(item));
    });
}

result KobInterface::DropBoxSelect(const char *id, int position)
{
    return on_box<KobMenuField>(this, id, "DROPBOX", [&](KobMenuField *box) {
        if (int i = clamped_index(box, position); i >= 0)
            box->SetMarked(i);
    });
}

result KobInterface::DropBoxRemove(const char *id, int position)
{
    return on_box<KobMenuField>(this, id, "DROPBOX", [&](KobMenuField *box) {
        // Clamping applies to removal too: with 4 items, position 9 removes the last one and
        // position 0 the first.
        if (int i = clamped_index(box, position); i >= 0)
            box->RemoveItem(i);
    });
}

result KobInterface::DropBoxClear(const char *id)
{
    return on_box<KobMenuField>(this, id, "DROPBOX", [](KobMenuField *box) { box->MakeEmpty(); });
}

result KobInterface::DropBoxGet(const char *id, int position, std::string *item)
{
    return on_box<KobMenuField>(this, id, "DROPBOX", [&](KobMenuField *box) {
        // An empty box leaves *item as the caller set it and raises no error here, whereas
        // ListboxGet answers "Item not found".
        if (int i = clamped_index(box, position); i >= 0)
            *item = box->ItemLabel(i).toStdString();
    });
}

result KobInterface::DropBoxCount(const char *id, int *count)
{
    return on_box<KobMenuField>(this, id, "DROPBOX",
                                [&](KobMenuField *box) { *count = box->CountItems(); });
}

result KobInterface::DropboxGetNum(const char *id, int *index)
{
    // The index goes out without the 1 that ListboxGetNum adds. To mark the same item again
    // through DropBoxSelect a caller must add it: index 2 is position 3.
    return on_box<KobMenuField>(this, id, "DROPBOX",
                                [&](KobMenuField *box) { *index = box->Marked(); });
}

} // namespace kob::gui
