// The labelled frame of BOXVIEW around its inner view.
#pragma once

#include <QWidget>

namespace kob::gui {

enum : int { BORDER_NONE = 0, BORDER_PLAIN = 1, BORDER_FANCY = 2 };

class KobBox : public QWidget {
    Q_OBJECT
public:
    KobBox(const QRect &frame, const QString &label, int border, QWidget *parent);

    QString label() const { return title; }
    int border() const { return style; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QString title;
    int style;
};

} // namespace kob::gui
