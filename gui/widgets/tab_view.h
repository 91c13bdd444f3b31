// The tab view of TABVIEW: tabs at the top or the bottom, each showing a
// content view registered as the tab view's id followed by a number.
#pragma once

#include <QPointer>
#include <QTabWidget>

#include "gui/widgets/control.h"

namespace kob::gui {

class KobTabView : public QTabWidget, public MouseOwner {
    Q_OBJECT
public:
    KobTabView(const QRect &frame, const QString &name, TabPosition position, QWidget *parent);

    // The selected tab, 1-based; it follows every change of the selection,
    // the user's and the program's.
    int currentTab = 1;
    // The content view last reported as shown.
    QPointer<QWidget> reportedPage;
    // How many tabs were ever added: the next content view's number. Content
    // views keep their names when a tab before them goes.
    int added = 0;

    // The entry for message$ when another content view is shown than the one
    // last reported, or nothing.
    std::string TakeChange();

protected:
    void resizeEvent(QResizeEvent *event) override;
};

} // namespace kob::gui
