// TREEBOX and its ADD, REMOVE, CLEAR, SELECT, EXPAND, COLLAPSE, SORT, GET$,
// COUNT and GET forms. Positions count the full list, collapsed children
// included; lookups by text take the first item of exactly that text.
#include "gui/item_boxes.h"
#include "gui/widgets/tree_box.h"

namespace kob::gui {

using Tree = KobOutlineListView;

// The lookup runs before anything is built, so a failed one returns its error and leaves no
// half-made box behind.
result KobInterface::TreeBox1(const QRect &frame, const char *id, int scrollbars,
                              const char *view)
{
    KobView *parent;
    KobWindow *w;
    if (result r = find_window(view, &parent, &w); !r.empty())
        return r;
    auto *box = new Tree(frame, QString::fromUtf8(id), has_horizontal_bar(scrollbars), parent);
    set_scroll_bars(box, scrollbars);
    place_box(box, parent);
    return {};
}

// Appends at the outermost level: the count of the full list is the index just past the last item,
// and level 0 puts the new item under no head.
result KobInterface::TreeBox2(const char *id, const char *item)
{
    return on_box<Tree>(this, id, "TREEBOX", [&](Tree *box) {
        box->AddItem(QString::fromUtf8(item), box->FullListCountItems(), 0);
    });
}

result KobInterface::TreeBox3(const char *id, const char *head, const char *item, int expanded)
{
    return on_box<Tree>(this, id, "TREEBOX", [&](Tree *box) -> result {
        const int h = box->IndexOf(QString::fromUtf8(head));
        if (h < 0)
            return ErrorGen("Item not found");
        // As the last child, so that the items stay in the order they came in.
        box->AddUnder(QString::fromUtf8(item), h);
        // Values below 1, negatives included, collapse the head, and that comes after the item has
        // gone in. With 1 or more no call is made here, so the statement does not itself ask for a
        // collapsed head to open.
        if (expanded < 1)
            box->SetExpanded(h, false);
        return {};
    });
}

// Inserts before the item now at that position and takes over its level, so the new item becomes
// its sibling. Past the end, or in an empty box, the item is appended at level 0 instead.
result KobInterface::TreeBox12(const char *id, const char *item, int position)
{
    return on_box<Tree>(this, id, "TREEBOX", [&](Tree *box) {
        // The clamp comes before the subtraction, so 0 and negative positions mean the first place
        // and the smallest int cannot overflow. With five items, position 3 gives index 2; with
        // two items, index 2 is past the end and the item is appended.
        const int at = std::max(position, 1) - 1;
        if (at >= box->FullListCountItems())
            box->AddItem(QString::fromUtf8(item), box->FullListCountItems(), 0);
        else
            box->AddItem(QString::fromUtf8(item), at, box->LevelOf(at));
    });
}

result KobInterface::TreeBox5(const char *id, const char *item)
{
    return on_box<Tree>(this, id, "TREEBOX", [&](Tree *box) -> result {
        const int i = box->IndexOf(QString::fromUtf8(item));
        if (i < 0)
            return ErrorGen("Item not found");
        box->RemoveItem(i);
        return {};
    });
}

// A position outside 1 to the count removes nothing and raises no error here, unlike the removal
// by text above.
result KobInterface::TreeBox8(const char *id, int position)
{
    return on_box<Tree>(this, id, "TREEBOX", [&](Tree *box) {
        if (position >= 1 && position <= box->FullListCountItems())
            box->RemoveItem(position - 1);
    });
}

result KobInterface::TreeBox9(const char *id, const char *head, const char *item)
{
    return on_box<Tree>(this, id, "TREEBOX", [&](Tree *box) -> result {
        const QString head_text = QString::fromUtf8(head), item_text = QString::fromUtf8(item);
        // The heads of that name in turn; the first with such an item below it.
        for (int h = box->IndexOf(head_text); h >= 0; h = box->IndexOf(head_text, h + 1)) {
            // The search starts behind the head, so a head whose own text equals the item's is not
            // taken for its child. The end is exclusive: for a head at 2 whose subtree ends at 5,
            // a hit at 3 or 4 counts, while one at 6 sends the loop on to the next head of that
            // name.
            const int i = box->IndexOf(item_text, h + 1);
            if (i >= 0 && i < box->SubtreeEnd(h)) {
                box->RemoveItem(i);
                return {};
            }
        }
        return ErrorGen("Item not found");
    });
}

result KobInterface::TreeBox4(const char *id)
{
    return on_box<Tree>(this, id, "TREEBOX", [](Tree *box) { box->MakeEmpty(); });
}

// Position 0 clears the selection. A position out of range, or one hidden under a collapsed head,
// changes nothing: the earlier selection stays and no error is raised here.
result KobInterface::TreeBox7(const char *id, int position)
{
    return on_box<Tree>(this, id, "TREEBOX", [&](Tree *box) {
        if (position == 0)
            box->setSelectedItem(-1, false);
        else if (position >= 1 && position <= box->FullListCountItems() &&
                 !box->IsHidden(position - 1))
            box->setSelectedItem(position - 1, true);
    });
}

// EXPAND and COLLAPSE.
static result set_expanded(KobInterface *app, const char *id, const char *item, bool expanded)
{
    return on_box<Tree>(app, id, "TREEBOX", [&](Tree *box) -> result {
        const int i = box->IndexOf(QString::fromUtf8(item));
        if (i < 0)
            return KobInterface::ErrorGen("Item not found");
        box->SetExpanded(i, expanded);
        return {};
    });
}

result KobInterface::TreeBox10(const char *id, const char *item)
{
    return set_expanded(this, id, item, true);
}

result KobInterface::TreeBox11(const char *id, const char *item)
{
    return set_expanded(this, id, item, false);
}

result KobInterface::TreeSort(const char *) { return ErrorGen("Sorry, this command is not working yet"); }

// The text is written on success alone; after an error *item still holds what the caller had in
// it.
result KobInterface::TreeboxGet(const char *id, int position, std::string *item)
{
    return on_box<Tree>(this, id, "TREEBOX", [&](Tree *box) -> result {
        // Every position of the full list has an item; only others reach this.
        if (position < 1 || position > box->FullListCountItems())
            return Error(id, "TREEBOX");
        *item = box->ItemAt(position - 1).toStdString();
        return {};
    });
}

result KobInterface::TreeboxCount(const char *id, int *count)
{
    return on_box<Tree>(this, id, "TREEBOX",
                        [&](Tree *box) { *count = box->FullListCountItems(); });
}

// The shift from index to position also turns an index of -1, no selection, into 0, which is the
// value that clears the selection in TreeBox7. Index 2 is reported as 3.
result KobInterface::TreeboxGetNum(const char *id, int *position)
{
    return on_box<Tree>(this, id, "TREEBOX",
                        [&](Tree *box) { *position = box->selectedItem() + 1; });
}

} // namespace kob::gui
