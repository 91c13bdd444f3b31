// The named bitmaps: BITMAP, BITMAP GET of a rectangle, BITMAP REMOVE,
// SCREENSHOT and DRAW BITMAP, and drawing into the pixels of a bitmap or a
// canvas.
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <cmath>
#include <cstring>
#include <vector>

#include "gui/kob_gui.h"

namespace kob::gui {

// ---- Pixels ----------------------------------------------------------------

bool bitmap_size_ok(double w, double h)
{
    if (!(w >= 1 && h >= 1 && w <= max_bitmap_side && h <= max_bitmap_side))
        return false;
    return static_cast<long long>(w) * static_cast<long long>(h) <= max_bitmap_area;
}

QImage new_bitmap(int w, int h)
{
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(qRgba(255, 255, 255, 0));
    return img;
}

QImage as_bitmap(const QImage &image)
{
    return image.format() == QImage::Format_ARGB32 ? image
                                                    : image.convertToFormat(QImage::Format_ARGB32);
}

Surface::Surface(QImage pixels) : image(std::move(pixels)) { state.low = Qt::white; }

// One pixel blended over another by the alpha of the upper one, without
// premultiplying: a pixel under a fully transparent one stays as it was.
static QRgb blend(QRgb over, QRgb under)
{
    const int sa = qAlpha(over);
    if (sa == 255)
        return over;
    if (sa == 0)
        return under;
    const int da = qAlpha(under) * (255 - sa) / 255;
    const int a = sa + da;
    auto part = [&](int s, int d) { return (s * sa + d * da + a / 2) / a; };
    return qRgba(part(qRed(over), qRed(under)), part(qGreen(over), qGreen(under)),
                 part(qBlue(over), qBlue(under)), a);
}

QRect Surface::Draw(const DrawRecord &r)
{
    if (r.type == DRAW_HIGH_COLOR || r.type == DRAW_LOW_COLOR || r.type == DRAW_FONT) {
        state.apply(r);
        return {};
    }
    QRect area = r.area(state.font);
    if (r.type == DRAW_TEXT)
        area.adjust(-2, -2, 2, 2); // glyphs may reach past their advance
    area &= image.rect();
    if (area.isEmpty())
        return {};
    if (r.type != DRAW_TEXT && !state.alpha_mode) {
        // An opaque pixel reads the same premultiplied or not: Qt paints the
        // shape straight into the bitmap's memory and touches nothing else.
        QImage same(image.bits(), image.width(), image.height(), image.bytesPerLine(),
                    QImage::Format_ARGB32_Premultiplied);
        QPainter p(&same);
        paint_record(p, state, r);
        return area;
    }
    // Text (smoothed at its edges) and colours with alpha: the shape is
    // painted apart, white where the high colour goes and black where the
    // low one does, and each pixel it covers is blended in here.
    QImage marks(area.size(), QImage::Format_ARGB32_Premultiplied);
    marks.fill(Qt::transparent);
    DrawState white_black = state;
    white_black.high = Qt::white;
    white_black.low = Qt::black;
    white_black.alpha_mode = false;
    {
        QPainter p(&marks);
        p.translate(-area.topLeft());
        paint_record(p, white_black, r);
    }
    const auto alpha_of = [&](const QColor &c) { return state.alpha_mode ? c.alpha() : 255; };
    const QRgb high = state.high.rgb(), low = state.low.rgb();
    const int high_alpha = alpha_of(state.high), low_alpha = alpha_of(state.low);
    for (int y = 0; y < area.height(); y++) {
        const auto *mark = reinterpret_cast<const QRgb *>(marks.constScanLine(y));
        auto *to = reinterpret_cast<QRgb *>(image.scanLine(area.top() + y)) + area.left();
        for (int x = 0; x < area.width(); x++) {
            const int cover = qAlpha(mark[x]);
            if (cover == 0)
                continue;
            const bool is_high = 2 * qRed(mark[x]) > cover;
            const int a = ((is_high ? high_alpha : low_alpha) * cover + 127) / 255;
            const QRgb c = is_high ? high : low;
            to[x] = blend(qRgba(qRed(c), qGreen(c), qBlue(c), a), to[x]);
        }
    }
    return area;
}

QRect Surface::DrawImage(const QImage &source, const QRect &dest, bool copy)
{
    const QRect visible = dest.intersected(image.rect());
    if (visible.isEmpty() || source.isNull())
        return {};
    const QImage src = as_bitmap(source);
    // Each pixel of the destination takes the source pixel under its centre.
    const long long sw = src.width(), sh = src.height(), dw = dest.width(), dh = dest.height();
    std::vector<int> column(static_cast<size_t>(visible.width()));
    for (int x = visible.left(); x <= visible.right(); x++)
        column[static_cast<size_t>(x - visible.left())] =
            static_cast<int>((2LL * (x - dest.left()) + 1) * sw / (2 * dw));
    for (int y = visible.top(); y <= visible.bottom(); y++) {
        const int sy = static_cast<int>((2LL * (y - dest.top()) + 1) * sh / (2 * dh));
        const auto *from = reinterpret_cast<const QRgb *>(src.constScanLine(sy));
        auto *to = reinterpret_cast<QRgb *>(image.scanLine(y)) + visible.left();
        for (size_t i = 0; i < column.size(); i++)
            to[i] = copy ? from[column[i]] : blend(from[column[i]], to[i]);
    }
    return visible;
}

// ---- The lists -------------------------------------------------------------

KobBitmap *KobInterface::find_bitmap(const char *name)
{
    if (!name)
        return nullptr;
    for (const auto &b : bitmapList)
        if (b->name == name)
            return b.get();
    return nullptr;
}

KobBitmapView *KobInterface::find_canvas(const char *name)
{
    if (!name)
        return nullptr;
    // A canvas goes with its view or window; the list forgets it then.
    std::erase_if(canvasList, [](const QPointer<KobBitmapView> &c) { return c.isNull(); });
    const QString wanted = QString::fromUtf8(name);
    for (const auto &c : canvasList)
        if (c->objectName() == wanted)
            return c.data();
    return nullptr;
}

void KobInterface::add_bitmap(const char *id, QImage pixels)
{
    bitmapList.push_back(std::make_unique<KobBitmap>(id ? id : "", std::move(pixels)));
}

// ---- BITMAP, BITMAP GET, BITMAP REMOVE, SCREENSHOT ---------------------------

result KobInterface::Bitmap(double w, double h, const char *id)
{
    w = std::trunc(w);
    h = std::trunc(h);
    if (!bitmap_size_ok(w, h))
        return ErrorGen("Invalid size");
    add_bitmap(id, new_bitmap(static_cast<int>(w), static_cast<int>(h)));
    return {};
}

result KobInterface::BitmapGet(double x1, double y1, double x2, double y2, const char *id,
                               const char *source)
{
    const QImage *from = nullptr;
    if (KobBitmap *b = find_bitmap(source))
        from = &b->surface.image;
    else if (KobBitmapView *c = find_canvas(source))
        from = &c->surface.image;
    else
        return Error(source, "BITMAP or CANVAS");
    // Inside the source, the corners in order: the right and bottom edges
    // are the last column and row.
    const double right = from->width() - 1, bottom = from->height() - 1;
    if (!(x1 >= 0 && y1 >= 0 && x2 >= x1 && y2 >= y1 && x2 <= right && y2 <= bottom))
        return ErrorGen("Out of bounds");
    // The new bitmap spans the corners; the block copied is x2-x1 by y2-y1.
    const int left = static_cast<int>(x1), top = static_cast<int>(y1);
    const int columns = static_cast<int>(std::ceil(x2 - x1)), rows = static_cast<int>(std::ceil(y2 - y1));
    QImage copy = new_bitmap(static_cast<int>(x2 - x1) + 1, static_cast<int>(y2 - y1) + 1);
    for (int r = 0; r < rows && top + r < from->height(); r++) {
        const int n = std::min(columns, from->width() - left);
        std::memcpy(copy.scanLine(r), from->constScanLine(top + r) + 4 * left,
                    4 * static_cast<size_t>(n));
    }
    add_bitmap(id, std::move(copy));
    return {};
}

result KobInterface::BitmapRemove(const char *id)
{
    for (auto it = bitmapList.begin(); it != bitmapList.end(); ++it) {
        if ((*it)->name == (id ? id : "")) {
            // Views keep their own copies of what was drawn from it.
            bitmapList.erase(it);
            return {};
        }
    }
    return Error(id, "BITMAP");
}

result KobInterface::Screenshot(double x1, double y1, double x2, double y2, const char *id)
{
    const double w = std::trunc(x2 - x1), h = std::trunc(y2 - y1);
    if (!bitmap_size_ok(w, h))
        return ErrorGen("Invalid size");
    QImage shot = new_bitmap(static_cast<int>(w), static_cast<int>(h));
    // What the windows show now: the views and canvases paint what they
    // were given since they last did, at once.
    for (KobWindow *win : windows) {
        if (!win->isVisible())
            continue;
        for (KobView *v : win->findChildren<KobView *>())
            v->repaint();
        for (KobBitmapView *c : win->findChildren<KobBitmapView *>())
            c->repaint();
    }
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const int x = to_pixels(x1), y = to_pixels(y1);
        QImage grabbed = screen->grabWindow(0, x, y, shot.width(), shot.height()).toImage();
        if (!grabbed.isNull()) {
            QPainter p(&shot);
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.drawImage(QPoint(0, 0), as_bitmap(grabbed));
        }
    }
    add_bitmap(id, std::move(shot));
    return {};
}

// ---- DRAW BITMAP -------------------------------------------------------------

// The rectangle a bitmap of bounds width bw and height bh (right minus left,
// bottom minus top) is drawn into: -1 for x2 or y2 keeps the aspect ratio,
// -1 for both is the bitmap's own bounds.
static QRect destination(double x1, double y1, double x2, double y2, const QImage &source)
{
    const double bw = source.width() - 1, bh = source.height() - 1;
    if (x2 == -1 && y2 == -1) {
        x1 = y1 = 0;
        x2 = bw;
        y2 = bh;
    } else if (x2 == -1) {
        x2 = x1 + (bh > 0 ? bw * (y2 - y1) / bh : 0);
    } else if (y2 == -1) {
        y2 = y1 + (bw > 0 ? bh * (x2 - x1) / bw : 0);
    }
    return QRect(QPoint(pixel(std::min(x1, x2)), pixel(std::min(y1, y2))),
                 QPoint(pixel(std::max(x1, x2)), pixel(std::max(y1, y2))));
}

result KobInterface::draw_picture(const QImage &picture, const QRect &dest, bool at_point,
                                  bool copy, const char *target)
{
    Target t;
    if (result e = find_target(target, "VIEW, BITMAP or CANVAS", &t); !e.empty())
        return e;
    if (t.view) {
        // The view keeps its own copy; it blends by the picture's alpha.
        DrawRecord r;
        r.type = at_point ? DRAW_BITMAP_AT : DRAW_BITMAP_IN;
        r.x1 = dest.left();
        r.y1 = dest.top();
        r.x2 = dest.right();
        r.y2 = dest.bottom();
        r.bitmap = picture;
        t.view->AddRecord(std::move(r));
        return {};
    }
    QRect area = t.surface->DrawImage(picture, dest, copy);
    if (t.canvas)
        t.canvas->Changed(area);
    return {};
}

// The mode of DRAW BITMAP: 1 copy, 0 alpha, -1 neither.
static int copy_mode(const char *mode)
{
    return has_word(mode, "copy") ? 1 : has_word(mode, "alpha") ? 0 : -1;
}

result KobInterface::BitmapDraw(double x, double y, const char *bitmap, const char *mode,
                                const char *target)
{
    const int copy = copy_mode(mode);
    if (copy < 0)
        return ErrorGen("Unknown option");
    KobBitmap *b = find_bitmap(bitmap);
    if (!b)
        return Error(bitmap, "BITMAP");
    const QImage &src = b->surface.image;
    return draw_picture(src, QRect(QPoint(pixel(x), pixel(y)), src.size()), true, copy == 1,
                        target);
}

result KobInterface::BitmapDraw(double x1, double y1, double x2, double y2, const char *bitmap,
                                const char *mode, const char *target)
{
    const int copy = copy_mode(mode);
    if (copy < 0)
        return ErrorGen("Unknown option");
    KobBitmap *b = find_bitmap(bitmap);
    if (!b)
        return Error(bitmap, "BITMAP");
    const QImage &src = b->surface.image;
    return draw_picture(src, destination(x1, y1, x2, y2, src), false, copy == 1, target);
}

// DRAW IMAGE draws what it decoded as DRAW BITMAP draws a bitmap, blending.
result KobInterface::draw_decoded(const QImage &picture, double x1, double y1, double x2,
                                  double y2, bool at_point, const char *target)
{
    QRect dest = at_point ? QRect(QPoint(pixel(x1), pixel(y1)), picture.size())
                          : destination(x1, y1, x2, y2, picture);
    return draw_picture(picture, dest, at_point, false, target);
}

} // namespace kob::gui
