// KobListView: the items of a list box and how its rows look.
#include <QPainter>
#include <algorithm>
#include <numeric>

#include "gui/widgets/list_box.h"

namespace kob::gui {

// Texts start this far from the left of their row.
constexpr int text_inset = 4;

// A text as the list sorts it.
static QByteArray sort_key(const QString &text)
{
    // Only ASCII letters fold. Each byte of a multi-byte UTF-8 character lies outside the A to Z
    // range, so those characters stay as they are and sort by their bytes.
    QByteArray key = text.toUtf8();
    for (char &c : key)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return key;
}

int text_row_height(const QWidget *box) { return box->fontMetrics().height() + 4; }

void paint_row_text(QPainter &p, const QRect &r, int x, const QString &text, const QColor &colour)
{
    p.setPen(colour);
    p.drawText(QRect(r.left() + x, r.top(), std::max(0, r.width() - x), r.height()),
               Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
}

KobListView::KobListView(const QRect &frame, const QString &name, bool measure_widths,
                         QWidget *parent)
    : KobRowView(frame, name, parent), measure(measure_widths), line_height(text_row_height(this))
{
}

void KobListView::AddItem(const QString &text, int at)
{
    items.insert(items.begin() + at, text);
    // The base class holds the selection as an item index, so it must hear of the shift: with item
    // 2 selected, an insertion at 2 moves the selection to 3.
    itemsInserted(at, 1);
    // A running maximum: a removal does not lower it, and only MakeEmpty sets it back to 0.
    if (measure)
        widest = std::max(widest, fontMetrics().horizontalAdvance(text) + 2 * text_inset);
    rowsChanged(at);
}

void KobListView::RemoveItem(int at)
{
    items.erase(items.begin() + at);
    itemsRemoved(at, 1);
    rowsChanged(at);
}

int KobListView::IndexOf(const QString &text) const
{
    auto found = std::find(items.begin(), items.end(), text);
    return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

void KobListView::MakeEmpty()
{
    // The count has to be read before the items are cleared, because it is the range in which a
    // selection is dropped.
    itemsRemoved(0, CountItems());
    items.clear();
    widest = 0;
    rowsChanged(0);
}

void KobListView::SortItems()
{
    std::vector<QByteArray> keys;
    keys.reserve(items.size());
    for (const QString &t : items)
        keys.push_back(sort_key(t));
    // Indexes are sorted rather than texts, so each key is built once and the permutation remains
    // for the selection.
    std::vector<int> order(items.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return keys[static_cast<size_t>(a)] < keys[static_cast<size_t>(b)];
    });
    std::vector<QString> sorted;
    sorted.reserve(items.size());
    // Maps each old index to its new one. "c", "a", "b" gives order {1, 2, 0} and moved {2, 0, 1},
    // so a selected "c" follows from 0 to 2.
    std::vector<int> moved(items.size());
    for (size_t i = 0; i < order.size(); i++) {
        sorted.push_back(std::move(items[static_cast<size_t>(order[i])]));
        moved[static_cast<size_t>(order[i])] = static_cast<int>(i);
    }
    items = std::move(sorted);
    itemsMoved(moved);
    rowsChanged(0);
}

void KobListView::paintRow(QPainter &p, int row, const QRect &r, bool selected)
{
    p.fillRect(r, rowBackground(selected));
    paint_row_text(p, r, text_inset, ItemAt(row), selected ? selection_text : text_colour);
}

} // namespace kob::gui
