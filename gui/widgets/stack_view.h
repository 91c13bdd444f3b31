// The stack view of STACKVIEW: several content views in one place, one of
// them shown at a time.
#pragma once

#include <QPointer>
#include <QWidget>
#include <vector>

namespace kob::gui {

class KobView;

class KobStackView : public QWidget {
    Q_OBJECT
public:
    KobStackView(const QRect &frame, const QString &name, QWidget *parent);

    // Takes the views in order and shows the first.
    void AddViews(const std::vector<KobView *> &list);
    // Shows view index (0-based); nothing for the one shown or one outside the stack.
    void SelectView(int index);
    int CurrentView() const { return shown; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // A view removed with VIEW REMOVE leaves its slot empty.
    std::vector<QPointer<KobView>> views;
    int shown = 0;
};

} // namespace kob::gui
