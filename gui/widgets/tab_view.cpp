// KobTabView with TABVIEW, TABVIEW ADD, SET, REMOVE and GET, and the tab
// changes message$ reports.
#include <QStackedWidget>
#include <QTabBar>
#include <set>

#include "gui/kob_gui.h"
#include "gui/widgets/container.h"
#include "gui/widgets/tab_view.h"

namespace kob::gui {

KobTabView::KobTabView(const QRect &frame, const QString &name, TabPosition position,
                       QWidget *parent)
    : QTabWidget(parent)
{
    setObjectName(name);
    setTabPosition(position);
    setGeometry(frame);
    setFont(system_font(0));
    connect(this, &QTabWidget::currentChanged, this,
            [this](int index) { currentTab = index >= 0 ? index + 1 : 1; });
    track_mouse(this, &mouse);
}

void KobTabView::resizeEvent(QResizeEvent *event)
{
    QTabWidget::resizeEvent(event);
    // Qt sizes only the page shown; the others follow as well.
    if (auto *stack = findChild<QStackedWidget *>(QString(), Qt::FindDirectChildrenOnly))
        for (int i = 0; i < count(); i++)
            resize_now(widget(i), stack->rect());
}

std::string KobTabView::TakeChange()
{
    QWidget *shown = currentWidget();
    if (!shown || shown == reportedPage)
        return {};
    reportedPage = shown;
    const std::string id = control_id(this);
    return id + ":_TabChanged:" + shown->objectName().toStdString() + "|";
}

// ---- The statements --------------------------------------------------------

static bool is_tab_view(QWidget *w) { return qobject_cast<KobTabView *>(w) != nullptr; }

result KobInterface::Tab(const QRect &frame, const char *id, const char *position,
                         const char *view)
{
    QTabWidget::TabPosition where;
    if (has_word(position, "top"))
        where = QTabWidget::North;
    else if (has_word(position, "bottom"))
        where = QTabWidget::South;
    else
        return ErrorGen("Invalid Option");
    KobView *parent;
    KobWindow *w;
    if (result r = find_window(view, &parent, &w); !r.empty())
        return r;
    auto *tabs = new KobTabView(frame, QString::fromUtf8(id), where, parent);
    place_container(tabs, parent, FOLLOW_ALL);
    return {};
}

result KobInterface::TabAdd(const char *id, const char *label)
{
    auto *tabs = qobject_cast<KobTabView *>(FindWidget(id, is_tab_view));
    if (!tabs)
        return Error(id, "TABVIEW");
    KobView *page =
        make_content_view(QRect(), std::string(id) + std::to_string(++tabs->added), nullptr);
    tabs->addTab(page, button_label(QString::fromUtf8(label)));
    // The first tab is shown from the start and needs no report.
    if (tabs->count() == 1)
        tabs->reportedPage = page;
    // The page fills the content area at once, as the tab bar now stands.
    if (auto *stack = tabs->findChild<QStackedWidget *>(QString(), Qt::FindDirectChildrenOnly))
        page->setGeometry(stack->rect());
    return {};
}

result KobInterface::TabSet(const char *id, int n)
{
    auto *tabs = qobject_cast<KobTabView *>(FindWidget(id, is_tab_view));
    if (!tabs)
        return Error(id, "TABVIEW");
    if (n >= 1 && n <= tabs->count())
        tabs->setCurrentIndex(n - 1);
    return {};
}

result KobInterface::TabDel(const char *id, int n)
{
    auto *tabs = qobject_cast<KobTabView *>(FindWidget(id, is_tab_view));
    if (!tabs)
        return Error(id, "TABVIEW");
    if (n >= 1 && n <= tabs->count())
        DeleteView(tabs->widget(n - 1)); // the tab goes with its content view
    return {};
}

result KobInterface::TabViewGet(const char *id, double *n)
{
    auto *tabs = qobject_cast<KobTabView *>(FindWidget(id, is_tab_view));
    if (!tabs)
        return Error(id, "TABVIEW");
    *n = tabs->currentTab;
    return {};
}

// The tab views that belong to a registered view: inside it, but not inside
// another registered view below it (that one reports them).
static void collect_tab_views(QWidget *w, const std::set<QWidget *> &registered,
                              std::vector<KobTabView *> *out)
{
    for (QObject *o : w->children()) {
        auto *c = qobject_cast<QWidget *>(o);
        if (!c || c->isWindow() || registered.count(c))
            continue;
        if (auto *tabs = qobject_cast<KobTabView *>(c))
            out->push_back(tabs);
        collect_tab_views(c, registered, out);
    }
}

std::string KobInterface::TabChanges()
{
    std::set<QWidget *> registered;
    for (int i = 0; i < registry.CountItems(); i++)
        registered.insert(registry.ItemAt(i));
    std::string out;
    for (int i = 0; i < registry.CountItems(); i++) {
        auto *v = qobject_cast<KobView *>(registry.ItemAt(i));
        if (!v || !qobject_cast<KobWindow *>(v->window()))
            continue;
        std::vector<KobTabView *> found;
        collect_tab_views(v, registered, &found);
        for (KobTabView *tabs : found)
            out += tabs->TakeChange();
    }
    return out;
}

} // namespace kob::gui
