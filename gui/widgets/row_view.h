// What the list, tree and column boxes share: a scrolling column of rows
// with one selected item at most, painted from the box's own items. The box
// keeps its items; this class keeps where the shown rows lie, the selection
// and the scrolling, and turns the user's clicks and keys into the entries
// "id:_Select:n|" and "id:_Invoke:n|".
//
// Items and shown rows: every box numbers its items 0.. in its own order (a
// tree counts collapsed children too); the rows are the items on screen, top
// to bottom. A list or column box shows every item; a tree hides the
// children of collapsed heads.
//
// Changes by the program are cheap: the box says which rows changed and the
// view catches up a little later, once for many changes, so that a program
// adding rows one at a time costs the same per row however long the box is.
#pragma once

#include <QAbstractScrollArea>
#include <QColor>
#include <QTimer>
#include <vector>

#include "gui/widgets/control.h"

namespace kob::gui {

class KobRowView : public QAbstractScrollArea, public MouseOwner {
    Q_OBJECT
public:
    KobRowView(const QRect &frame, const QString &name, QWidget *parent);

    // The selected item, or -1.
    int selectedItem() const { return selection; }
    // Selects item (-1: none) without reporting; scrolls it into view when asked.
    void setSelectedItem(int item, bool scroll);

    // What the program did to the items, for the selection to follow them:
    // n items inserted before `at`, or the items at..at+n-1 removed.
    void itemsInserted(int at, int n);
    void itemsRemoved(int at, int n);
    // The items were reordered: item i is now at moved[i].
    void itemsMoved(const std::vector<int> &moved);

    // Rows from shown row `from` on changed (their number, height or text).
    void rowsChanged(int from = 0);
    // Only what some rows show changed.
    void rowsRepainted() { scheduleCatchUp(); }

    // The shown row of an item and its rectangle in the widget's coordinates
    // (empty when it is hidden); scrolls it into view first when asked.
    QRect itemRect(int item, bool scroll_to);
    void scrollToItem(int item);

    // The colours rows are painted in.
    QColor background{255, 255, 255};
    QColor text_colour{0, 0, 0};
    QColor selection_background{195, 195, 195};
    QColor selection_text{0, 0, 0};
    QColor unfocused_selection_background{195, 195, 195};

protected:
    // The box's side.
    virtual int shownCount() const = 0;
    virtual int itemOfRow(int row) const = 0;
    virtual int rowOfItem(int item) const = 0; // -1 when hidden
    virtual int rowHeight(int row) const = 0;
    virtual void paintRow(QPainter &p, int row, const QRect &r, bool selected) = 0;
    // Rebuilds what the box derives from its items (a tree: its shown rows).
    virtual void prepareRows() {}
    // The width the rows need (0: they fit the view).
    virtual int contentWidth() const { return 0; }
    // A press at `at` (row coordinates) that the box handles itself (a
    // tree's latch); true when it did.
    virtual bool pressedRow(int /*row*/, QPoint /*at*/) { return false; }
    // A key the box handles itself (a tree's left and right).
    virtual bool keyOnItem(int /*item*/, int /*key*/) { return false; }
    // Keeps the header of a column box in line with the scrolling.
    virtual void scrolledTo(int /*x*/) {}

    // The view is up to date with the items (before painting or reading it).
    void catchUp();
    int rowTop(int row);
    int rowAtY(int y); // y in the viewport's coordinates; -1 below the last row
    QColor rowBackground(bool selected) const;

    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    // The selection shows in another colour without the focus.
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    // The item a click of the left button hits, or -1 (also when the box
    // handled the click itself).
    int clickedItem(QMouseEvent *event);
    // The user selected the item.
    void userSelect(int item);
    void report(const char *what);
    void scheduleCatchUp();
    void updateScrollBars();

    int selection = -1;
    std::vector<int> tops; // the top of every shown row, and the bottom of the last
    int valid_tops = 0;    // how many of them still hold
    bool rows_prepared = false;
    bool up_to_date = false;
    QTimer catch_up;
};

} // namespace kob::gui
