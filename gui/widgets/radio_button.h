// The radio button of RADIOBUTTON; the radio buttons of one view form a group.
#pragma once

#include <QRadioButton>

#include "gui/widgets/control.h"

namespace kob::gui {

class KobRadioButton : public QRadioButton, public MouseOwner {
    Q_OBJECT
public:
    KobRadioButton(const QPoint &at, const QString &name, const QString &label, QWidget *parent);

    // Selecting one clears the others of the group; clearing the selected
    // one leaves the group without a selection.
    void SetValue(bool on);
};

} // namespace kob::gui
