// KobMenu, the menu bar of a view and the keys of menu shortcuts.
#include <QMenuBar>

#include "gui/kob_gui.h"
#include "gui/widgets/control.h"
#include "gui/widgets/menu.h"
#include "gui/widgets/popup_menu.h"

namespace kob::gui {

KobMenu::KobMenu(const QString &text, QWidget *in_view, KobMenu *outer_menu, QWidget *parent)
    : QMenu(menu_text(text), parent), label(text), view(in_view), outer(outer_menu)
{
    setObjectName(text);
    // A submenu appears in its parent as this action. The property lets LabelOf and FindItem treat
    // it like a plain item.
    menuAction()->setProperty("kob_label", text);
}

QAction *KobMenu::AddItem(const QString &text, const QKeySequence &shortcut)
{
    // The shown text may have "&" doubled, so the label as given is kept in a property, and
    // lookups and messages use that.
    QAction *a = addAction(menu_text(text));
    a->setProperty("kob_label", text);
    a->setShortcut(shortcut);
    connect(a, &QAction::triggered, this, [this, a] { chosen(a); });
    return a;
}

void KobMenu::InsertSubmenu(KobMenu *sub, QAction *before)
{
    if (before)
        insertMenu(before, sub);
    else
        addMenu(sub);
}

QAction *KobMenu::FindItem(const QString &text) const
{
    for (QAction *a : actions())
        if (!a->isSeparator() && LabelOf(a) == text)
            return a;
    return nullptr;
}

KobMenu *KobMenu::SubmenuOf(const QAction *item) { return qobject_cast<KobMenu *>(item->menu()); }

QString KobMenu::LabelOf(const QAction *item) { return item->property("kob_label").toString(); }

bool KobMenu::IsMarked(const QAction *item) { return item->property("kob_marked").toBool(); }

void KobMenu::SetMarked(QAction *item, bool on)
{
    // The nested call passes false and so skips this loop; the recursion ends after one level.
    if (on && radio)
        for (QAction *other : actions())
            if (other != item && IsMarked(other))
                SetMarked(other, false);
    // The mark has a property of its own because Qt flips the checked state before triggered
    // arrives; chosen() needs the mark as it was. Changing the check here emits toggled, not
    // triggered, so chosen() does not run again.
    item->setProperty("kob_marked", on);
    // Only a marked item is checkable, so that the others show no box.
    item->setCheckable(on);
    item->setChecked(on);
}

void KobMenu::RemoveItem(QAction *item)
{
    // Taking the action out of the menu does not free it, so it can still be asked for its submenu
    // below. A submenu owns its menu action, which goes with it; deleting the item as well would
    // free it twice.
    removeAction(item);
    if (KobMenu *sub = SubmenuOf(item))
        delete sub;
    else
        delete item;
}

void KobMenu::chosen(QAction *item)
{
    // Qt turns a checkable item's mark over when it is chosen; a menu's
    // marks change only in radio mode.
    SetMarked(item, radio || IsMarked(item));
    // The pointer turns null when the view is destroyed. The mark has changed by then, but there
    // is no view to name in a message.
    if (!view)
        return;
    // Item "Open" of head "File" in view "Main" gives "Main:File:Open|"; in a submenu "Recent" of
    // that head it gives "Main:File:Recent:Open|".
    std::string path = view->objectName().toStdString() + ":";
    if (outer)
        path += outer->Label().toStdString() + ":";
    post_entry(view, path + label.toStdString() + ":" + LabelOf(item).toStdString() + "|");
}

QMenuBar *menu_bar_of(QWidget *view, bool make)
{
    for (QMenuBar *bar : view->findChildren<QMenuBar *>(QStringLiteral("menubar")))
        return bar;
    if (!make)
        return nullptr;
    auto *bar = new QMenuBar(view);
    bar->setObjectName(QStringLiteral("menubar"));
    // Keeps the bar inside the view on platforms that would move it to a menu bar of the system.
    bar->setNativeMenuBar(false);
    bar->setFont(system_font(0));
    bar->setProperty("kob_follow", FOLLOW_LEFT_RIGHT | FOLLOW_TOP);
    bar->setGeometry(0, 0, view->width(), bar->sizeHint().height());
    bar->raise();
    // A child created after its parent is already on screen stays hidden until it is shown
    // explicitly.
    bar->show();
    return bar;
}

void fit_menu_bar(QMenuBar *bar)
{
    bar->resize(bar->width(), bar->sizeHint().height());
    bar->raise();
}

QList<KobMenu *> heads_of(QMenuBar *bar, const QString &label)
{
    // Labels need not be unique, so every matching head is collected; the list is empty when none
    // matches.
    QList<KobMenu *> found;
    for (QAction *a : bar->actions())
        if (auto *m = qobject_cast<KobMenu *>(a->menu()); m && m->Label() == label)
            found.append(m);
    return found;
}

QKeySequence menu_shortcut(const QString &text)
{
    if (text.isEmpty())
        return {};
    const QChar key = text.size() < 2 ? text[0] : text.back();
    int combination = Qt::CTRL;
    if (text.size() >= 2) {
        auto before_key = [&](char letter) {
            // Finds the first occurrence and rejects it if it is the last character, which is the
            // key. "cs" gives Ctrl+Alt+S: "c" stands before the key, while "s" is the key itself
            // and adds no Shift.
            const qsizetype at = text.indexOf(QLatin1Char(letter), 0, Qt::CaseInsensitive);
            return at >= 0 && at < text.size() - 1;
        };
        if (before_key('s'))
            combination |= Qt::SHIFT;
        if (before_key('c'))
            combination |= Qt::ALT;
        if (before_key('o'))
            combination |= Qt::META;
    }
    // Qt's key codes for Latin letters are those of the capitals, so "a" and "A" name the same
    // key; Shift comes only from the "s" modifier.
    return QKeySequence(combination | (key.isLetter() ? key.toUpper().unicode() : key.unicode()));
}

} // namespace kob::gui
