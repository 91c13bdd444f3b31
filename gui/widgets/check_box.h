// The check box of CHECKBOX.
#pragma once

#include <QCheckBox>

#include "gui/widgets/control.h"

namespace kob::gui {

class KobCheckBox : public QCheckBox, public MouseOwner {
    Q_OBJECT
public:
    KobCheckBox(const QPoint &at, const QString &name, const QString &label, QWidget *parent);
};

// The entry of a check box that the user toggled: its id, ":", then "ON|" or "OFF|".
std::string toggle_entry(const QWidget *control, bool on);

} // namespace kob::gui
