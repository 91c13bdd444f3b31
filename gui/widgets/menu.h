// The menus of MENU and SUBMENU: KobMenu is a head of a view's menu bar or a
// submenu inside a head. Items are plain actions labelled as the program gave
// them; a marked item shows a check mark, and in radio mode the item the
// user chooses becomes the one marked item. Choosing an item appends
// "view:head:item|" (or "view:head:submenu:item|") to the window's messages.
#pragma once

#include <QKeySequence>
#include <QMenu>
#include <QPointer>
#include <QString>

class QMenuBar;

namespace kob::gui {

class KobMenu : public QMenu {
    Q_OBJECT
public:
    // A head of view's menu bar (outer null) or a submenu of the head outer.
    KobMenu(const QString &label, QWidget *view, KobMenu *outer, QWidget *parent);

    const QString &Label() const { return label; }
    KobMenu *Outer() const { return outer; }
    bool RadioMode() const { return radio; }
    void SetRadioMode(bool on) { radio = on; }

    QAction *AddItem(const QString &label, const QKeySequence &shortcut);
    QAction *AddSeparator() { return addSeparator(); }
    // An item, or a separator line where the label is "--".
    QAction *AddEntry(const QString &text, const QKeySequence &shortcut)
    {
        return text == QLatin1String("--") ? AddSeparator() : AddItem(text, shortcut);
    }
    // Makes `sub` the item at `before` (null: at the end).
    void InsertSubmenu(KobMenu *sub, QAction *before);
    // The first item (or submenu) labelled `label`, or null.
    QAction *FindItem(const QString &label) const;
    // The submenu an item opens, or null.
    static KobMenu *SubmenuOf(const QAction *item);

    void SetMarked(QAction *item, bool on);
    static bool IsMarked(const QAction *item);
    static QString LabelOf(const QAction *item);
    // Takes an item (and a submenu it opens) out of the menu and frees it.
    void RemoveItem(QAction *item);

private:
    void chosen(QAction *item);

    QString label;
    QPointer<QWidget> view;
    KobMenu *outer;
    bool radio = false;
};

// The menu bar of a view: the first descendant named "menubar"; made, at
// the top of the view, when `make` is set and there is none.
QMenuBar *menu_bar_of(QWidget *view, bool make);
// The heads of a menu bar labelled `label`, in their order.
QList<KobMenu *> heads_of(QMenuBar *bar, const QString &label);
// Lays the menu bar out again after its heads changed.
void fit_menu_bar(QMenuBar *bar);

// The key of a menu shortcut text: one character is the key; in a longer
// text the last character is the key and the characters before it add
// modifiers: "s" Shift, "c" the control key (Alt), "o" the option key
// (Meta). The command key (Ctrl) is part of every menu shortcut. An empty
// text gives no shortcut.
QKeySequence menu_shortcut(const QString &text);

} // namespace kob::gui
