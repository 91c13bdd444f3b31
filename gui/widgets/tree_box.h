// The tree box of TREEBOX: an outline of texts under heads. Its items form
// one full list in outline order (a head, then everything below it); each
// item has a level and an expanded flag, and items below a collapsed head
// are hidden but keep their places in the full list.
#pragma once

#include <QString>
#include <vector>

#include "gui/widgets/row_view.h"

namespace kob::gui {

class KobOutlineListView : public KobRowView {
    Q_OBJECT
public:
    KobOutlineListView(const QRect &frame, const QString &name, bool measure_widths,
                       QWidget *parent);

    int FullListCountItems() const { return static_cast<int>(items.size()); }
    const QString &ItemAt(int i) const { return items[static_cast<size_t>(i)].text; }
    int LevelOf(int i) const { return items[static_cast<size_t>(i)].level; }
    bool IsExpanded(int i) const { return items[static_cast<size_t>(i)].expanded; }
    // The first item whose text is exactly `text` from item `from` on, or -1.
    int IndexOf(const QString &text, int from = 0) const;
    // One past the last item below item i.
    int SubtreeEnd(int i) const;
    bool HasChildren(int i) const { return SubtreeEnd(i) > i + 1; }
    // Whether a collapsed head above item i hides it.
    bool IsHidden(int i) const;

    // Inserts an item at full-list position `at` with the level given.
    void AddItem(const QString &text, int at, int level);
    // Appends text as the last child of item `head`.
    void AddUnder(const QString &text, int head);
    // Removes item i with everything below it.
    void RemoveItem(int i);
    void MakeEmpty();
    void SetExpanded(int i, bool expanded);

protected:
    int shownCount() const override { return static_cast<int>(shown.size()); }
    int itemOfRow(int row) const override { return shown[static_cast<size_t>(row)]; }
    int rowOfItem(int item) const override;
    int rowHeight(int) const override { return line_height; }
    void paintRow(QPainter &p, int row, const QRect &r, bool selected) override;
    void prepareRows() override;
    int contentWidth() const override { return widest; }
    bool pressedRow(int row, QPoint at) override;
    bool keyOnItem(int item, int key) override;

private:
    struct Item {
        QString text;
        int level;
        bool expanded;
    };
    // Where the latch of item i lies in its row.
    QRect latchRect(int i, int height) const;
    int textLeft(int i) const;

    std::vector<Item> items;
    std::vector<int> shown;    // the item of every shown row
    std::vector<int> shown_at; // the row of every item, -1 when hidden
    bool measure;
    int widest = 0;
    int line_height;
};

} // namespace kob::gui
