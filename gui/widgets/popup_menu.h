// The pop-up menu of a drop box and of POPUPMENU: a menu shown on its own
// that keeps a mouse record and deletes itself once it has closed.
#pragma once

#include <QMenu>

#include "gui/widgets/control.h"

namespace kob::gui {

class KobPopUpMenu : public QMenu, public MouseOwner {
    Q_OBJECT
public:
    explicit KobPopUpMenu(const QString &name, QWidget *parent = nullptr);

    // Appends an item showing label as written, or a separator.
    QAction *AddItem(const QString &label);
    QAction *AddSeparator();
    // The label an item was added with.
    static QString LabelOf(const QAction *item);
    // The item labelled `label`, or null.
    QAction *FindItem(const QString &label) const;
};

// The label a menu item shows for `label`: Qt takes "&" for the mark of a
// keyboard mnemonic, so it is doubled to show as written.
QString menu_text(const QString &label);

} // namespace kob::gui
