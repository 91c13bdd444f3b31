// The split view of SPLITVIEW: two content views side by side (or one above
// the other) with a bar between them that the user drags.
#pragma once

#include <QPointer>
#include <QSplitter>
#include <functional>

namespace kob::gui {

class KobView;

class KobSplitView : public QSplitter {
    Q_OBJECT
public:
    KobSplitView(const QRect &frame, const QString &name, Qt::Orientation orientation,
                 int thickness, QWidget *parent);

    // The bar's position: the width (or height) of the first pane in pixels.
    int BarPosition() const;
    // Moves the bar, as far as the panes' minimum sizes let it go.
    void SetBarPosition(int position);
    void SetMinSizes(int first, int second);

    QPointer<KobView> first, second;

protected:
    QSplitterHandle *createHandle() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Runs change, which may resize the panes; a hidden pane is told at once
    // (see tell_resize), so that what it holds follows.
    void moving_panes(const std::function<void()> &change);
};

} // namespace kob::gui
