// The scroll view of SCROLLBAR: an existing view put into a frame with a
// vertical bar, a horizontal bar or both. The bars' ranges are the program's:
// the view grows by them inside the frame, and a bar's value is how far it
// is scrolled.
#pragma once

#include <QAbstractScrollArea>
#include <QPointer>

class QScrollBar;

namespace kob::gui {

class KobScrollView : public QAbstractScrollArea {
    Q_OBJECT
public:
    KobScrollView(const QString &name, QWidget *target, bool horizontal, bool vertical,
                  QWidget *parent);

    QWidget *Target() const { return target; }
    // The bar of that orientation, or null when the frame has none.
    QScrollBar *Bar(Qt::Orientation which) const;
    void SetRange(QScrollBar *bar, int min, int max);

protected:
    void scrollContentsBy(int dx, int dy) override;
    bool event(QEvent *e) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The view at the bars' values, as large as the frame shows plus the ranges.
    void place_target();
    // Places the view after a resize of the frame; what it holds follows.
    void follow_frame();

    QPointer<QWidget> target;
    bool has_horizontal, has_vertical;
    // The size of the viewport that what the view holds was laid out for.
    QSize laid_out;
};

} // namespace kob::gui
