// Image files and icons: BITMAP SAVE, DRAW IMAGE, and BITMAP GET of the icon
// of a file or of a MIME type.
#include <QCoreApplication>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QImageWriter>
#include <QMimeDatabase>
#include <QPainter>
#include <QSaveFile>
#include <cmath>

#include "gui/kob_gui.h"

namespace kob::gui {

// ---- BITMAP SAVE -------------------------------------------------------------

// Uncompressed 32-bit Targa (version 2, which Qt reads), top row first,
// with its 8 bits of alpha: Qt writes no Targa itself.
static bool write_tga(QIODevice &out, const QImage &image)
{
    unsigned char header[18] = {};
    header[2] = 2; // true colour, uncompressed
    header[12] = static_cast<unsigned char>(image.width() & 255);
    header[13] = static_cast<unsigned char>(image.width() >> 8);
    header[14] = static_cast<unsigned char>(image.height() & 255);
    header[15] = static_cast<unsigned char>(image.height() >> 8);
    header[16] = 32;
    header[17] = 0x28; // 8 alpha bits, the origin at the top left
    if (out.write(reinterpret_cast<const char *>(header), sizeof header) != sizeof header)
        return false;
    QByteArray row(4 * image.width(), 0);
    for (int y = 0; y < image.height(); y++) {
        const auto *px = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); x++) {
            row[4 * x] = static_cast<char>(qBlue(px[x]));
            row[4 * x + 1] = static_cast<char>(qGreen(px[x]));
            row[4 * x + 2] = static_cast<char>(qRed(px[x]));
            row[4 * x + 3] = static_cast<char>(qAlpha(px[x]));
        }
        if (out.write(row) != row.size())
            return false;
    }
    // No extension area, no developer area, the signature of version 2.
    static const char footer[26] = "\0\0\0\0\0\0\0\0TRUEVISION-XFILE.";
    return out.write(footer, sizeof footer) == sizeof footer;
}

result KobInterface::BitmapSave(const char *id, const char *file, const char *format,
                                double *status)
{
    static const struct {
        const char *word;
        const char *qt; // null: written here
        QImage::Format pixels = QImage::Format_ARGB32;
    } formats[] = {{"png", "png"}, {"jpg", "jpeg"}, {"tga", nullptr},
                   // Qt keeps 8-bit TIFF premultiplied, which rounds the colour
                   // of a faint pixel to a few steps (four at alpha 3); at 16
                   // bits a channel the colours are kept as they are.
                   {"tiff", "tiff", QImage::Format_RGBA64},
                   {"ppm", "ppm"}, {"bmp", "bmp"}};
    *status = 1;
    const auto *chosen = std::find_if(std::begin(formats), std::end(formats),
                                      [&](const auto &f) { return has_word(format, f.word); });
    if (chosen == std::end(formats))
        return ErrorGen("Unknown type");
    KobBitmap *b = find_bitmap(id);
    if (!b)
        return Error(id, "BITMAP");
    // The picture goes to a new file beside the old one, which it replaces
    // only once it is complete: a failure leaves the old file as it was.
    QSaveFile out(QString::fromUtf8(file ? file : ""));
    if (!out.open(QIODevice::WriteOnly))
        return {};
    bool written;
    if (chosen->qt) {
        QImageWriter writer(&out, chosen->qt);
        written = writer.write(b->surface.image.convertToFormat(chosen->pixels));
    } else {
        written = write_tga(out, b->surface.image);
    }
    if (written && out.commit())
        *status = 0;
    else
        out.cancelWriting();
    return {};
}

// ---- DRAW IMAGE ----------------------------------------------------------------

// Opens the image file: a relative name is looked for beside the program's
// executable first, then in the current directory.
static bool open_image(const char *name, QFile *file)
{
    const QString given = QString::fromUtf8(name ? name : "");
    if (!given.startsWith('/')) {
        file->setFileName(QCoreApplication::applicationDirPath() + "/" + given);
        if (!given.isEmpty() && file->open(QIODevice::ReadOnly))
            return true;
    }
    file->setFileName(given);
    return !given.isEmpty() && file->open(QIODevice::ReadOnly);
}

// The status of DRAW IMAGE: 0 drawn, 1 the file cannot be opened, 3 nothing
// reads it as an image.
result KobInterface::create_image(double x1, double y1, double x2, double y2, bool at_point,
                                  const char *name, const char *target, double *status)
{
    QFile file;
    if (!open_image(name, &file)) {
        *status = 1;
        return {};
    }
    // The reader knows most formats by their content, Targa by its suffix.
    file.close();
    QImageReader reader(file.fileName());
    QImage decoded = reader.read();
    if (decoded.isNull()) {
        *status = 3;
        return {};
    }
    *status = 0;
    return draw_decoded(as_bitmap(decoded), x1, y1, x2, y2, at_point, target);
}

result KobInterface::CreateImage(double x, double y, const char *file, const char *target,
                                 double *status)
{
    return create_image(x, y, x, y, true, file, target, status);
}

result KobInterface::CreateImage(double x1, double y1, double x2, double y2, const char *file,
                                 const char *target, double *status)
{
    return create_image(x1, y1, x2, y2, false, file, target, status);
}

// ---- Icons ---------------------------------------------------------------------

// What a desktop without an icon theme shows: a sheet of paper with a folded
// corner for a file, a folder for a directory, drawn the same everywhere.
static QImage fallback_icon(bool folder, int size)
{
    QImage img(64, 64, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setPen(QPen(QColor(60, 60, 60), 2));
    if (folder) {
        p.setBrush(QColor(230, 190, 90));
        p.drawPolygon(QPolygon({QPoint(4, 14), QPoint(24, 14), QPoint(30, 20), QPoint(60, 20),
                                QPoint(60, 56), QPoint(4, 56)}));
    } else {
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygon({QPoint(12, 4), QPoint(40, 4), QPoint(54, 18), QPoint(54, 60),
                                QPoint(12, 60)}));
        p.drawPolyline(QPolygon({QPoint(40, 4), QPoint(40, 18), QPoint(54, 18)}));
    }
    p.end();
    return img.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

static QImage icon_image(const QIcon &icon, bool folder, int size)
{
    QPixmap pm = icon.isNull() ? QPixmap() : icon.pixmap(size, size);
    return pm.isNull() ? fallback_icon(folder, size) : pm.toImage();
}

// A bitmap of size by size pixels with the icon drawn into all of it.
result KobInterface::add_icon_bitmap(const char *id, int size, const QImage &icon)
{
    if (!bitmap_size_ok(size, size))
        return ErrorGen("Invalid size");
    QImage bitmap = new_bitmap(size, size);
    Surface s(bitmap);
    s.DrawImage(icon, QRect(0, 0, size, size), false);
    add_bitmap(id, std::move(s.image));
    return {};
}

static QImage file_icon(const char *path, int size)
{
    QFileInfo info(QString::fromUtf8(path ? path : ""));
    QFileIconProvider provider;
    return icon_image(provider.icon(info), info.isDir(), size);
}

result KobInterface::BitmapGet(double size, const char *id, const char *file)
{
    size = std::trunc(size);
    if (!bitmap_size_ok(size, size))
        return ErrorGen("Invalid size");
    const int n = static_cast<int>(size);
    return add_icon_bitmap(id, n, file_icon(file, n));
}

result KobInterface::BitmapGetIcon(const char *id, const char *option, const char *name)
{
    if (has_word(option, "Path"))
        return add_icon_bitmap(id, 32, file_icon(name, 32));
    if (!has_word(option, "Mime"))
        return ErrorGen("Unknown option");
    const int size = has_word(option, "Mime32") ? 32 : 16;
    QMimeType type = QMimeDatabase().mimeTypeForName(QString::fromUtf8(name ? name : ""));
    QIcon icon;
    if (type.isValid())
        icon = QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName()));
    return add_icon_bitmap(id, size, icon_image(icon, type.name() == "inode/directory", size));
}

} // namespace kob::gui
