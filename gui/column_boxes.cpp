// COLUMNBOX and its COLUMN, ADD, REMOVE, CLEAR, SELECT, COLOR, GET$, COUNT
// and GET forms. Rows are 1-based; a column number is the position its
// COLUMN statement gave.
#include <algorithm>

#include "gui/item_boxes.h"
#include "gui/widgets/column_box.h"

namespace kob::gui {

using Columns = KobColumnBox;

// Builds the box in the view that find_window resolves; if that fails, its error is returned
// before any widget exists. The option words are independent and can be combined, each adding one
// bit to flags, while the border is on unless "no-border" takes it away.
result KobInterface::FileBox(const QRect &frame, const char *id, bool hscrollbar,
                             const char *options, const char *view)
{
    KobView *parent;
    KobWindow *w;
    if (result r = find_window(view, &parent, &w); !r.empty())
        return r;
    int flags = 0;
    if (has_word(options, "movable"))
        flags |= Columns::MOVABLE;
    if (has_word(options, "resizable"))
        flags |= Columns::RESIZABLE;
    if (has_word(options, "popup"))
        flags |= Columns::POPUP;
    if (has_word(options, "removable"))
        flags |= Columns::REMOVABLE;
    auto *box = new Columns(frame, QString::fromUtf8(id), !has_word(options, "no-border"),
                            hscrollbar, flags, parent);
    // A column box follows all four sides whatever the window's layout.
    box->setProperty("kob_follow", FOLLOW_ALL);
    place_control(box, parent, true);
    return {};
}

result KobInterface::FileBoxAdd(const char *id, const char *title, int position, double maxwidth,
                                double minwidth, double width, const char *align)
{
    return on_box<Columns>(this, id, "COLUMNBOX", [&](Columns *box) {
        // With both words given, "align-right" wins over "align-center"; with neither, the column
        // is left-aligned.
        const Qt::Alignment a = has_word(align, "align-right")    ? Qt::AlignRight
                                : has_word(align, "align-center") ? Qt::AlignHCenter
                                                                  : Qt::AlignLeft;
        // A position below 1 names no field: the column stays empty.
        box->AddColumn(QString::fromUtf8(title), std::max(position, 0) - 1, to_pixels(width),
                       to_pixels(minwidth), to_pixels(maxwidth), a);
    });
}

// Writes one cell and makes the row first if there is none. With 3 rows, row 2 overwrites a cell
// at index 1, row 9 appends at index 3 and row 0 inserts at index 0. To fill several columns of a
// new row, a program adds it once and then names its real number.
result KobInterface::ColumnBoxAdd(const char *id, int column, int row, double height,
                                  const char *item)
{
    // The return type is spelled out because "return {}" gives the compiler nothing to deduce it
    // from.
    return on_box<Columns>(this, id, "COLUMNBOX", [&](Columns *box) -> result {
        // A cell outside the columns would be lost: the program hears of it.
        if (column < 1 || column > box->CountColumns())
            return ErrorGen("Column not found");
        // Clamping before the subtraction keeps the lowest int from overflowing; row 0 and below
        // all become -1.
        int at = std::max(row, 0) - 1;
        if (at < 0 || at >= box->CountRows()) {
            // A row past the last is appended; row 0 (or less) goes on top.
            at = row < 1 ? 0 : box->CountRows();
            // The row has to exist before SetField can write to it. The height counts only here:
            // an existing row keeps its own.
            box->AddRow(at, to_pixels(height));
        }
        box->SetField(at, column - 1, QString::fromUtf8(item));
        return {};
    });
}

result KobInterface::ColumnBoxRemove(const char *id, int row)
{
    return on_box<Columns>(this, id, "COLUMNBOX", [&](Columns *box) -> result {
        // RemoveRow thus gets only indexes from 0 to CountRows() - 1; an empty box refuses every
        // row.
        if (row < 1 || row > box->CountRows())
            return ErrorGen("Row not found");
        box->RemoveRow(row - 1);
        return {};
    });
}

result KobInterface::FileBoxClear(const char *id)
{
    return on_box<Columns>(this, id, "COLUMNBOX", [](Columns *box) { box->Clear(); });
}

// Row 0 clears the selection. A row outside the box is ignored without an error, unlike in
// ColumnBoxRemove.
result KobInterface::ColumnBoxSelect(const char *id, int row)
{
    return on_box<Columns>(this, id, "COLUMNBOX", [&](Columns *box) {
        if (row == 0)
            box->setSelectedItem(-1, false);
        else if (row >= 1 && row <= box->CountRows())
            box->setSelectedItem(row - 1, true);
    });
}

// Sets one colour a call: "text background" changes the text colour alone, since the loop returns
// at the first match.
result KobInterface::ColumnBoxColor(const char *id, const char *part, int r, int g, int b)
{
    return on_box<Columns>(this, id, "COLUMNBOX", [&](Columns *box) -> result {
        // The first part named wins, in this order.
        QColor *const colours[] = {&box->selection_text, &box->unfocused_selection_background,
                                   &box->selection_background, &box->text_colour,
                                   &box->row_divider, &box->background};
        // Runs parallel to colours: entry i here names the colour at entry i there, so both lists
        // must change together.
        const char *const parts[] = {"selection-text", "non-focus-selection", "selection",
                                     "text",           "row-divider",         "background"};
        for (size_t i = 0; i < std::size(parts); i++) {
            if (has_word(part, parts[i])) {
                *colours[i] = low_bits(r, g, b);
                // The colour was written straight into the box's member, so the repaint is asked
                // for separately.
                box->rowsRepainted();
                return {};
            }
        }
        return ErrorGen("Invalid option");
    });
}

// Leaves *item untouched on an error.
result KobInterface::ColumnBoxGet(const char *id, int column, int row, std::string *item)
{
    return on_box<Columns>(this, id, "COLUMNBOX", [&](Columns *box) -> result {
        if (row < 1 || row > box->CountRows())
            return ErrorGen("Row not found");
        // A column of 0 or less is looked up as -1. The row has been checked by now, so a null
        // field is blamed on the column.
        const KobField *f = box->FieldAt(row - 1, std::max(column, 0) - 1);
        if (!f)
            return ErrorGen("Column not found");
        *item = f->String().toStdString();
        return {};
    });
}

result KobInterface::ColumnBoxCount(const char *id, int *count)
{
    return on_box<Columns>(this, id, "COLUMNBOX",
                           [&](Columns *box) { *count = box->CountRows(); });
}

result KobInterface::ColumnboxGetNum(const char *id, int *row)
{
    // Turns the index into a row number; -1, the index ColumnBoxSelect passes to clear the
    // selection, becomes 0.
    return on_box<Columns>(this, id, "COLUMNBOX",
                           [&](Columns *box) { *row = box->selectedItem() + 1; });
}

// Reports no error: 0 means either a box without columns or no such box.
int KobInterface::ColumnCount(const char *id)
{
    const Columns *box = find_box<Columns>(this, id);
    return box ? box->CountColumns() : 0;
}

} // namespace kob::gui
