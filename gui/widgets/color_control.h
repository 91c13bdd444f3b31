// The colour control of COLORCONTROL: ramps of grey, red, green and blue to
// pick from, and a number field for each channel.
#pragma once

#include <QColor>
#include <QWidget>

#include "gui/widgets/control.h"

class QSpinBox;

namespace kob::gui {

class KobColorControl : public QWidget, public MouseOwner {
    Q_OBJECT
public:
    KobColorControl(const QPoint &at, const QString &name, QWidget *parent);

    QColor Value() const { return colour; }
    void SetValue(const QColor &c);
    QSpinBox *field(int channel) const { return fields[channel]; }
    // The ramps: four rows (grey, red, green, blue) over this rectangle.
    QRect ramps() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // The user picked at p: that row's channel (grey: all three) follows x.
    void pick(const QPoint &p);
    void picked(const QColor &c);

    QColor colour{0, 0, 0};
    QSpinBox *fields[3];
    int row = -1; // the ramp being dragged
};

} // namespace kob::gui
