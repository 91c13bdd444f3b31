// One cell of a column box: the text exactly as the program gave it and,
// for the texts that name an image, the icon it shows instead.
//
//   "__Icon__=" file   the image in the file (as image buttons load theirs)
//   "__Mime__=" type   the 16 by 16 icon of that MIME type
//   "__Path__=" path   the 16 by 16 icon the file manager shows for that file
#pragma once

#include <QPixmap>
#include <QString>

namespace kob::gui {

class KobField {
public:
    KobField() = default;

    void SetString(const QString &text);
    const QString &String() const { return text; }
    bool HasBitmap() const { return !icon.isNull(); }
    const QPixmap &Bitmap() const { return icon; }

    // The text shortened to a width, kept until the width changes.
    int Width() const { return clipped_width; }
    const QString &ClippedString() const { return clipped; }
    void SetClippedString(const QString &s, int width)
    {
        clipped = s;
        clipped_width = width;
    }

private:
    QString text;
    QPixmap icon;
    QString clipped;
    int clipped_width = 0;
};

} // namespace kob::gui
