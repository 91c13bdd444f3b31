// KobPopUpMenu.
#include "gui/widgets/popup_menu.h"

namespace kob::gui {

QString menu_text(const QString &label) { return button_label(label); }

KobPopUpMenu::KobPopUpMenu(const QString &name, QWidget *parent) : QMenu(parent)
{
    setObjectName(name);
    // It goes once it has closed, after the choice it was closed by.
    connect(this, &QMenu::aboutToHide, this, &QObject::deleteLater);
    track_mouse(this, &mouse);
}

QAction *KobPopUpMenu::AddItem(const QString &label)
{
    QAction *a = addAction(menu_text(label));
    // The action's own text may have "&" doubled, so the label is kept beside it for LabelOf and
    // FindItem to compare.
    a->setProperty("kob_label", label);
    return a;
}

QAction *KobPopUpMenu::AddSeparator() { return addSeparator(); }

QString KobPopUpMenu::LabelOf(const QAction *item) { return item->property("kob_label").toString(); }

QAction *KobPopUpMenu::FindItem(const QString &label) const
{
    // Separators carry no label and would otherwise match a search for an empty one. Among equal
    // labels the first added wins.
    for (QAction *a : actions())
        if (!a->isSeparator() && LabelOf(a) == label)
            return a;
    return nullptr;
}

} // namespace kob::gui
