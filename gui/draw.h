// Retained drawing: one DrawRecord per drawing statement, kept in the draw
// list of a view and replayed in order whenever the view is painted. The
// same painting routine draws a record once into a bitmap.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <array>

class QPainter;

namespace kob::gui {

enum DrawType : int {
    DRAW_TEXT = 0,
    DRAW_LINE = 1,
    DRAW_STROKE_ELLIPSE = 2,
    DRAW_FILL_ELLIPSE = 3,
    DRAW_STROKE_RECT = 4,
    DRAW_FILL_RECT = 5,
    DRAW_HIGH_COLOR = 6,
    DRAW_LOW_COLOR = 7,
    DRAW_STROKE_CURVE = 8,
    DRAW_FILL_CURVE = 9,
    DRAW_BITMAP_AT = 10,
    DRAW_BITMAP_IN = 11,
    DRAW_FONT = 12,
};

// An 8 by 8 fill pattern: byte i is row i, the high bit the leftmost pixel;
// a set bit takes the high colour, a clear one the low colour.
using Pattern = std::array<unsigned char, 8>;
constexpr Pattern SOLID_HIGH = {255, 255, 255, 255, 255, 255, 255, 255};
constexpr Pattern SOLID_LOW = {0, 0, 0, 0, 0, 0, 0, 0};
constexpr Pattern MIXED_COLORS = {0xaa, 0x55, 0xaa, 0x55, 0xaa, 0x55, 0xaa, 0x55};

// The panel background: the colour of every new view.
QColor panel_color();
// The system fonts: 0 plain, 1 bold, 2 fixed.
QFont system_font(int which);

struct DrawRecord {
    int type = DRAW_TEXT;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0, x4 = 0, y4 = 0;
    int red = 0, green = 0, blue = 0, alpha = 255;
    QString text;
    Pattern pattern = SOLID_HIGH;
    QImage bitmap;
    QFont font;

    static DrawRecord colour(int type, const QColor &c);
    // The pixels the record may touch, for invalidation; empty for settings.
    // Text is measured with `font`, the font in force when it is drawn.
    QRect area(const QFont &current) const;
};

// What one record hands on to the next while a list is replayed.
struct DrawState {
    QColor high = Qt::black;
    QColor low = panel_color();
    bool alpha_mode = false; // the last colour set was not opaque
    QFont font = system_font(0);
    bool printing = false;

    // Applies a colour or font record to the state.
    void apply(const DrawRecord &r);
};

// Paints one record with p (settings records change only the state).
void paint_record(QPainter &p, DrawState &s, const DrawRecord &r);

// What the option of DRAW SET with a colour sets: DRAW_HIGH_COLOR,
// DRAW_LOW_COLOR, 0 the view colour (a view has one, a bitmap or canvas
// not), or -1 nothing known.
int colour_option(const char *option, bool view);

// A coordinate as the pixel it names, kept in a range that cannot overflow.
int pixel(double v);

} // namespace kob::gui
