// KobColumnBox: its columns under a header, its rows of cells, and how a
// cell shows its text or icon.
#include <QAbstractTableModel>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>

#include "gui/kob_gui.h"
#include "gui/widgets/column_box.h"

namespace kob::gui {

// The titles the header shows: a model of columns without rows.
class ColumnTitles : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex &) const override { return 0; }
    int columnCount(const QModelIndex &parent) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(titles.size());
    }
    QVariant data(const QModelIndex &, int) const override { return {}; }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o != Qt::Horizontal || section < 0 || section >= static_cast<int>(titles.size()))
            return {};
        if (role == Qt::DisplayRole)
            return titles[static_cast<size_t>(section)].first;
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(titles[static_cast<size_t>(section)].second |
                                       Qt::AlignVCenter);
        return {};
    }
    void append(const QString &title, Qt::Alignment align)
    {
        const int n = static_cast<int>(titles.size());
        // The begin call comes before titles grows and the end call after it, as the model rules
        // of Qt require. The header adds its section for the new column in answer to this pair, so
        // AddColumn can set that section's mode and width straight afterwards.
        beginInsertColumns({}, n, n);
        titles.emplace_back(title, align);
        endInsertColumns();
    }

private:
    std::vector<std::pair<QString, Qt::Alignment>> titles;
};

// A cell's text keeps this far from its edges; an icon this far.
constexpr int text_margin = 7;
constexpr int icon_margin = 2;

// Both the title model and the header are children of the box, so Qt deletes them with it. The
// header is not inside the viewport: it lies in the margin set aside above it.
KobColumnBox::KobColumnBox(const QRect &frame, const QString &name, bool border, bool hscrollbar,
                           int flag_set, QWidget *parent)
    : KobRowView(frame, name, parent), titles(new ColumnTitles(this)),
      titles_view(new QHeaderView(Qt::Horizontal, this)), flags(flag_set)
{
    setFrameStyle(border ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
    setHorizontalScrollBarPolicy(hscrollbar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    titles_view->setModel(titles);
    titles_view->setFont(font());
    titles_view->setSectionsClickable(false);
    titles_view->setSectionsMovable(flags & MOVABLE);
    titles_view->setStretchLastSection(false);
    // Lets a section shrink to one pixel, the lower bound AddColumn clamps to. Otherwise the
    // style's own minimum would widen narrow columns.
    titles_view->setMinimumSectionSize(1);
    titles_view->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(titles_view, &QHeaderView::sectionResized, this,
            [this](int section, int, int width) { sectionResized(section, width); });
    connect(titles_view, &QHeaderView::sectionMoved, this, [this] { rowsRepainted(); });
    if (flags & (POPUP | REMOVABLE)) {
        titles_view->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(titles_view, &QWidget::customContextMenuRequested, this,
                [this](const QPoint &at) { headerMenu(at); });
    }
    // Reserves the strip the header covers. The height must equal the one in layoutHeader, or the
    // header would overlap the first row or leave a gap.
    setViewportMargins(0, fontMetrics().height() + 8, 0, 0);
    layoutHeader();
}

// The entry in columns must exist before the title is appended and the section sized, because
// resizeSection signals sectionResized, which looks the section up in columns. Rows already
// present get no new cell here; paintRow leaves the column blank for them until SetField adds one.
void KobColumnBox::AddColumn(const QString &title, int field, int width, int min_width,
                             int max_width, Qt::Alignment align)
{
    // Limits with min_width above max_width mean no limits. With limits 20 and 200 a width of 300
    // becomes 200; with limits 10 and 0 it stays 300.
    if (min_width <= max_width)
        width = std::clamp(width, min_width, max_width);
    columns.push_back(Column{field, min_width, max_width, align});
    titles->append(title, align);
    // This is the logical index, which equals the index in columns. Dragging a title changes the
    // visual order and leaves this index as it was.
    const int section = CountColumns() - 1;
    titles_view->setSectionResizeMode(section, flags & RESIZABLE ? QHeaderView::Interactive
                                                                : QHeaderView::Fixed);
    titles_view->resizeSection(section, std::clamp(width, 1, size_bound));
    rowsRepainted();
}

// Valid positions run from 0 to CountRows(), the last of which appends. The row is in place before
// the base class hears of it, so shownCount and rowHeight already answer for the new state.
void KobColumnBox::AddRow(int at, int height)
{
    rows.insert(rows.begin() + at, Row{std::clamp(height, 1, size_bound),
                                       std::vector<KobField>(columns.size())});
    itemsInserted(at, 1);
    rowsChanged(at);
}

void KobColumnBox::RemoveRow(int at)
{
    rows.erase(rows.begin() + at);
    itemsRemoved(at, 1);
    rowsChanged(at);
}

void KobColumnBox::Clear()
{
    // The count has to be read before the rows are cleared, since afterwards it would report zero
    // rows removed.
    itemsRemoved(0, CountRows());
    rows.clear();
    rowsChanged(0);
}

// Only f is checked; row must exist. The pointer leads into the row's own vector, so do not keep
// it across a call that adds or removes rows or makes SetField grow the row.
const KobField *KobColumnBox::FieldAt(int row, int f) const
{
    const auto &fields = rows[static_cast<size_t>(row)].fields;
    return f >= 0 && f < static_cast<int>(fields.size()) ? &fields[static_cast<size_t>(f)]
                                                         : nullptr;
}

// Needs an existing row and f of at least 0. A row with 2 cells given f = 4 grows to 5, with cells
// 2 and 3 left empty.
void KobColumnBox::SetField(int row, int f, const QString &text)
{
    auto &fields = rows[static_cast<size_t>(row)].fields;
    if (f >= static_cast<int>(fields.size()))
        fields.resize(static_cast<size_t>(f) + 1);
    fields[static_cast<size_t>(f)].SetString(text);
    rowsRepainted();
}

int KobColumnBox::contentWidth() const { return titles_view->length(); }

// The header lies outside the viewport, so it must be given the same offset as the rows to keep
// titles above their cells.
void KobColumnBox::scrolledTo(int x) { titles_view->setOffset(x); }

void KobColumnBox::layoutHeader()
{
    const QRect inside = contentsRect();
    // The viewport's width is used rather than the frame's, so the header ends where the vertical
    // scroll bar begins.
    titles_view->setGeometry(inside.left(), inside.top(), viewport()->width(),
                             fontMetrics().height() + 8);
}

void KobColumnBox::resizeEvent(QResizeEvent *event)
{
    KobRowView::resizeEvent(event);
    layoutHeader();
}

void KobColumnBox::sectionResized(int section, int width)
{
    const Column &c = columns[static_cast<size_t>(section)];
    // Resizing back to the limit signals again and re-enters this method with a width in range,
    // and that inner call updates the rows; hence the return. With limits 20 and 200, a drag to
    // 250 sets 200, and the second pass reaches rowsChanged.
    if (c.min_width <= c.max_width && (width < c.min_width || width > c.max_width)) {
        titles_view->resizeSection(section, std::clamp(width, c.min_width, c.max_width));
        return;
    }
    rowsChanged(CountRows());
}

void KobColumnBox::headerMenu(const QPoint &at)
{
    auto *menu = new QMenu(this);
    // Deletion is deferred because the menu hides before the chosen action reports, and its
    // actions must still exist then.
    connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    if (flags & POPUP) {
        for (int i = 0; i < CountColumns(); i++) {
            QAction *a = menu->addAction(titles->headerData(i, Qt::Horizontal, Qt::DisplayRole)
                                             .toString());
            a->setCheckable(true);
            // The state is set before toggled is connected, so filling the menu does not itself
            // show or hide columns.
            a->setChecked(!titles_view->isSectionHidden(i));
            connect(a, &QAction::toggled, this, [this, i](bool on) {
                titles_view->setSectionHidden(i, !on);
                rowsRepainted();
            });
        }
    }
    // This is -1 to the right of the last column, and then no removal is offered.
    const int under = titles_view->logicalIndexAt(at);
    if ((flags & REMOVABLE) && under >= 0) {
        if (!menu->isEmpty())
            menu->addSeparator();
        connect(menu->addAction(tr("Remove column")), &QAction::triggered, this, [this, under] {
            // Removal just hides the section. Its column, title and cells stay, so indexes keep
            // their meaning and the POPUP entries can show it again.
            titles_view->setSectionHidden(under, true);
            rowsRepainted();
        });
    }
    menu->popup(titles_view->mapToGlobal(at));
}

void KobColumnBox::paintRow(QPainter &p, int row, const QRect &r, bool selected)
{
    p.fillRect(r, rowBackground(selected));
    const QColor ink = selected ? selection_text : text_colour;
    // Not const, because paintCell stores the shortened text in the cell.
    Row &cells = rows[static_cast<size_t>(row)];
    for (int i = 0; i < CountColumns(); i++) {
        const Column &c = columns[static_cast<size_t>(i)];
        if (titles_view->isSectionHidden(i) || c.field < 0 ||
            c.field >= static_cast<int>(cells.fields.size()))
            continue;
        // Going by logical index and asking the header for the position puts moved columns in the
        // right place. sectionPosition leaves out the header's scroll offset.
        const QRect cell(titles_view->sectionPosition(i), r.top(), titles_view->sectionSize(i),
                         r.height());
        paintCell(p, cells.fields[static_cast<size_t>(c.field)], c, cell, ink);
    }
    p.setPen(row_divider);
    p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
}

void KobColumnBox::paintCell(QPainter &p, KobField &f, const Column &c, const QRect &cell,
                             const QColor &ink)
{
    if (f.HasBitmap()) {
        const QPixmap &icon = f.Bitmap();
        int x = cell.left() + icon_margin;
        // QRect::right() is the last pixel inside, hence the + 1. A cell from 100 with width 50
        // ends at 149, so a 16 pixel icon starts at 149 - 2 - 16 + 1 = 132 and leaves pixels 148
        // and 149 free.
        if (c.align & Qt::AlignRight)
            x = cell.right() - icon_margin - icon.width() + 1;
        else if (c.align & Qt::AlignHCenter)
            x = cell.left() + (cell.width() - icon.width()) / 2;
        p.drawPixmap(x, cell.top() + (cell.height() - icon.height()) / 2, icon);
        return;
    }
    // The text is shortened again only when the column's width changed.
    const int available = cell.width() - 2 * (text_margin + 1);
    // For a cell 100 wide, available is 84 and the text is shortened to 86, exactly the width left
    // by the two margins of 7 when drawing. Very narrow columns give a negative value, which is
    // raised to 0 for the shortening but kept as is for the comparison.
    if (available != f.Width())
        f.SetClippedString(fontMetrics().elidedText(f.String(), Qt::ElideRight,
                                                    std::max(0, available + 2)),
                           available);
    p.setPen(ink);
    p.drawText(cell.adjusted(text_margin, 0, -text_margin, 0),
               c.align | Qt::AlignVCenter | Qt::TextSingleLine, f.ClippedString());
}

} // namespace kob::gui
