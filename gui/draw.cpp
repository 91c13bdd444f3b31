// Drawing: the records of the draw list and how they are painted, and the
// DRAW statements with their settings and queries.
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "gui/kob_gui.h"

namespace kob::gui {

// Turns drawing statements into records and paints those records. A statement first resolves its
// target by name; a view then stores the record for later painting, while a bitmap or canvas
// surface paints it at once. Outline mode, pattern and alpha belong to the interface and are read
// when the statement runs. Colours and fonts travel as records of their own, which change the
// state that following records are painted with, so the order of a list matters. Drawing and area
// calculation share the same rounding to pixels, so that what is invalidated covers what is
// painted.
QColor panel_color() { return QColor(216, 216, 216); }

// Sizes are in pixels, not points, so the text height does not depend on the resolution of the
// screen. Any number other than 1 and 2 gives the plain font.
QFont system_font(int which)
{
    QFont f(which == 2 ? "DejaVu Sans Mono" : "DejaVu Sans");
    f.setPixelSize(12);
    if (which == 1)
        f.setBold(true);
    return f;
}

// Halves round upward, also below zero: 2.5 becomes 3 and -2.5 becomes -2. Plain truncation would
// pull negative coordinates toward zero and shift shapes that cross the origin.
int pixel(double v) { return to_pixels(std::floor(v + 0.5)); }

// ---- Records -------------------------------------------------------------

DrawRecord DrawRecord::colour(int type, const QColor &c)
{
    DrawRecord r;
    r.type = type;
    r.red = c.red();
    r.green = c.green();
    r.blue = c.blue();
    r.alpha = c.alpha();
    return r;
}

// The rectangle spanned by two corners given in any order. Both corner pixels belong to it: x from
// 10 to 20 with margin 0 is 11 pixels wide, with margin 1 it runs from 9 to 21.
static QRect around(double xa, double ya, double xb, double yb, int margin)
{
    int l = pixel(std::min(xa, xb)), r = pixel(std::max(xa, xb));
    int t = pixel(std::min(ya, yb)), b = pixel(std::max(ya, yb));
    return QRect(QPoint(l - margin, t - margin), QPoint(r + margin, b + margin));
}

// Must stay at least as large as what paint_record touches; a shape painted beyond it would leave
// stale pixels after a partial repaint. A change to pens or rounding there needs a matching change
// here.
QRect DrawRecord::area(const QFont &current) const
{
    switch (type) {
    case DRAW_TEXT: {
        // From the ascent above the baseline to the descent below it.
        QFontMetrics m(current);
        // The point is the left end of the baseline, as in paint_record, so most of the box lies
        // above y. The extra pixel on each side is a margin around the measured text.
        int x = pixel(x1), y = pixel(y1);
        return QRect(QPoint(x - 1, y - m.ascent() - 1),
                     QPoint(x + m.horizontalAdvance(text) + 1, y + m.descent() + 1));
    }
    case DRAW_LINE:
    case DRAW_STROKE_RECT:
    case DRAW_FILL_RECT: return around(x1, y1, x2, y2, 1);
    case DRAW_STROKE_ELLIPSE:
    case DRAW_FILL_ELLIPSE: {
        // For ellipses x2 and y2 hold the radii, not a corner. A negative radius counts by its
        // size, as it does in painting.
        double rx = std::fabs(x2), ry = std::fabs(y2);
        return around(x1 - rx, y1 - ry, x1 + rx, y1 + ry, 2);
    }
    case DRAW_STROKE_CURVE:
    case DRAW_FILL_CURVE: {
        // The curve stays inside the hull of its control points.
        QRect a = around(x1, y1, x2, y2, 2).united(around(x3, y3, x4, y4, 2));
        return a;
    }
    case DRAW_BITMAP_AT:
        // Drawn at its own size, so the far corner comes from the image and not from x2 and y2,
        // which this type leaves unused.
        return around(x1, y1, x1 + bitmap.width(), y1 + bitmap.height(), 1);
    case DRAW_BITMAP_IN: return around(x1, y1, x2, y2, 1);
    default: return {};
    }
}

// Record types other than colours and fonts leave the state as it is.
void DrawState::apply(const DrawRecord &r)
{
    if (r.type == DRAW_HIGH_COLOR || r.type == DRAW_LOW_COLOR) {
        // An opaque colour switches to plain copying, any other to blending.
        alpha_mode = r.alpha != 255;
        // The colour is kept with its own alpha even in copying mode; drawn() drops the alpha only
        // when painting. A translucent low colour therefore comes back into effect once a later
        // colour turns blending on again.
        QColor c(r.red, r.green, r.blue, r.alpha);
        if (r.type == DRAW_HIGH_COLOR)
            high = c;
        else
            low = c;
    } else if (r.type == DRAW_FONT) {
        font = r.font;
    }
}

// ---- Painting ------------------------------------------------------------

static QColor drawn(const QColor &c, bool alpha_mode)
{
    // The mode is shared by both colours. With a low colour of alpha 128 and then a high colour of
    // alpha 255, the mode is copying and the low colour is painted opaque too.
    if (alpha_mode)
        return c;
    QColor opaque = c;
    opaque.setAlpha(255);
    return opaque;
}

// Solid patterns become plain colour brushes; any other becomes an 8 by 8 tile that Qt repeats
// over the shape. The tile is anchored to the painter's brush origin and not to the shape, so the
// patterns of neighbouring shapes line up.
static QBrush pattern_brush(const Pattern &pattern, const DrawState &s)
{
    QColor high = drawn(s.high, s.alpha_mode), low = drawn(s.low, s.alpha_mode);
    if (pattern == SOLID_HIGH)
        return QBrush(high);
    if (pattern == SOLID_LOW)
        return QBrush(low);
    // The format needs an alpha channel, or translucent colours would lose their alpha in the
    // tile.
    QImage tile(8, 8, QImage::Format_ARGB32);
    // For row byte 0xaa, binary 10101010, the mask 0x80 >> x hits at x = 0, 2, 4 and 6: these
    // pixels take the high colour, the others the low one.
    for (int y = 0; y < 8; y++)
        for (int x = 0; x < 8; x++)
            tile.setPixelColor(x, y, pattern[static_cast<size_t>(y)] & (0x80 >> x) ? high : low);
    return QBrush(tile);
}

// One pixel wide and filled with the pattern, so outlines are patterned like areas. Square caps
// and mitred joins keep line ends and corners filled.
static QPen pattern_pen(const Pattern &pattern, const DrawState &s)
{
    QPen pen(pattern_brush(pattern, s), 1);
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

// Sets the pen, brush or font it needs for each shape, since the painter still carries those of
// the record before. The state must already hold the effect of earlier setting records.
void paint_record(QPainter &p, DrawState &s, const DrawRecord &r)
{
    // Without smoothing, shapes cover whole pixels and do not spill faint edges over the area
    // computed for them.
    p.setRenderHint(QPainter::Antialiasing, false);
    switch (r.type) {
    case DRAW_TEXT:
        p.setFont(s.font);
        // Text takes the high colour alone; the pattern in its record has no effect.
        p.setPen(drawn(s.high, s.alpha_mode));
        p.drawText(QPoint(pixel(r.x1), pixel(r.y1)), r.text);
        break;
    case DRAW_LINE: {
        QPoint a(pixel(r.x1), pixel(r.y1)), b(pixel(r.x2), pixel(r.y2));
        // A line whose ends round to the same pixel, which is how a dot arrives, has no length to
        // stroke. QRect(a, a) is exactly one pixel, filled with the pattern.
        if (a == b) {
            p.fillRect(QRect(a, a), pattern_brush(r.pattern, s));
        } else {
            p.setPen(pattern_pen(r.pattern, s));
            p.drawLine(a, b);
        }
        break;
    }
    case DRAW_STROKE_RECT: {
        // For x from 10 to 20 the box is 11 pixels wide; the outline is then asked for with width
        // 10 and covers 10 to 20, the same pixels as the filled rectangle.
        QRect box = around(r.x1, r.y1, r.x2, r.y2, 0);
        p.setPen(pattern_pen(r.pattern, s));
        p.setBrush(Qt::NoBrush);
        // Qt's outline of w by h covers w+1 by h+1 pixels: left to right.
        p.drawRect(QRect(box.topLeft(), QSize(box.width() - 1, box.height() - 1)));
        break;
    }
    case DRAW_FILL_RECT: p.fillRect(around(r.x1, r.y1, r.x2, r.y2, 0), pattern_brush(r.pattern, s)); break;
    case DRAW_STROKE_ELLIPSE:
    case DRAW_FILL_ELLIPSE: {
        int cx = pixel(r.x1), cy = pixel(r.y1);
        int rx = pixel(std::fabs(r.x2)), ry = pixel(std::fabs(r.y2));
        // A filled ellipse covers its outline too.
        p.setPen(pattern_pen(r.pattern, s));
        // The empty brush leaves the inside of an outlined ellipse untouched.
        p.setBrush(r.type == DRAW_FILL_ELLIPSE ? pattern_brush(r.pattern, s) : QBrush());
        // Centre 50 and radius 10 give a rectangle from 40 with width 20; its outline reaches from
        // 40 to 60, equally far on both sides of the centre.
        p.drawEllipse(QRect(cx - rx, cy - ry, 2 * rx, 2 * ry));
        break;
    }
    case DRAW_STROKE_CURVE:
    case DRAW_FILL_CURVE: {
        // The first point is the start, the second and third are the control points, the fourth is
        // the end. Filling closes the shape with a straight edge from end to start, but the stroke
        // does not draw that edge.
        QPainterPath path(QPointF(pixel(r.x1), pixel(r.y1)));
        path.cubicTo(QPointF(pixel(r.x2), pixel(r.y2)), QPointF(pixel(r.x3), pixel(r.y3)),
                     QPointF(pixel(r.x4), pixel(r.y4)));
        // A filled curve covers its outline too.
        if (r.type == DRAW_FILL_CURVE)
            p.fillPath(path, pattern_brush(r.pattern, s));
        p.strokePath(path, pattern_pen(r.pattern, s));
        break;
    }
    case DRAW_BITMAP_AT:
    case DRAW_BITMAP_IN: {
        // Bitmaps blend by their own alpha, except on paper.
        QPainter::CompositionMode old = p.compositionMode();
        // On paper the source replaces what is below it, alpha included, instead of being mixed
        // with it.
        p.setCompositionMode(s.printing ? QPainter::CompositionMode_Source
                                        : QPainter::CompositionMode_SourceOver);
        if (r.type == DRAW_BITMAP_AT)
            p.drawImage(QPoint(pixel(r.x1), pixel(r.y1)), r.bitmap);
        else
            p.drawImage(around(r.x1, r.y1, r.x2, r.y2, 0), r.bitmap);
        // The painter goes on to the next record, which must not inherit the mode used for paper.
        p.setCompositionMode(old);
        break;
    }
    default: s.apply(r); break;
    }
}

// ---- Finding the target --------------------------------------------------

result KobInterface::find_target(const char *name, const char *kind, Target *t, bool bitmaps)
{
    *t = Target();
    // Names are tried as a view first, then as a bitmap, then as a canvas, so a view hides a
    // bitmap of the same name. A view outside a KobWindow is an error and the search does not go
    // on. An empty result means success, with either view or surface set.
    if (auto *v = qobject_cast<KobView *>(registry.GetView(name))) {
        if (!qobject_cast<KobWindow *>(v->window()))
            return ErrorGen("Unable to lock window");
        t->view = v;
        return {};
    }
    // Callers that cannot use a bitmap pass false; its name then ends in the error for an unknown
    // target unless a canvas has it.
    if (KobBitmap *b = bitmaps ? find_bitmap(name) : nullptr) {
        t->surface = &b->surface;
        return {};
    }
    if (KobBitmapView *c = find_canvas(name)) {
        if (!qobject_cast<KobWindow *>(c->window()))
            return ErrorGen("Unable to lock window");
        t->surface = &c->surface;
        // Set besides the surface so that draw_record can tell the canvas which pixels to refresh;
        // a bitmap has nothing on screen to refresh.
        t->canvas = c;
        return {};
    }
    return Error(name, kind);
}

// Answers 1 for a view, 2 for a bitmap or canvas, and 0 when the name cannot be drawn to, whatever
// the reason.
int KobInterface::DrawTargetKind(const char *name)
{
    Target t;
    if (!find_target(name, "", &t).empty())
        return 0;
    return t.view ? 1 : 2;
}

// A view records r; a bitmap or canvas is drawn at once.
static void draw_record(const Target &t, DrawRecord r)
{
    if (t.view) {
        t.view->AddRecord(std::move(r));
        return;
    }
    // The surface keeps its own drawing state, so a colour or font record sent here takes effect
    // for later drawings on the same surface.
    QRect area = t.surface->Draw(r);
    if (t.canvas)
        t.canvas->Changed(area);
}

// The common end of the shape statements: the caller fills in type and coordinates, the pattern is
// added here.
result KobInterface::add_shape(const char *target, DrawRecord r)
{
    Target t;
    if (result e = find_target(target, "VIEW, BITMAP or CANVAS", &t); !e.empty())
        return e;
    // Copied into the record now, so a later change of pattern does not alter shapes a view
    // already holds.
    r.pattern = drawPattern;
    draw_record(t, std::move(r));
    return {};
}

// ---- Shapes ----------------------------------------------------------------

result KobInterface::DrawText(double x, double y, const char *text, const char *target)
{
    DrawRecord r;
    r.type = DRAW_TEXT;
    r.x1 = x;
    r.y1 = y;
    r.text = QString::fromUtf8(text);
    return add_shape(target, std::move(r));
}

// A line of no length, which paint_record fills as a single pixel.
result KobInterface::DrawDot(double x, double y, const char *target)
{
    return DrawLine(x, y, x, y, target);
}

result KobInterface::DrawLine(double x1, double y1, double x2, double y2, const char *target)
{
    DrawRecord r;
    r.type = DRAW_LINE;
    r.x1 = x1;
    r.y1 = y1;
    r.x2 = x2;
    r.y2 = y2;
    return add_shape(target, std::move(r));
}

result KobInterface::DrawRect(double x1, double y1, double x2, double y2, const char *target)
{
    DrawRecord r;
    r.type = drawOutline ? DRAW_STROKE_RECT : DRAW_FILL_RECT;
    r.x1 = x1;
    r.y1 = y1;
    r.x2 = x2;
    r.y2 = y2;
    return add_shape(target, std::move(r));
}

result KobInterface::DrawCircle(double x, double y, double radius, const char *target)
{
    return DrawEllipse(x, y, radius, radius, target);
}

// The radii go into x2 and y2, which area() and paint_record read as radii for the ellipse types.
result KobInterface::DrawEllipse(double x, double y, double rx, double ry, const char *target)
{
    DrawRecord r;
    r.type = drawOutline ? DRAW_STROKE_ELLIPSE : DRAW_FILL_ELLIPSE;
    r.x1 = x;
    r.y1 = y;
    r.x2 = rx;
    r.y2 = ry;
    return add_shape(target, std::move(r));
}

// xy must hold eight numbers: x and y of the start, the two control points and the end, in that
// order.
result KobInterface::DrawCurve(const double *xy, const char *target)
{
    DrawRecord r;
    r.type = drawOutline ? DRAW_STROKE_CURVE : DRAW_FILL_CURVE;
    r.x1 = xy[0];
    r.y1 = xy[1];
    r.x2 = xy[2];
    r.y2 = xy[3];
    r.x3 = xy[4];
    r.y3 = xy[5];
    r.x4 = xy[6];
    r.y4 = xy[7];
    return add_shape(target, std::move(r));
}

// Works on views only. With quiet set, a missing view or one outside a KobWindow is passed over
// without an error.
result KobInterface::DrawClear(const char *view, bool quiet)
{
    auto *v = qobject_cast<KobView *>(registry.GetView(view));
    if (!v)
        return quiet ? result() : Error(view, "VIEW");
    if (!qobject_cast<KobWindow *>(v->window()))
        return quiet ? result() : ErrorGen("Unable to lock window");
    v->Flush(drawAlpha);
    return {};
}

// ---- Settings --------------------------------------------------------------

result KobInterface::DrawSet2(bool outline, const char *pattern)
{
    // Set whatever the pattern text holds, so one statement decides both outline and pattern for
    // the shapes that follow.
    drawOutline = outline;
    if (has_word(pattern, "HighSolidFill")) {
        drawPattern = SOLID_HIGH;
    } else if (has_word(pattern, "LowSolidFill")) {
        drawPattern = SOLID_LOW;
    } else if (has_word(pattern, "CheckeredFill")) {
        drawPattern = MIXED_COLORS;
    } else {
        // Up to eight groups of three digits, one byte each; missing ones are 0.
        Pattern custom = SOLID_LOW;
        size_t len = pattern ? std::strlen(pattern) : 0;
        // "255000170" gives the rows 255, 0 and 170 and leaves the other five at 0. An incomplete
        // last group is ignored: "25500" sets the first row only.
        for (size_t i = 0; i < 8 && 3 * i + 3 <= len; i++) {
            int value = 0;
            for (size_t k = 3 * i; k < 3 * i + 3 && pattern[k] >= '0' && pattern[k] <= '9'; k++)
                value = value * 10 + (pattern[k] - '0');
            // Three digits reach 999, more than a byte holds; the value wraps, so 300 becomes 44.
            // A group stops at its first character that is no digit: "12x" counts as 12.
            custom[i] = static_cast<unsigned char>(value % 256);
        }
        drawPattern = custom;
    }
    return {};
}

// The alpha goes into colours set after this; colours already set keep theirs.
result KobInterface::DrawSet3(const char *option, int n)
{
    if (has_word(option, "alpha"))
        drawAlpha = std::clamp(n, 0, 255);
    return {};
}

int colour_option(const char *option, bool view)
{
    // 0 stands for the view's background and is no record type here, although DRAW_TEXT has the
    // same number; set_colour must test for it before making a record.
    if (has_word(option, "BGColor"))
        return view ? 0 : -1;
    if (has_word(option, "HighColor"))
        return DRAW_HIGH_COLOR;
    if (has_word(option, "LowColor"))
        return DRAW_LOW_COLOR;
    return -1;
}

result KobInterface::set_colour(const Target &t, const char *option, const QColor &c)
{
    // Only a view has a colour of its own under the drawings.
    const int which = colour_option(option, t.view != nullptr);
    if (which < 0)
        return ErrorGen("Unknown option");
    if (which == 0)
        t.view->SetViewColor(c);
    else
        draw_record(t, DrawRecord::colour(which, c));
    return {};
}

result KobInterface::WindowSet(const char *option, int r, int g, int b, const char *target)
{
    Target t;
    if (result e = find_target(target, "VIEW, BITMAP or CANVAS", &t); !e.empty())
        return e;
    // Out-of-range components are clamped because QColor would otherwise treat the colour as
    // invalid. The alpha is the one set last by DrawSet3.
    QColor c(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255), drawAlpha);
    return set_colour(t, option, c);
}

// The colours of the user interface, by the numbers programs know them by.
static QColor ui_color(int which)
{
    switch (which) {
    case 1: return panel_color();           // panel background
    case 2: return panel_color();           // menu background
    case 4: return QColor(0, 0, 229);       // keyboard navigation
    case 6: return QColor(115, 120, 184);   // menu selection background
    case 7: return QColor(0, 0, 0);         // menu item text
    case 8: return QColor(255, 255, 255);   // selected menu item text
    case 10: return QColor(0, 0, 0);        // panel text
    case 22: return QColor(0, 0, 220);      // panel link
    default: return QColor(0, 0, 0);
    }
}

// Below 1 a tint lightens toward white, above 1 it darkens toward black.
static QColor tint_color(const QColor &c, double tint)
{
    auto part = [tint](int x) {
        // For a component of 216, tint 0.59 gives 255 - 39 * 0.59 = 231.99, cut to 231; tint 1.147
        // gives 216 * 0.853 = 184.2, cut to 184. Tint 0 is white, 1 changes nothing and 2 is
        // black.
        double v = tint < 1.0 ? 255.0 - (255.0 - x) * tint : x * (2.0 - tint);
        return static_cast<int>(std::clamp(v, 0.0, 255.0));
    };
    return QColor(part(c.red()), part(c.green()), part(c.blue()), c.alpha());
}

// The colour text names a base colour and, if wanted, a tint. Without a known base it is an error;
// without a known tint the base is used as it is. In both tables the first word found wins.
result KobInterface::DrawSet(const char *option, const char *colour, const char *target)
{
    static const struct {
        const char *word;
        int ui;
    } bases[] = {{"Panel-Background-Color", 1},
                 {"Panel-Text-Color", 10},
                 {"Panel-Link-Color", 22},
                 {"Menu-Background-Color", 2},
                 {"Menu-Selection-Background-Color", 6},
                 {"Menu-Item-Text-Color", 7},
                 {"Menu-Selected-Item-Text-Color", 8},
                 {"Keyboard-Navigation-Color", 4},
                 {"Zorp-Favorite-Color", 0}};
    static const struct {
        const char *word;
        double tint;
    } tints[] = {{"Lighten-1-Tint", 0.59},       {"Lighten-2-Tint", 0.385},
                 {"Lighten-Max-Tint", 0.0},      {"Darken-1-Tint", 1.147},
                 {"Darken-2-Tint", 1.295},       {"Darken-3-Tint", 1.407},
                 {"Darken-4-Tint", 1.555},       {"Darken-Max-Tint", 2.0},
                 {"Disabled-Label-Tint", 1.407}, {"Disabled-Mark-Tint", 0.385},
                 {"Highlight-Background-Tint", 1.295}};
    Target t;
    if (result e = find_target(target, "VIEW, BITMAP or CANVAS", &t); !e.empty())
        return e;
    QColor c;
    bool found = false;
    for (const auto &b : bases) {
        if (has_word(colour, b.word)) {
            // A ui number of 0 marks the one base that is not in ui_color and has its colour here.
            c = b.ui ? ui_color(b.ui) : QColor(220, 220, 250);
            found = true;
            break;
        }
    }
    if (!found)
        return ErrorGen("Invalid color");
    for (const auto &tint : tints) {
        if (has_word(colour, tint.word)) {
            c = tint_color(c, tint.tint);
            break;
        }
    }
    // Comes after tinting, which carries over the opaque alpha of the base colour.
    c.setAlpha(drawAlpha);
    return set_colour(t, option, c);
}

// A part of a font text between two commas, without the blanks around it.
static QString font_part(const char *from, const char *to)
{
    return QString::fromUtf8(from, static_cast<qsizetype>(to - from)).trimmed();
}

// Takes either the name of a system font or "family,style,size". Unknown names are no error: the
// font falls back to what was understood so far, at worst the plain system font.
result KobInterface::DrawSet1(const char *text, const char *target)
{
    Target t;
    if (result e = find_target(target, "VIEW, BITMAP or CANVAS", &t); !e.empty())
        return e;
    QFont f = system_font(0);
    const char *c1 = std::strchr(text, ',');
    if (!c1) {
        if (has_word(text, "system-plain"))
            f = system_font(0);
        else if (has_word(text, "system-fixed"))
            f = system_font(2);
        else if (has_word(text, "system-bold"))
            f = system_font(1);
    } else {
        // Each step counts only when the one before it succeeded.
        QString family = font_part(text, c1);
        if (QFontDatabase::hasFamily(family)) {
            // The size of the system font, 12 pixels, holds until a valid size is read, so a text
            // with only family and style gets 12.
            int size = f.pixelSize();
            f = QFont(family);
            f.setPixelSize(size);
            const char *c2 = std::strchr(c1 + 1, ',');
            if (c2) {
                QString wanted = font_part(c1 + 1, c2), style;
                // Matches without regard to case but keeps the database's own spelling, which is
                // then used for the lookup.
                for (const QString &known : QFontDatabase::styles(family))
                    if (known.compare(wanted, Qt::CaseInsensitive) == 0)
                        style = known;
                if (!style.isEmpty()) {
                    // The 12 here is in points and is only needed for the call; the next line
                    // replaces it with the pixel size.
                    f = QFontDatabase::font(family, style, 12);
                    f.setPixelSize(size);
                    const char *c3 = std::strchr(c2 + 1, ',');
                    // The size ends at a third comma or at the end of the text; anything after
                    // that comma is ignored.
                    QString number = font_part(c2 + 1, c3 ? c3 : c2 + 1 + std::strlen(c2 + 1));
                    bool ok = false;
                    double points = number.toDouble(&ok);
                    // atof reads the leading number, so "18pt" still gives 18; a text without one
                    // gives 0, which the range check below rejects.
                    if (!ok)
                        points = std::atof(number.toUtf8().constData());
                    // The number is used as pixels. A size such as 0.3 rounds to 0, which Qt does
                    // not accept, and is raised to 1.
                    if (points > 0 && points <= 10000)
                        f.setPixelSize(std::max(1, pixel(points)));
                }
            }
        }
    }
    DrawRecord r;
    r.type = DRAW_FONT;
    r.font = f;
    draw_record(t, std::move(r));
    return {};
}

// ---- Queries ---------------------------------------------------------------

result KobInterface::DrawGet(const char *option, const char *text, const char *target,
                             double *value)
{
    *value = 0;
    Target t;
    if (result e = find_target(target, "VIEW or CANVAS", &t, false); !e.empty())
        return e;
    // Measures with the font the target has in force now, so a font must be set before its text is
    // measured.
    QFontMetrics m(t.view ? t.view->state().font : t.surface->state.font);
    if (has_word(option, "Text-Width"))
        *value = m.horizontalAdvance(QString::fromUtf8(text));
    // If the option holds both words, the height replaces the width. With neither, the value stays
    // 0 and there is no error.
    if (has_word(option, "Max-Text-Height"))
        *value = m.ascent() + m.descent();
    return {};
}

// "fontfamily" lists the families; any other option is taken as the name of a family whose styles
// are listed. Each name is followed by "|", the last one too. An unknown family gives an empty
// text.
std::string KobInterface::DrawGet(const char *option)
{
    std::string out;
    if (has_word(option, "fontfamily")) {
        for (const QString &family : QFontDatabase::families())
            if (!family.isEmpty())
                out += family.toStdString() + "|";
        return out;
    }
    QString family = QString::fromUtf8(option);
    if (!QFontDatabase::hasFamily(family))
        return out;
    for (const QString &style : QFontDatabase::styles(family))
        if (!style.isEmpty())
            out += style.toStdString() + "|";
    return out;
}

} // namespace kob::gui
