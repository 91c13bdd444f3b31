// The actions on menus: a menu item is chosen as a user chooses it, by
// clicking its head in the menu bar, then (for a submenu) the submenu's item,
// then the item; a disabled item takes the click without effect and the
// user closes the menus again. Pop-up menus are answered the same way.
#include <QApplication>
#include <QMenuBar>
#include <QtTest/qtestkeyboard.h>

#include "gui/actions/handlers.h"
#include "gui/kob_gui.h"
#include "gui/widgets/menu.h"
#include "gui/widgets/popup_menu.h"

namespace kob::gui::actions {

namespace {

// The path of a menu action: V head item [sub], then what follows it.
struct MenuPath {
    KobMenu *head = nullptr;
    KobMenu *submenu = nullptr; // with a sub: the submenu item's menu
    QAction *item = nullptr;    // the item (or submenu item) chosen
    QAction *opener = nullptr;  // with a sub: the item that opens the submenu
};

// The view whose menu bar the action uses: null (the step waits) while there
// is none of that name; `fails` is set when the name is not a view's.
QWidget *menu_view(Step &s, bool *fails)
{
    QWidget *view = s.widget(0);
    *fails = view && !qobject_cast<KobView *>(view);
    if (*fails)
        s.reason = quoted(s.arg(0)) + " is no view";
    return *fails ? nullptr : view;
}

// Finds the path, or sets why it is not (yet) there.
bool find_path(Step &s, QWidget *view, bool with_sub, MenuPath *p)
{
    if (!view)
        return false;
    QMenuBar *bar = menu_bar_of(view, false);
    if (!bar) {
        s.reason = quoted(s.arg(0)) + " has no menu bar";
        return false;
    }
    const QList<KobMenu *> heads = heads_of(bar, QString::fromUtf8(s.arg(1).c_str()));
    if (heads.isEmpty()) {
        s.reason = "the menu bar of " + quoted(s.arg(0)) + " has no menu " + quoted(s.arg(1));
        return false;
    }
    p->head = heads.front();
    QAction *a = p->head->FindItem(QString::fromUtf8(s.arg(2).c_str()));
    if (!a) {
        s.reason = "the menu " + quoted(s.arg(1)) + " has no item " + quoted(s.arg(2));
        return false;
    }
    if (!with_sub) {
        p->item = a;
        return true;
    }
    p->opener = a;
    p->submenu = KobMenu::SubmenuOf(a);
    if (!p->submenu) {
        s.reason = "the item " + quoted(s.arg(2)) + " opens no submenu";
        return false;
    }
    p->item = p->submenu->FindItem(QString::fromUtf8(s.arg(3).c_str()));
    if (!p->item) {
        s.reason = "the submenu " + quoted(s.arg(2)) + " has no item " + quoted(s.arg(3));
        return false;
    }
    return true;
}

void press_escape(QWidget *w)
{
    QWindow *win = w->windowHandle();
    qt_handleKeyEvent(win, QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, "\x1b", false, 1);
    qt_handleKeyEvent(win, QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier, "\x1b", false, 1);
}

// The user gives up: Escape closes the open menus one by one.
void close_menus()
{
    for (int i = 0; i < 8; i++) {
        QWidget *open = QApplication::activePopupWidget();
        if (!open)
            return;
        press_escape(open);
    }
}

// Clicks the item of an open menu; a disabled one takes the click without
// effect, and the menus then close.
Outcome click_item(Step &s, QMenu *menu, QAction *item)
{
    if (!menu->isVisible())
        return s.wait("the menu " + quoted(menu->objectName().toStdString()) + " did not open");
    const Outcome clicked = click_at(s, menu, menu->actionGeometry(item).center(), 1);
    if (clicked == Outcome::done && !item->isEnabled())
        close_menus();
    return clicked;
}

// The pop-up menu of POPUPMENU once it is open and the user has seen it:
// the user acts a moment after it opened, not in the same instant.
KobPopUpMenu *open_popup(Step &s)
{
    auto *menu = qobject_cast<KobPopUpMenu *>(QApplication::activePopupWidget());
    if (!menu || menu->objectName() != QLatin1String("KobPopup") || !menu->isVisible()) {
        s.reason = "no pop-up menu is open";
        return nullptr;
    }
    if (s.phase++ == 0)
        return nullptr;
    return menu;
}

std::string flag(bool on) { return on ? "1" : "0"; }

} // namespace

Outcome menu(Step &s)
{
    const bool with_sub = s.count() > 3;
    bool fails;
    QWidget *view = menu_view(s, &fails);
    if (fails)
        return Outcome::fail;
    MenuPath p;
    if (!find_path(s, view, with_sub, &p))
        return s.wait();
    switch (s.phase) {
    case 0: {
        if (QWidget *open = QApplication::activePopupWidget())
            return s.wait("the menu " + quoted(open->objectName().toStdString()) + " is still open");
        QMenuBar *bar = menu_bar_of(view, false);
        const Outcome opened =
            click_at(s, bar, bar->actionGeometry(p.head->menuAction()).center(), 1);
        if (opened != Outcome::done)
            return opened;
        s.phase = 1;
        return s.wait();
    }
    case 1:
        if (!with_sub)
            return click_item(s, p.head, p.item);
        if (Outcome opened = click_item(s, p.head, p.opener); opened != Outcome::done)
            return opened;
        s.phase = 2;
        return s.wait();
    default:
        return click_item(s, p.submenu, p.item);
    }
}

Outcome menu_prop(Step &s)
{
    // V head item [sub] P value.
    const bool with_sub = s.count() > 5;
    const std::string &property = s.arg(s.count() - 2), &want = s.arg(s.count() - 1);
    if (property != "enabled" && property != "marked" && property != "exists" &&
        property != "shortcut")
        return s.fail("no menu property " + quoted(property) +
                      " (enabled, marked, exists, shortcut)");
    bool fails;
    QWidget *view = menu_view(s, &fails);
    if (fails)
        return Outcome::fail;
    MenuPath p;
    const bool found = find_path(s, view, with_sub, &p);
    if (!found && (property != "exists" || !view))
        return s.wait();
    std::string value;
    if (property == "exists")
        value = flag(found);
    else if (property == "enabled")
        value = flag(p.item->isEnabled());
    else if (property == "marked")
        value = flag(KobMenu::IsMarked(p.item));
    else
        value = p.item->shortcut().toString(QKeySequence::PortableText).toStdString();
    if (value != want)
        return s.wait(property + " is " + actions::quoted(value) + ", not " + quoted(want));
    return Outcome::done;
}

Outcome popup(Step &s)
{
    KobPopUpMenu *menu = open_popup(s);
    if (!menu)
        return s.wait();
    QAction *item = menu->FindItem(QString::fromUtf8(s.arg(0).c_str()));
    if (!item)
        return s.fail("the pop-up menu has no item " + quoted(s.arg(0)));
    return click_at(s, menu, menu->actionGeometry(item).center(), 1);
}

Outcome popup_dismiss(Step &s)
{
    KobPopUpMenu *menu = open_popup(s);
    if (!menu)
        return s.wait();
    press_escape(menu);
    return Outcome::done;
}

} // namespace kob::gui::actions
