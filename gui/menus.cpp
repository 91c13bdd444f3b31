// MENU, SUBMENU, their SET forms and POPUPMENU. Menus are found by path:
// the view, the head's label, the item's label and, for a submenu, its
// item's label, all compared exactly.
#include <QMenuBar>
#include <memory>

#include "gui/dialogs.h"
#include "gui/kob_gui.h"
#include "gui/widgets/menu.h"
#include "gui/widgets/popup_menu.h"

namespace kob::gui {

namespace {

enum ItemChange { DISABLE, ENABLE, MARK, PLAIN, REMOVE, NO_CHANGE };

// The option of MENU SET and SUBMENU SET: of the words found, the last one
// tested wins.
ItemChange item_change(const char *option, bool removable)
{
    const char *const words[] = {"disable", "enable", "mark", "plain", "remove"};
    ItemChange change = NO_CHANGE;
    for (int i = 0; i < (removable ? 5 : 4); i++)
        if (has_word(option, words[i]))
            change = static_cast<ItemChange>(i);
    return change;
}

void apply(KobMenu *menu, QAction *item, ItemChange change)
{
    switch (change) {
    case DISABLE: item->setEnabled(false); break;
    case ENABLE: item->setEnabled(true); break;
    case MARK: menu->SetMarked(item, true); break;
    case PLAIN: menu->SetMarked(item, false); break;
    case REMOVE: menu->RemoveItem(item); break;
    case NO_CHANGE: break;
    }
}

// The head menu named head of a view's menu bar: the last of that name, or
// a new one at the end of the bar.
KobMenu *head_menu(QWidget *view, const QString &head)
{
    QMenuBar *bar = menu_bar_of(view, true);
    const QList<KobMenu *> heads = heads_of(bar, head);
    if (!heads.isEmpty())
        return heads.back();
    auto *menu = new KobMenu(head, view, nullptr, bar);
    bar->addMenu(menu);
    return menu;
}

// The submenus labelled item in the heads labelled head, in their order.
QList<KobMenu *> submenus_of(QWidget *view, const QString &head, const QString &item)
{
    QList<KobMenu *> found;
    QMenuBar *bar = menu_bar_of(view, false);
    if (!bar)
        return found;
    for (KobMenu *h : heads_of(bar, head))
        for (QAction *a : h->actions())
            if (KobMenu *sub = KobMenu::SubmenuOf(a); sub && KobMenu::LabelOf(a) == item)
                found.append(sub);
    return found;
}

} // namespace

result KobInterface::CreateMenu(const char *head, const char *item, const char *shortcut,
                                const char *view)
{
    const QKeySequence key = menu_shortcut(QString::fromUtf8(shortcut));
    KobView *v;
    KobWindow *w;
    if (result r = find_window(view, &v, &w); !r.empty())
        return r;
    KobMenu *menu = head_menu(v, QString::fromUtf8(head));
    menu->AddEntry(QString::fromUtf8(item), key);
    fit_menu_bar(menu_bar_of(v, false));
    return {};
}

result KobInterface::Menu(const char *head, int radio, const char *view)
{
    KobView *v;
    KobWindow *w;
    if (result r = find_window(view, &v, &w); !r.empty())
        return r;
    if (QMenuBar *bar = menu_bar_of(v, false)) {
        const QList<KobMenu *> heads = heads_of(bar, QString::fromUtf8(head));
        if (!heads.isEmpty())
            heads.front()->SetRadioMode(radio != 0);
    }
    return {};
}

result KobInterface::Menu3(const char *head, const char *item, const char *option,
                           const char *view)
{
    const ItemChange change = item_change(option, true);
    if (change == NO_CHANGE)
        return ErrorGen("Unknown option");
    KobView *v;
    KobWindow *w;
    if (result r = find_window(view, &v, &w); !r.empty())
        return r;
    QMenuBar *bar = menu_bar_of(v, false);
    if (!bar)
        return {};
    for (KobMenu *h : heads_of(bar, QString::fromUtf8(head)))
        if (QAction *a = h->FindItem(QString::fromUtf8(item)))
            apply(h, a, change);
    return {};
}

result KobInterface::SubMenu(const char *head, const char *item, const char *subitem,
                             const char *shortcut, const char *view)
{
    const QKeySequence key = menu_shortcut(QString::fromUtf8(shortcut));
    KobView *v;
    KobWindow *w;
    if (result r = find_window(view, &v, &w); !r.empty())
        return r;
    const QString item_label = QString::fromUtf8(item);
    if (item_label == QLatin1String("--"))
        return {};
    KobMenu *h = head_menu(v, QString::fromUtf8(head));
    QAction *found = h->FindItem(item_label);
    KobMenu *sub = found ? KobMenu::SubmenuOf(found) : nullptr;
    if (!sub) {
        // A plain item of that name becomes the submenu, in its place.
        QAction *before = nullptr;
        if (found) {
            const QList<QAction *> items = h->actions();
            const qsizetype at = items.indexOf(found);
            before = at + 1 < items.size() ? items[at + 1] : nullptr;
            h->RemoveItem(found);
        }
        sub = new KobMenu(item_label, v, h, h);
        h->InsertSubmenu(sub, before);
    }
    sub->AddEntry(QString::fromUtf8(subitem), key);
    fit_menu_bar(menu_bar_of(v, false));
    return {};
}

result KobInterface::SubMenu(const char *head, const char *item, int radio, const char *view)
{
    KobView *v;
    KobWindow *w;
    if (result r = find_window(view, &v, &w); !r.empty())
        return r;
    const QList<KobMenu *> subs =
        submenus_of(v, QString::fromUtf8(head), QString::fromUtf8(item));
    if (!subs.isEmpty())
        subs.front()->SetRadioMode(radio != 0);
    return {};
}

result KobInterface::SubMenu3(const char *head, const char *item, const char *subitem,
                              const char *option, const char *view)
{
    const ItemChange change = item_change(option, false);
    if (change == NO_CHANGE)
        return ErrorGen("Unknown option");
    KobView *v;
    KobWindow *w;
    if (result r = find_window(view, &v, &w); !r.empty())
        return r;
    for (KobMenu *sub : submenus_of(v, QString::fromUtf8(head), QString::fromUtf8(item)))
        if (QAction *a = sub->FindItem(QString::fromUtf8(subitem)))
            apply(sub, a, change);
    return {};
}

result KobInterface::PopUpMenu(double x, double y, const char *items, const char *view)
{
    KobView *v;
    KobWindow *w;
    if (result r = find_window(view, &v, &w); !r.empty())
        return r;
    auto *menu = new KobPopUpMenu(QStringLiteral("KobPopup"), v);
    // Every piece before a "|" is an item or a separator; the last is an item.
    const QStringList pieces = QString::fromUtf8(items).split(QLatin1Char('|'));
    for (qsizetype i = 0; i < pieces.size(); i++) {
        if (i + 1 < pieces.size() && pieces[i] == QLatin1String("--"))
            menu->AddSeparator();
        else
            menu->AddItem(pieces[i]);
    }
    // The program waits as for a dialog. The menu deletes itself once it has
    // closed, after the item chosen reported: then the answer is given.
    await_answer();
    auto choice = std::make_shared<std::string>();
    QObject::connect(menu, &QMenu::triggered, menu, [choice](QAction *a) {
        *choice = KobPopUpMenu::LabelOf(a).toStdString();
    });
    QObject::connect(menu, &QObject::destroyed, [choice] { answer_dialog(0, *choice); });
    menu->popup(v->mapToGlobal(QPoint(point(x), point(y))));
    return {};
}

} // namespace kob::gui
