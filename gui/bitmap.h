// Pixels a program draws into directly: the named bitmaps and the bitmap
// behind every canvas. Their pixels are ARGB and not premultiplied
// (QImage::Format_ARGB32), so that what a program draws and copies reads back
// exactly as it was given.
#pragma once

#include <QImage>
#include <string>

#include "gui/draw.h"

namespace kob::gui {

class KobView;
class KobBitmapView;

// Every side of a bitmap or canvas lies between 1 and max_bitmap_side, and
// no bitmap has more than max_bitmap_area pixels (a quarter of a gigabyte).
constexpr int max_bitmap_side = 32767;
constexpr long long max_bitmap_area = 1LL << 26;

// Whether a bitmap of w by h pixels may be made.
bool bitmap_size_ok(double w, double h);

// A new bitmap of w by h pixels (a size bitmap_size_ok allowed), transparent
// white: blue, green and red 255, alpha 0.
QImage new_bitmap(int w, int h);

// An image as a bitmap: ARGB, not premultiplied.
QImage as_bitmap(const QImage &image);

// A bitmap or a canvas's bitmap with the settings of the view that draws into
// it: high colour black, low colour white, the system plain font.
struct Surface {
    explicit Surface(QImage pixels);

    QImage image;
    DrawState state;

    // Draws one record (settings records only change the state) and returns
    // the pixels it may have touched.
    QRect Draw(const DrawRecord &r);
    // Draws src into the rectangle dest (inclusive corners): scaled to fit by
    // the nearest pixel, copied as it is (copy) or blended by its alpha.
    QRect DrawImage(const QImage &src, const QRect &dest, bool copy);
};

struct KobBitmap {
    KobBitmap(std::string n, QImage pixels) : name(std::move(n)), surface(std::move(pixels)) {}
    std::string name;
    Surface surface;
};

// What a drawing statement names: a view (its draw list), or a bitmap or a
// canvas (their pixels; canvas is set for a canvas).
struct Target {
    KobView *view = nullptr;
    Surface *surface = nullptr;
    KobBitmapView *canvas = nullptr;
};

} // namespace kob::gui
