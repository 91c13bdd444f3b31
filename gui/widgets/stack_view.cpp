// KobStackView with STACKVIEW, STACKVIEW SET and STACKVIEW GET.
#include <QResizeEvent>

#include "gui/kob_gui.h"
#include "gui/widgets/container.h"
#include "gui/widgets/stack_view.h"

namespace kob::gui {

// Keeps several content views in the same place with one visible, and carries out the statements
// that create the stack, switch it and ask for the current view. StackViews makes the content
// views and AddViews takes them over as children; after that SelectView only hides one and shows
// another. resizeEvent keeps hidden views at full size too, so a switch needs no layout. Inside
// the class views count from 0, in the statements from 1.
KobStackView::KobStackView(const QRect &frame, const QString &name, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(name);
    setGeometry(frame);
}

void KobStackView::AddViews(const std::vector<KobView *> &list)
{
    for (KobView *v : list) {
        v->setParent(this);
        // The list is still empty only for the very first view, because the view is stored after
        // this test; the later ones start hidden.
        v->setVisible(views.empty());
        views.emplace_back(v);
    }
    shown = 0;
}

void KobStackView::SelectView(int index)
{
    // These tests also protect the access to the slot of the shown view below. In an empty stack
    // shown is 0 without a slot 0, but no index gets past them.
    if (index == shown || index < 0 || index >= static_cast<int>(views.size()))
        return;
    // The slot is null once its view has been deleted; the switch then only shows the new one.
    if (KobView *old = views[static_cast<size_t>(shown)])
        old->hide();
    shown = index;
    if (KobView *now = views[static_cast<size_t>(shown)])
        now->show();
    update();
}

void KobStackView::resizeEvent(QResizeEvent *event)
{
    // Every view fills the stack, shown or not.
    for (KobView *v : views)
        if (v)
            resize_now(v, rect());
    QWidget::resizeEvent(event);
}

// ---- The statements --------------------------------------------------------

// The most views a stack holds.
constexpr int max_stacked_views = 999;

static KobStackView *find_stack(KobInterface *k, const char *id)
{
    return qobject_cast<KobStackView *>(
        k->FindWidget(id, [](QWidget *w) { return qobject_cast<KobStackView *>(w) != nullptr; }));
}

result KobInterface::StackViews(const QRect &frame, const char *id, int count, const char *view)
{
    if (count > max_stacked_views)
        return ErrorGen("Too many views!");
    KobView *parent;
    KobWindow *w;
    if (result r = find_window(view, &parent, &w); !r.empty())
        return r;
    auto *stack = new KobStackView(frame, QString::fromUtf8(id), parent);
    // A count below 1 makes a stack without views.
    std::vector<KobView *> list;
    // Views are numbered from 1 after the stack's id: "s" with a count of 3 gives "s1", "s2" and
    // "s3".
    for (int i = 1; i <= count; i++)
        list.push_back(make_content_view(stack->rect(), id + std::to_string(i), nullptr));
    stack->AddViews(list);
    place_container(stack, parent, FOLLOW_ALL);
    return {};
}

result KobInterface::StackViews(const char *id, int n)
{
    KobStackView *stack = find_stack(this, id);
    if (!stack)
        return Error(id, "STACKVIEW");
    // View 3 is index 2. Anything below 1 becomes -1, which SelectView ignores, so a bad number
    // changes nothing and reports no error.
    stack->SelectView(n >= 1 ? n - 1 : -1);
    return {};
}

result KobInterface::StackViewGet(const char *id, double *n)
{
    KobStackView *stack = find_stack(this, id);
    if (!stack)
        return Error(id, "STACKVIEW");
    *n = stack->CurrentView() + 1;
    return {};
}

} // namespace kob::gui
