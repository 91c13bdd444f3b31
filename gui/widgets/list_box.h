// The list box of LISTBOX: a flat list of texts, one of them selected at most.
#pragma once

#include <QString>
#include <vector>

#include "gui/widgets/row_view.h"

namespace kob::gui {

class KobListView : public KobRowView {
    Q_OBJECT
public:
    KobListView(const QRect &frame, const QString &name, bool measure_widths, QWidget *parent);

    int CountItems() const { return static_cast<int>(items.size()); }
    const QString &ItemAt(int i) const { return items[static_cast<size_t>(i)]; }
    // Inserts text so that it becomes item `at` (0..count).
    void AddItem(const QString &text, int at);
    void RemoveItem(int at);
    // The first item whose text is exactly `text`, or -1.
    int IndexOf(const QString &text) const;
    void MakeEmpty();
    // Reorders the items by their texts, ignoring the case of ASCII letters
    // and byte by byte otherwise ("apple" < "Banana" < "cherry", "10" < "9");
    // equal texts keep their order.
    void SortItems();

protected:
    int shownCount() const override { return CountItems(); }
    int itemOfRow(int row) const override { return row; }
    int rowOfItem(int item) const override { return item < CountItems() ? item : -1; }
    int rowHeight(int) const override { return line_height; }
    void paintRow(QPainter &p, int row, const QRect &r, bool selected) override;
    int contentWidth() const override { return widest; }

private:
    std::vector<QString> items;
    bool measure; // a horizontal scroll bar needs the widest text
    int widest = 0;
    int line_height;
};

// The row height of the list and tree boxes, in the boxes' font.
int text_row_height(const QWidget *box);

// Text as a list row shows it, left of x with the row's colours.
void paint_row_text(QPainter &p, const QRect &r, int x, const QString &text, const QColor &colour);

} // namespace kob::gui
