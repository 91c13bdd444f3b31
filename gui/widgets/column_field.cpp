// KobField: which texts show icons, and the icons.
#include <QFileIconProvider>
#include <QFileInfo>
#include <QIcon>
#include <QMimeDatabase>

#include "gui/widgets/column_field.h"
#include "gui/widgets/picture_button.h"

namespace kob::gui {

namespace {

constexpr int icon_size = 16;

// Tries the theme's icon for the type, then the theme's generic icon, then the plain file icon. An
// unknown type goes directly to the last.
QPixmap mime_icon(const QString &type)
{
    const QMimeType mime = QMimeDatabase().mimeTypeForName(type);
    QIcon icon;
    if (mime.isValid())
        icon = QIcon::fromTheme(mime.iconName(), QIcon::fromTheme(mime.genericIconName()));
    if (icon.isNull())
        icon = QFileIconProvider().icon(QFileIconProvider::File);
    return icon.pixmap(icon_size, icon_size);
}

QPixmap path_icon(const QString &path)
{
    return QFileIconProvider().icon(QFileInfo(path)).pixmap(icon_size, icon_size);
}

} // namespace

// Everything derived from the old text is dropped first, so a cell that showed an icon can turn
// back into plain text and paintCell shortens the new text afresh.
void KobField::SetString(const QString &s)
{
    text = s;
    clipped.clear();
    clipped_width = 0;
    icon = QPixmap();
    if (s.startsWith(QLatin1String("__Icon__="))) {
        // Each prefix is 9 characters long. If the image does not load, the icon stays null and
        // the cell shows the whole text, prefix included.
        const QImage img = loadImage(s.mid(9).toUtf8().constData());
        if (!img.isNull())
            icon = QPixmap::fromImage(img);
    } else if (s.startsWith(QLatin1String("__Mime__="))) {
        icon = mime_icon(s.mid(9));
    } else if (s.startsWith(QLatin1String("__Path__="))) {
        icon = path_icon(s.mid(9));
    }
}

} // namespace kob::gui
