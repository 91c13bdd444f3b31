// The column box of COLUMNBOX: rows of cells under titled columns. A column
// shows the cell of its field number in every row; a row has the cells of
// the columns there were when it was made (a later ADD gives it more).
#pragma once

#include <QString>
#include <vector>

#include "gui/widgets/column_field.h"
#include "gui/widgets/row_view.h"

class QHeaderView;

namespace kob::gui {

class ColumnTitles;

class KobColumnBox : public KobRowView {
    Q_OBJECT
public:
    enum Flags { MOVABLE = 1, RESIZABLE = 2, POPUP = 4, REMOVABLE = 8 };

    KobColumnBox(const QRect &frame, const QString &name, bool border, bool hscrollbar,
                 int flags, QWidget *parent);

    // Appends a column showing field `field` (the program's position - 1).
    void AddColumn(const QString &title, int field, int width, int min_width, int max_width,
                   Qt::Alignment align);
    int CountColumns() const { return static_cast<int>(columns.size()); }

    int CountRows() const { return static_cast<int>(rows.size()); }
    // Inserts a row of `height` with an empty cell for every column.
    void AddRow(int at, int height);
    void RemoveRow(int at);
    void Clear();
    // The cell of a row for field f, or null when the row has none.
    const KobField *FieldAt(int row, int f) const;
    // Sets the cell, giving the row cells up to field f first.
    void SetField(int row, int f, const QString &text);

    QColor row_divider{221, 221, 221};

protected:
    int shownCount() const override { return CountRows(); }
    int itemOfRow(int row) const override { return row; }
    int rowOfItem(int item) const override { return item < CountRows() ? item : -1; }
    int rowHeight(int row) const override { return rows[static_cast<size_t>(row)].height; }
    void paintRow(QPainter &p, int row, const QRect &r, bool selected) override;
    int contentWidth() const override;
    void scrolledTo(int x) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Column {
        int field;
        int min_width, max_width;
        Qt::Alignment align;
    };
    struct Row {
        int height;
        std::vector<KobField> fields;
    };
    void paintCell(QPainter &p, KobField &f, const Column &c, const QRect &cell,
                   const QColor &ink);
    void layoutHeader();
    void headerMenu(const QPoint &at);
    // Keeps a column the user resizes within its limits.
    void sectionResized(int section, int width);

    std::vector<Column> columns;
    std::vector<Row> rows;
    ColumnTitles *titles;
    QHeaderView *titles_view;
    int flags;
};

} // namespace kob::gui
