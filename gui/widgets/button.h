// The push button of BUTTON.
#pragma once

#include <QPushButton>

#include "gui/widgets/control.h"

namespace kob::gui {

class KobButton : public QPushButton, public MouseOwner {
    Q_OBJECT
public:
    KobButton(const QRect &frame, const QString &name, const QString &label, QWidget *parent);
};

} // namespace kob::gui
