// KobPictureButton, image loading, BUTTON IMAGE and CHECKBOX IMAGE.
#include <QCoreApplication>
#include <QFile>
#include <QPainter>

#include "gui/kob_gui.h"
#include "gui/widgets/check_box.h"
#include "gui/widgets/picture_button.h"

namespace kob::gui {

KobPictureButton::KobPictureButton(const QRect &frame, const QString &name, bool two_state,
                                   QWidget *parent)
    : QAbstractButton(parent), two(two_state)
{
    setObjectName(name);
    setProperty("kob_control", true);
    // Only a checkable button keeps a checked state, which shown() reads for the two-state kind.
    setCheckable(two_state);
    setGeometry(frame);
    setFocusPolicy(Qt::StrongFocus);
    track_mouse(this, &mouse);
    // clicked comes from a click and not from setChecked, so a state set by the program posts
    // nothing.
    connect(this, &QAbstractButton::clicked, this, [this](bool on) {
        post_entry(this, two ? toggle_entry(this, on) : control_id(this) + "|");
    });
}

void KobPictureButton::SetPicture(Picture which, const QImage &image)
{
    pictures[which] = image;
    update();
}

KobPictureButton::Picture KobPictureButton::shown() const
{
    // A one-state button looks pressed while the mouse holds it down.
    bool on = two ? isChecked() : isDown();
    // The on or off state survives disabling: a checked two-state button moves from ENABLED_ON to
    // DISABLED_ON.
    if (!isEnabled())
        return on ? DISABLED_ON : DISABLED_OFF;
    return on ? ENABLED_ON : ENABLED_OFF;
}

void KobPictureButton::paintEvent(QPaintEvent *)
{
    const QImage &img = pictures[shown()];
    // A missing picture leaves the button unpainted, though it still takes clicks.
    if (img.isNull())
        return;
    QPainter p(this);
    // Drawn at its own size from the top left corner; a picture larger than the button is cut off
    // at its edges.
    p.drawImage(QPoint(0, 0), img);
}

static QImage read_image(const QString &path)
{
    QImage img;
    if (!QFile::exists(path) || !img.load(path))
        return QImage();
    // All pictures end up in one format with alpha, which QPainter blends quickly.
    return img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage loadImage(const char *name)
{
    if (!name || !*name)
        return QImage();
    QString file = QString::fromUtf8(name);
    if (file.startsWith('/'))
        return read_image(file);
    // With the program in /opt/app, "icons/a.png" is tried as /opt/app/icons/a.png and then
    // relative to the current directory. A file that exists beside the program but cannot be
    // decoded also leads to the second try.
    QImage img = read_image(QCoreApplication::applicationDirPath() + "/" + file);
    if (img.isNull())
        img = read_image(file);
    return img;
}

// The frame of an image control: from (x, y) as large as the first image; a
// single point when it did not load.
static QRect image_frame(double x, double y, const QImage &first)
{
    QPoint at(point(x), point(y));
    // The size of one by one keeps the control in existence, so it can still be placed and found
    // under its name.
    if (first.isNull())
        return QRect(at, QSize(1, 1));
    return QRect(at, first.size());
}

result KobInterface::ButtonImage(double x, double y, const char *id, const char *pressed,
                                 const char *normal, const char *disabled, const char *view)
{
    KobView *parent;
    KobWindow *w;
    // An empty result means success. On an error it returns before any image is read or control
    // made.
    if (result r = find_window(view, &parent, &w); !r.empty())
        return r;
    QImage on = loadImage(pressed), off = loadImage(normal), dis = loadImage(disabled);
    // The pressed picture sets the size of the button for all its states; the others are not
    // scaled to it. The button belongs to its parent, which frees it.
    auto *b = new KobPictureButton(image_frame(x, y, on), QString::fromUtf8(id), false, parent);
    b->SetPicture(KobPictureButton::ENABLED_OFF, off);
    b->SetPicture(KobPictureButton::ENABLED_ON, on);
    // DISABLED_ON stays empty: a one-state button is "on" only while held down, and Qt releases a
    // button when it is disabled.
    b->SetPicture(KobPictureButton::DISABLED_OFF, dis);
    place_control(b, parent);
    return {};
}

result KobInterface::CheckboxImage(double x, double y, const char *id, const char *on,
                                   const char *off, const char *disabled_on,
                                   const char *disabled_off, int selected, const char *view)
{
    KobView *parent;
    KobWindow *w;
    if (result r = find_window(view, &parent, &w); !r.empty())
        return r;
    QImage images[4] = {loadImage(on), loadImage(off), loadImage(disabled_on),
                        loadImage(disabled_off)};
    // The picture for enabled and on sets the frame, whichever state the box starts in.
    auto *b = new KobPictureButton(image_frame(x, y, images[0]), QString::fromUtf8(id), true,
                                   parent);
    b->SetPicture(KobPictureButton::ENABLED_ON, images[0]);
    b->SetPicture(KobPictureButton::ENABLED_OFF, images[1]);
    b->SetPicture(KobPictureButton::DISABLED_ON, images[2]);
    b->SetPicture(KobPictureButton::DISABLED_OFF, images[3]);
    // Any nonzero value checks the box. This emits toggled but not clicked, so creating a checked
    // box posts no entry.
    b->setChecked(selected != 0);
    place_control(b, parent);
    return {};
}

} // namespace kob::gui
