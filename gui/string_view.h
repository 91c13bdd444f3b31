// The text label of TEXT: one line of text in the system plain font, aligned
// left, centred or right, on its parent's colour.
#pragma once

#include <QWidget>

#include "gui/view.h"

namespace kob::gui {

class KobStringView : public QWidget {
    Q_OBJECT
public:
    KobStringView(const QRect &frame, const QString &name, const QString &text, QWidget *parent);

    MouseRecord mouse;

    QString text() const { return label; }
    void SetAlignment(Qt::Alignment a);
    Qt::Alignment alignment() const { return align; }
    // Wide enough for the text and high enough for the font (right minus left).
    QSize preferred() const;
    void ResizeToPreferred();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString label;
    Qt::Alignment align = Qt::AlignLeft;
};

} // namespace kob::gui
