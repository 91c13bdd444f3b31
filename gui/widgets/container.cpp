// The content views of the containers and the placing of a new container.
#include "gui/widgets/container.h"

#include <QCoreApplication>
#include <QResizeEvent>

#include "gui/kob_gui.h"

namespace kob::gui {

// The parent owns the view; the registry entry lets it be found by name.
KobView *make_content_view(const QRect &frame, const std::string &name, QWidget *parent)
{
    auto *v = new KobView(frame, QString::fromStdString(name), FOLLOW_ALL, parent);
    v->setProperty("kob_follow", FOLLOW_ALL);
    KobInterface::instance()->registry.AddView(name, v, VIEW_TYPE_VIEW);
    return v;
}

void tell_resize(QWidget *w, const QSize &old_size)
{
    // A visible widget gets its event from Qt, so sending one here would make it handle the resize
    // twice.
    if (!w->isVisible() && old_size != w->size()) {
        QResizeEvent e(w->size(), old_size);
        QCoreApplication::sendEvent(w, &e);
    }
}

void resize_now(QWidget *w, const QRect &frame)
{
    // The old size must be read before setGeometry replaces it, or tell_resize would see no
    // change.
    const QSize old = w->size();
    w->setGeometry(frame);
    tell_resize(w, old);
}

void place_container(QWidget *container, KobView *parent, int fallback)
{
    auto *w = qobject_cast<KobWindow *>(parent->window());
    // A layoutMode of -1 means the window has no layout set.
    container->setProperty("kob_follow", w && w->layoutMode != -1 ? w->layoutMode : fallback);
    container->raise();
    container->show();
}

// Both removals need the pointer, so they come before the delete, which also destroys the child
// widgets.
void KobInterface::DeleteView(QWidget *view)
{
    RemoveView(view);
    unregister(view);
    if (auto *kv = qobject_cast<KobView *>(view))
        kv->clear_draw_list();
    delete view;
}

} // namespace kob::gui
