// The image button of BUTTON IMAGE (one state) and the image check box of
// CHECKBOX IMAGE (two states): each state shows a picture of its own.
#pragma once

#include <QAbstractButton>
#include <QImage>

#include "gui/widgets/control.h"

namespace kob::gui {

class KobPictureButton : public QAbstractButton, public MouseOwner {
    Q_OBJECT
public:
    enum Picture { ENABLED_OFF, ENABLED_ON, DISABLED_OFF, DISABLED_ON, PICTURES };

    KobPictureButton(const QRect &frame, const QString &name, bool two_state, QWidget *parent);

    bool twoState() const { return two; }
    // A picture that failed to load is empty and shows nothing.
    void SetPicture(Picture which, const QImage &image);
    const QImage &picture(Picture which) const { return pictures[which]; }
    // The picture the button shows now.
    Picture shown() const;

    QSize sizeHint() const override { return size(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool two;
    QImage pictures[PICTURES];
};

// Reads an image file: a name not starting with "/" is looked for in the
// directory of the running program first, then as it stands. Null when it
// cannot be read.
QImage loadImage(const char *name);

} // namespace kob::gui
