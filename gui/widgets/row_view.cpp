// KobRowView: rows, selection, scrolling and the user's clicks and keys.
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "gui/kob_gui.h"
#include "gui/widgets/row_view.h"

namespace kob::gui {

// How long program changes gather before the view shows them.
constexpr int catch_up_ms = 20;
// The height of all rows together stops here.
constexpr int content_bound = 1 << 30;

KobRowView::KobRowView(const QRect &frame, const QString &name, QWidget *parent)
    : QAbstractScrollArea(parent)
{
    setObjectName(name);
    setGeometry(frame);
    setFont(system_font(0));
    setFocusPolicy(Qt::StrongFocus);
    // tops holds one entry more than there are rows, so even an empty view has this 0 and
    // tops.back() is valid before the first catchUp().
    tops.push_back(0);
    catch_up.setSingleShot(true);
    catch_up.setInterval(catch_up_ms);
    // A paint or a query may have caught up before the timer fires, and catchUp() then returns at
    // once; the scroll bars and the repaint are therefore done here in any case.
    connect(&catch_up, &QTimer::timeout, this, [this] {
        catchUp();
        updateScrollBars();
        viewport()->update();
    });
    track_mouse(this, &mouse);
}

void KobRowView::setSelectedItem(int item, bool scroll)
{
    // An item of -1 clears the selection. Nothing is reported here; userSelect() adds that for the
    // user's own choices.
    selection = item;
    viewport()->update();
    if (scroll && item >= 0)
        scrollToItem(item);
}

void KobRowView::itemsInserted(int at, int n)
{
    if (selection >= at)
        selection += n;
}

void KobRowView::itemsRemoved(int at, int n)
{
    // With two items removed at 1, a selection of 5 becomes 3, and a selection of 1 or 2 is lost.
    // No selection (-1) passes both tests unchanged.
    if (selection >= at + n)
        selection -= n;
    else if (selection >= at)
        selection = -1;
}

void KobRowView::itemsMoved(const std::vector<int> &moved)
{
    // moved is indexed by the old item and holds the new one, so it needs an entry for every item.
    if (selection >= 0)
        selection = moved[static_cast<size_t>(selection)];
}

void KobRowView::rowsChanged(int from)
{
    // The top of a row depends only on the rows before it, so tops[0] to tops[from] stay good. The
    // minimum keeps the earliest change: rowsChanged(3) and then rowsChanged(7) leave 4 valid
    // entries.
    valid_tops = std::min(valid_tops, std::max(0, from) + 1);
    rows_prepared = false;
    up_to_date = false;
    scheduleCatchUp();
}

void KobRowView::scheduleCatchUp()
{
    // A running timer is not started again; otherwise a steady stream of changes would put off the
    // display for as long as it lasted.
    if (!catch_up.isActive())
        catch_up.start();
}

void KobRowView::catchUp()
{
    if (up_to_date)
        return;
    // Set before the work, so that a call back into catchUp() on the way, as when a scroll bar
    // moves, returns at once.
    up_to_date = true;
    if (!rows_prepared) {
        prepareRows();
        rows_prepared = true;
    }
    const int n = shownCount();
    if (valid_tops > n + 1)
        valid_tops = n + 1;
    // tops[row] is the top of a row and tops[row + 1] its bottom: three rows of 18 pixels give {0,
    // 18, 36, 54}. With 2 valid entries the loop resumes at row 1 and computes tops[2] from
    // tops[1].
    tops.resize(static_cast<size_t>(n) + 1);
    // Rows past the pixel bound stay out of reach rather than overflow.
    for (int row = std::max(valid_tops, 1) - 1; row < n; row++)
        tops[static_cast<size_t>(row) + 1] =
            std::min(tops[static_cast<size_t>(row)] + rowHeight(row), content_bound);
    valid_tops = n + 1;
    updateScrollBars();
}

void KobRowView::updateScrollBars()
{
    const QSize area = viewport()->size();
    QScrollBar *v = verticalScrollBar();
    // Rows 54 pixels high in a viewport of 40 scroll from 0 to 14; rows that fit give an empty
    // range.
    v->setRange(0, std::max(0, tops.back() - area.height()));
    v->setPageStep(std::max(1, area.height()));
    v->setSingleStep(std::max(1, fontMetrics().height()));
    QScrollBar *h = horizontalScrollBar();
    h->setRange(0, std::max(0, contentWidth() - area.width()));
    h->setPageStep(std::max(1, area.width()));
    h->setSingleStep(std::max(1, fontMetrics().averageCharWidth() * 2));
}

int KobRowView::rowTop(int row)
{
    catchUp();
    // A row equal to the count is allowed and gives the height of all rows together.
    return tops[static_cast<size_t>(std::clamp(row, 0, shownCount()))];
}

int KobRowView::rowAtY(int y)
{
    catchUp();
    const int content_y = y + verticalScrollBar()->value();
    if (content_y < 0 || content_y >= tops.back())
        return -1;
    // Finds the first top below the position; the row before it holds the point. With tops {0, 18,
    // 36, 54}, a y of 18 finds 36 at index 2 and gives row 1.
    auto after = std::upper_bound(tops.begin(), tops.end(), content_y);
    return static_cast<int>(after - tops.begin()) - 1;
}

QRect KobRowView::itemRect(int item, bool scroll_to)
{
    catchUp();
    const int row = rowOfItem(item);
    if (row < 0)
        return {};
    // Scrolling comes before the rectangle is worked out, because it changes the scroll value
    // subtracted there.
    if (scroll_to)
        scrollToItem(item);
    const int top = tops[static_cast<size_t>(row)] - verticalScrollBar()->value();
    const QRect in_viewport(0, top, viewport()->width(), rowHeight(row));
    // Moves the rectangle from the viewport's coordinates to those of the whole widget, which
    // includes its frame.
    return in_viewport.translated(viewport()->geometry().topLeft());
}

void KobRowView::scrollToItem(int item)
{
    catchUp();
    const int row = rowOfItem(item);
    if (row < 0)
        return;
    QScrollBar *v = verticalScrollBar();
    const int top = tops[static_cast<size_t>(row)], bottom = tops[static_cast<size_t>(row) + 1];
    const int h = viewport()->height();
    // Scrolls by the least that shows the row: one above goes to the top edge, one below to the
    // bottom edge. A row from 36 to 54 in a viewport of 40 scrolls from 0 to 14.
    if (top < v->value())
        v->setValue(top);
    else if (bottom > v->value() + h)
        v->setValue(bottom - h);
}

QColor KobRowView::rowBackground(bool is_selected) const
{
    if (!is_selected)
        return background;
    return hasFocus() ? selection_background : unfocused_selection_background;
}

void KobRowView::paintEvent(QPaintEvent *)
{
    catchUp();
    QPainter p(viewport());
    const int w = viewport()->width(), h = viewport()->height();
    p.fillRect(0, 0, w, h, background);
    const int dy = verticalScrollBar()->value(), dx = horizontalScrollBar()->value();
    // The painter is shifted left by dx, so a row needs at least w + dx to reach the right edge
    // and fill its background there.
    const int width = std::max(w + dx, contentWidth());
    p.translate(-dx, 0);
    // rowAtY gives -1 for an empty view, and the loop then ends at once. Only rows that meet the
    // viewport are painted, however long the list is.
    for (int row = std::max(rowAtY(0), 0); row < shownCount(); row++) {
        const int top = tops[static_cast<size_t>(row)] - dy;
        if (top >= h)
            break;
        const QRect r(0, top, width, rowHeight(row));
        // The clip keeps a long text inside its row, and the restore undoes whatever paintRow
        // changes in the painter.
        p.save();
        p.setClipRect(r);
        paintRow(p, row, r, itemOfRow(row) == selection);
        p.restore();
    }
}

void KobRowView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void KobRowView::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    // The selected row's background depends on the focus, so it has to be repainted when the focus
    // comes or goes.
    viewport()->update();
}

void KobRowView::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

void KobRowView::scrollContentsBy(int, int)
{
    scrolledTo(horizontalScrollBar()->value());
    viewport()->update();
}

void KobRowView::userSelect(int item)
{
    // Choosing the selected item again reports nothing, so a click on it or a key at the end of
    // the list stays silent.
    if (item == selection)
        return;
    setSelectedItem(item, true);
    report(":_Select:");
}

void KobRowView::report(const char *what)
{
    if (selection < 0)
        return;
    // Messages count items from 1: item 0 is reported as 1.
    post_entry(this, control_id(this) + what + std::to_string(selection + 1) + "|");
}

int KobRowView::clickedItem(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return -1;
    const QPoint at = event->position().toPoint();
    const int row = rowAtY(at.y());
    if (row < 0)
        return -1;
    // The point relative to the row's own top left corner, with both scroll offsets added, so
    // pressedRow sees the same coordinates however far the view is scrolled.
    const QPoint in_row(at.x() + horizontalScrollBar()->value(),
                        at.y() + verticalScrollBar()->value() - rowTop(row));
    // A press that pressedRow takes for itself counts as a click on no item, so it neither selects
    // nor invokes.
    return pressedRow(row, in_row) ? -1 : itemOfRow(row);
}

void KobRowView::mousePressEvent(QMouseEvent *event)
{
    setFocus(Qt::MouseFocusReason);
    if (int item = clickedItem(event); item >= 0)
        userSelect(item);
}

void KobRowView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (int item = clickedItem(event); item >= 0) {
        // The first press of a double click has usually selected the item already, so this reports
        // only if the selection differs; the invocation follows in either case.
        userSelect(item);
        report(":_Invoke:");
    }
}

void KobRowView::keyPressEvent(QKeyEvent *event)
{
    catchUp();
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        report(":_Invoke:");
        return;
    }
    // The selected item gets the key before the navigation below and can use it up.
    if (selection >= 0 && keyOnItem(selection, key))
        return;
    const int n = shownCount();
    if (n == 0) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    // -1 if nothing is selected or the selected item has no row. Down then starts at row 0, and Up
    // has a case of its own that starts at the last row.
    const int current = selection >= 0 ? rowOfItem(selection) : -1;
    const int page = std::max(1, viewport()->height() / std::max(1, rowHeight(0)));
    int row;
    switch (key) {
    case Qt::Key_Up: row = current < 0 ? n - 1 : current - 1; break;
    case Qt::Key_Down: row = current + 1; break;
    case Qt::Key_PageUp: row = current - page; break;
    case Qt::Key_PageDown: row = current + page; break;
    case Qt::Key_Home: row = 0; break;
    case Qt::Key_End: row = n - 1; break;
    default: QAbstractScrollArea::keyPressEvent(event); return;
    }
    // The clamp stops movement at the ends: Up on row 0 asks for -1 and stays at 0, and a page
    // down past the end selects the last row.
    userSelect(itemOfRow(std::clamp(row, 0, n - 1)));
}

} // namespace kob::gui
