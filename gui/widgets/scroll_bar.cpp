// KobScrollView with SCROLLBAR, SCROLLBAR SET and SCROLLBAR GET.
#include <QResizeEvent>
#include <QScrollBar>
#include <utility>
#include <vector>

#include "gui/kob_gui.h"
#include "gui/widgets/container.h"
#include "gui/widgets/scroll_bar.h"

namespace kob::gui {

// A new bar scrolls 0 to 1000 pixels, by 1 and by 10.
constexpr int default_range = 1000;

KobScrollView::KobScrollView(const QString &name, QWidget *view, bool horizontal, bool vertical,
                             QWidget *parent)
    : QAbstractScrollArea(parent), target(view), has_horizontal(horizontal),
      has_vertical(vertical)
{
    setObjectName(name);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    for (QScrollBar *bar : {horizontalScrollBar(), verticalScrollBar()}) {
        bar->setRange(0, default_range);
        bar->setSingleStep(1);
        bar->setPageStep(10);
    }
    // The frame goes around the view where it stood, the bars beside it.
    const int border = frameWidth();
    const int right = vertical ? verticalScrollBar()->sizeHint().width() : 0;
    const int below = horizontal ? horizontalScrollBar()->sizeHint().height() : 0;
    setGeometry(view->geometry().adjusted(-border, -border, border + right, border + below));
    // The frame shows the view's colour where the view does not reach.
    auto *kv = qobject_cast<KobView *>(view);
    QPalette p = viewport()->palette();
    p.setColor(QPalette::Window, kv ? kv->viewColor() : view->palette().color(QPalette::Window));
    viewport()->setPalette(p);
    viewport()->setAutoFillBackground(true);
    laid_out = view->size();
    view->setParent(viewport());
    view->show();
    place_target();
}

QScrollBar *KobScrollView::Bar(Qt::Orientation which) const
{
    if (which == Qt::Horizontal)
        return has_horizontal ? horizontalScrollBar() : nullptr;
    return has_vertical ? verticalScrollBar() : nullptr;
}

void KobScrollView::SetRange(QScrollBar *bar, int min, int max)
{
    bar->setRange(min, max);
    place_target();
}

void KobScrollView::place_target()
{
    if (!target)
        return;
    const QSize shown = viewport()->size();
    const int x = has_horizontal ? horizontalScrollBar()->value() : 0;
    const int y = has_vertical ? verticalScrollBar()->value() : 0;
    const int wide = has_horizontal ? std::max(0, horizontalScrollBar()->maximum()) : 0;
    const int high = has_vertical ? std::max(0, verticalScrollBar()->maximum()) : 0;
    const int w = shown.width() + wide, h = shown.height() + high;
    const QRect place(-x, -y, std::max(1, w), std::max(1, h));
    if (place == target->geometry())
        return;
    // Scrolling is no resize of the view: what it holds keeps its place.
    std::vector<std::pair<QWidget *, QRect>> kept;
    for (QObject *o : target->children())
        if (auto *c = qobject_cast<QWidget *>(o); c && !c->isWindow())
            kept.emplace_back(c, c->geometry());
    target->setGeometry(place);
    for (auto &[c, g] : kept)
        c->setGeometry(g);
}

void KobScrollView::scrollContentsBy(int, int) { place_target(); }

void KobScrollView::follow_frame()
{
    place_target();
    // What the view holds follows the frame's resizing by its resizing
    // modes, as it would follow the view's own.
    const QSize shown = viewport()->size();
    if (target)
        follow_children(target, laid_out, shown);
    laid_out = shown;
}

void KobScrollView::resizeEvent(QResizeEvent *event)
{
    // The event is the viewport's.
    QAbstractScrollArea::resizeEvent(event);
    follow_frame();
}

bool KobScrollView::event(QEvent *e)
{
    const bool done = QAbstractScrollArea::event(e);
    // While the frame is hidden, its viewport's resize waits until it shows:
    // what the view holds follows now all the same.
    if (e->type() == QEvent::Resize)
        follow_frame();
    return done;
}

// ---- The statements --------------------------------------------------------

result KobInterface::Scrollbar(const char *id, int kind, const char *target)
{
    if (kind == 0)
        return ErrorGen("Unknown option");
    const bool horizontal = kind > 1, vertical = kind == 1 || kind == 3;
    const QString name = QString::fromUtf8(target);
    // The view must stand directly in a registered view.
    for (int i = 0; i < registry.CountItems(); i++) {
        auto *v = qobject_cast<KobView *>(registry.ItemAt(i));
        if (!v || !qobject_cast<KobWindow *>(v->window()))
            continue;
        QWidget *t = v->findChild<QWidget *>(name, Qt::FindDirectChildrenOnly);
        if (!t || t->isWindow())
            continue;
        auto *frame = new KobScrollView(QString::fromUtf8(id), t, horizontal, vertical, v);
        place_container(frame, v, FOLLOW_RIGHT | FOLLOW_BOTTOM);
        return {};
    }
    return Error(target, "VIEW");
}

// The orientation a text names: `vertical` or `horizontal` anywhere in it,
// the last of them found winning; false when it names none.
static bool orientation_of(const char *text, const char *vertical, const char *horizontal,
                           Qt::Orientation *which)
{
    bool found = false;
    if (has_word(text, vertical)) {
        *which = Qt::Vertical;
        found = true;
    }
    if (has_word(text, horizontal)) {
        *which = Qt::Horizontal;
        found = true;
    }
    return found;
}

// The bar of a scroll view that the text names, or the error.
static result find_bar(KobInterface *k, const char *id, Qt::Orientation which, QScrollBar **bar,
                       KobScrollView **frame = nullptr)
{
    auto *sv = qobject_cast<KobScrollView *>(
        k->FindWidget(id, [](QWidget *w) { return qobject_cast<KobScrollView *>(w) != nullptr; }));
    if (!sv)
        return KobInterface::Error(id, "SCROLLBAR");
    *bar = sv->Bar(which);
    if (!*bar)
        return KobInterface::ErrorGen("SCROLLBAR is not valid!");
    if (frame)
        *frame = sv;
    return {};
}

result KobInterface::ScrollbarSet(const char *id, const char *which, double value)
{
    Qt::Orientation o;
    if (!orientation_of(which, "Vertical Position", "Horizontal Position", &o))
        return ErrorGen("Unknown option");
    QScrollBar *bar;
    if (result r = find_bar(this, id, o, &bar); !r.empty())
        return r;
    bar->setValue(to_pixels(value));
    return {};
}

result KobInterface::ScrollbarSet(const char *id, const char *which, double a, double b)
{
    Qt::Orientation o;
    const bool range = has_word(which, "Range"), steps = has_word(which, "Steps");
    if (!orientation_of(which, "Vertical", "Horizontal", &o) || (!range && !steps))
        return ErrorGen("Unknown option");
    QScrollBar *bar;
    KobScrollView *frame;
    if (result r = find_bar(this, id, o, &bar, &frame); !r.empty())
        return r;
    if (steps) {
        bar->setSingleStep(std::max(0, to_pixels(a)));
        bar->setPageStep(std::max(0, to_pixels(b)));
    } else {
        frame->SetRange(bar, to_pixels(a), to_pixels(b));
    }
    return {};
}

result KobInterface::ScrollbarGet(const char *id, const char *which, double *value)
{
    Qt::Orientation o;
    if (!orientation_of(which, "Vertical", "Horizontal", &o))
        return ErrorGen("Unknown option");
    QScrollBar *bar;
    if (result r = find_bar(this, id, o, &bar); !r.empty())
        return r;
    *value = bar->value();
    return {};
}

} // namespace kob::gui
