// KobOutlineListView: the full list of a tree box, which of its items are
// shown, and the latches with which the user expands and collapses heads.
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <climits>

#include "gui/widgets/list_box.h"
#include "gui/widgets/tree_box.h"

namespace kob::gui {

// Each level moves an item this far right; the latch sits in the first part.
constexpr int level_indent = 16;
// With a step of 16, latchRect's (16 - 9) / 2 = 3 leaves 3 pixels to the left of the latch and 4
// to its right.
constexpr int latch_size = 9;

KobOutlineListView::KobOutlineListView(const QRect &frame, const QString &name,
                                       bool measure_widths, QWidget *parent)
    : KobRowView(frame, name, parent), measure(measure_widths), line_height(text_row_height(this))
{
}

int KobOutlineListView::IndexOf(const QString &text, int from) const
{
    for (int i = std::max(from, 0); i < FullListCountItems(); i++)
        if (ItemAt(i) == text)
            return i;
    return -1;
}

// The levels alone hold the tree: the items below i are the run of deeper ones right after it.
// With levels 0, 1, 2, 1, 0, SubtreeEnd(0) is 4 and SubtreeEnd(1) is 3; a leaf gives i + 1.
int KobOutlineListView::SubtreeEnd(int i) const
{
    const int level = LevelOf(i);
    int end = i + 1;
    while (end < FullListCountItems() && LevelOf(end) > level)
        end++;
    return end;
}

bool KobOutlineListView::IsHidden(int i) const
{
    // Walking back, the first item with a smaller level is the parent; level then drops to the
    // parent's, so siblings and their subtrees are passed over and only ancestors are asked.
    int level = LevelOf(i);
    for (int j = i - 1; j >= 0 && level > 0; j--) {
        if (LevelOf(j) < level) {
            if (!IsExpanded(j))
                return true;
            level = LevelOf(j);
        }
    }
    return false;
}

void KobOutlineListView::AddItem(const QString &text, int at, int level)
{
    // `at` must lie between 0 and the item count. The item has to be in the list before
    // textLeft(at) reads its level below.
    items.insert(items.begin() + at, Item{text, level, true});
    itemsInserted(at, 1);
    if (measure)
        widest = std::max(widest, textLeft(at) + fontMetrics().horizontalAdvance(text) + 4);
    rowsChanged(0);
}

void KobOutlineListView::AddUnder(const QString &text, int head)
{
    AddItem(text, SubtreeEnd(head), LevelOf(head) + 1);
}

void KobOutlineListView::RemoveItem(int i)
{
    // Taken before the erase, since SubtreeEnd reads the levels of the items that go.
    const int end = SubtreeEnd(i);
    items.erase(items.begin() + i, items.begin() + end);
    itemsRemoved(i, end - i);
    rowsChanged(0);
}

void KobOutlineListView::MakeEmpty()
{
    itemsRemoved(0, FullListCountItems());
    items.clear();
    widest = 0;
    rowsChanged(0);
}

void KobOutlineListView::SetExpanded(int i, bool expanded)
{
    if (IsExpanded(i) == expanded)
        return;
    items[static_cast<size_t>(i)].expanded = expanded;
    rowsChanged(0);
}

void KobOutlineListView::prepareRows()
{
    // One pass fills both maps. With levels 0, 1, 2, 1 and item 1 collapsed, item 2 is skipped:
    // shown becomes 0, 1, 3 and shown_at becomes 0, 1, -1, 2.
    shown.clear();
    shown_at.assign(items.size(), -1);
    // Items deeper than hide_below lie under a collapsed head.
    int hide_below = INT_MAX;
    for (int i = 0; i < FullListCountItems(); i++) {
        const Item &item = items[static_cast<size_t>(i)];
        if (item.level > hide_below)
            continue;
        hide_below = item.expanded ? INT_MAX : item.level;
        shown_at[static_cast<size_t>(i)] = static_cast<int>(shown.size());
        shown.push_back(i);
    }
}

int KobOutlineListView::rowOfItem(int item) const
{
    // The bound is the size of shown_at, which is as long as the list was when prepareRows last
    // ran.
    return item >= 0 && item < static_cast<int>(shown_at.size())
               ? shown_at[static_cast<size_t>(item)]
               : -1;
}

int KobOutlineListView::textLeft(int i) const { return (LevelOf(i) + 1) * level_indent; }

QRect KobOutlineListView::latchRect(int i, int height) const
{
    // Relative to the row's own corner: level 1 in a row 21 high gives x = 16 + 3 = 19 and y = 6.
    const int x = LevelOf(i) * level_indent + (level_indent - latch_size) / 2;
    return QRect(x, (height - latch_size) / 2, latch_size, latch_size);
}

void KobOutlineListView::paintRow(QPainter &p, int row, const QRect &r, bool selected)
{
    const int i = itemOfRow(row);
    p.fillRect(r, rowBackground(selected));
    const QColor ink = selected ? selection_text : text_colour;
    if (HasChildren(i)) {
        // A triangle pointing right when collapsed, down when expanded.
        const QRectF box = latchRect(i, r.height()).translated(r.topLeft());
        QPainterPath triangle;
        if (IsExpanded(i)) {
            triangle.moveTo(box.left(), box.top() + 2);
            triangle.lineTo(box.right(), box.top() + 2);
            triangle.lineTo(box.center().x(), box.bottom() - 1);
        } else {
            triangle.moveTo(box.left() + 2, box.top());
            triangle.lineTo(box.right() - 1, box.center().y());
            triangle.lineTo(box.left() + 2, box.bottom());
        }
        triangle.closeSubpath();
        p.setRenderHint(QPainter::Antialiasing, true);
        p.fillPath(triangle, ink);
        p.setRenderHint(QPainter::Antialiasing, false);
    }
    paint_row_text(p, r, textLeft(i), ItemAt(i), ink);
}

bool KobOutlineListView::pressedRow(int row, QPoint at)
{
    const int i = itemOfRow(row);
    // The 3 pixel margin makes the 9 pixel latch a 15 pixel target. A leaf draws no latch, so a
    // press there is not taken.
    if (!HasChildren(i) || !latchRect(i, rowHeight(row)).adjusted(-3, -3, 3, 3).contains(at))
        return false;
    SetExpanded(i, !IsExpanded(i));
    return true;
}

bool KobOutlineListView::keyOnItem(int item, int key)
{
    if (!HasChildren(item) || (key != Qt::Key_Left && key != Qt::Key_Right))
        return false;
    // Left collapses and Right expands; the key counts as used even when the head is already in
    // that state.
    SetExpanded(item, key == Qt::Key_Right);
    return true;
}

} // namespace kob::gui
