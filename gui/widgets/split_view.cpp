// KobSplitView with SPLITVIEW, SPLITVIEW SET and SPLITVIEW GET.
#include <QPainter>
#include <algorithm>

#include "gui/kob_gui.h"
#include "gui/widgets/container.h"
#include "gui/widgets/split_view.h"

namespace kob::gui {

namespace {

// The bar between the panes: raised, a shade darker than the panel.
class KobSplitBar : public QSplitterHandle {
public:
    using QSplitterHandle::QSplitterHandle;

protected:
    // The raised look comes from a white line on the left or top edge and a dark one on the right
    // or bottom edge. In a horizontal splitter the bar stands upright, so the lines run down it;
    // otherwise they run across.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const QRect r = rect();
        const bool across = orientation() == Qt::Horizontal;
        p.fillRect(r, panel_color().darker(112));
        p.setPen(QColor(255, 255, 255));
        p.drawLine(r.topLeft(), across ? r.bottomLeft() : r.topRight());
        p.setPen(panel_color().darker(150));
        p.drawLine(r.bottomRight(), across ? r.topRight() : r.bottomLeft());
    }
};

} // namespace

// QSplitter calls this whenever it needs a handle for a widget added to it, which is how the bar
// gets its own painting.
QSplitterHandle *KobSplitView::createHandle() { return new KobSplitBar(orientation(), this); }

// The old sizes must be taken before change runs, as tell_resize gets each pane's size from before
// the move. Both pointers are tested again afterwards, and a pane that is gone is skipped.
void KobSplitView::moving_panes(const std::function<void()> &change)
{
    const QSize one = first ? first->size() : QSize(), two = second ? second->size() : QSize();
    change();
    if (first)
        tell_resize(first, one);
    if (second)
        tell_resize(second, two);
}

void KobSplitView::resizeEvent(QResizeEvent *event)
{
    // The base class lays out the panes during its own resize, so that call has to run inside
    // moving_panes for them to be told.
    moving_panes([&] { QSplitter::resizeEvent(event); });
}

KobSplitView::KobSplitView(const QRect &frame, const QString &name, Qt::Orientation orientation,
                           int thickness, QWidget *parent)
    : QSplitter(orientation, parent)
{
    setObjectName(name);
    setGeometry(frame);
    setHandleWidth(thickness);
    // The panes follow the bar during the drag instead of only when it is let go.
    setOpaqueResize(true);
    // The user's drag stops at the minimum sizes the program set.
    setChildrenCollapsible(false);
}

// What the two panes share, the bar aside.
static int room(const KobSplitView *s)
{
    // Only the length along the split counts: a horizontal split 300 wide with a bar of 5 has 295
    // to share. A split shorter than its bar gives 0.
    int length = s->orientation() == Qt::Horizontal ? s->width() : s->height();
    return std::max(0, length - s->handleWidth());
}

int KobSplitView::BarPosition() const
{
    const QList<int> s = sizes();
    // Entry 0 is the first pane only while that pane exists. Once it is gone, entry 0 could be the
    // second pane's size, hence the test of first.
    return first && !s.isEmpty() ? s[0] : 0;
}

void KobSplitView::SetBarPosition(int position)
{
    // With one pane gone there is nothing to divide, and the minimum sizes below need both
    // pointers.
    if (!first || !second)
        return;
    const bool across = orientation() == Qt::Horizontal;
    const int total = room(this);
    const int least_first = across ? first->minimumWidth() : first->minimumHeight();
    const int least_second = across ? second->minimumWidth() : second->minimumHeight();
    // The second pane keeps its minimum size, then the first its own.
    int bar = std::max(std::min(position, total - least_second), least_first);
    // With 295 to share, minimums of 50 and 100 and a position of 250, the bar goes to 195. If
    // both minimums don't fit, the first pane's wins, and this clamp keeps the bar within the
    // shared length so that neither requested size is negative.
    bar = std::clamp(bar, 0, total);
    // The two sizes add up to exactly what the panes share, so the splitter has no surplus to
    // spread.
    moving_panes([&] { setSizes({bar, total - bar}); });
}

void KobSplitView::SetMinSizes(int one, int two)
{
    const bool across = orientation() == Qt::Horizontal;
    // A negative minimum counts as 0, and size_bound caps a huge one.
    auto limit = [](int n) { return std::clamp(n, 0, size_bound); };
    for (auto [pane, size] : {std::pair{first.data(), one}, std::pair{second.data(), two}}) {
        if (!pane)
            continue;
        // Only the size along the split is limited; the other direction keeps its minimum. The bar
        // does not move here, so a caller that wants it adjusted calls SetBarPosition afterwards.
        if (across)
            pane->setMinimumWidth(limit(size));
        else
            pane->setMinimumHeight(limit(size));
    }
}

// ---- The statements --------------------------------------------------------

static KobSplitView *find_split(KobInterface *k, const char *id)
{
    return qobject_cast<KobSplitView *>(
        k->FindWidget(id, [](QWidget *w) { return qobject_cast<KobSplitView *>(w) != nullptr; }));
}

result KobInterface::SplitView(const QRect &frame, const char *id, int vertical, int thick,
                               const char *view)
{
    KobView *parent;
    KobWindow *w;
    if (result r = find_window(view, &parent, &w); !r.empty())
        return r;
    // The argument describes the bar, Qt's orientation the row of panes: an upright bar means
    // panes side by side, which is Qt::Horizontal. Zero and negative values put one pane above the
    // other.
    const bool across = vertical > 0;
    // The frame counts right minus left.
    const int half = ((across ? frame.width() : frame.height()) - 1) / 2;
    auto *split = new KobSplitView(frame, QString::fromUtf8(id),
                                   across ? Qt::Horizontal : Qt::Vertical, thick != 0 ? 10 : 5,
                                   parent);
    // The split view lays out its panes; the bar starts in the middle.
    const std::string name = id;
    // The panes are named after the split view: id "main" gives "main1" and "main2". Both pointers
    // must be set before SetBarPosition, which does nothing without them.
    split->first = make_content_view(QRect(), name + "1", nullptr);
    split->second = make_content_view(QRect(), name + "2", nullptr);
    // The order matters: BarPosition reads entry 0 as the first pane. Adding a pane also makes the
    // splitter its parent and owner.
    split->addWidget(split->first);
    split->addWidget(split->second);
    // A frame 301 wide gives a half of 150; with a bar of 5 the second pane is left 146.
    split->SetBarPosition(half);
    place_container(split, parent, FOLLOW_ALL);
    return {};
}

result KobInterface::SplitView(const char *id, const char *option, int position)
{
    KobSplitView *split = find_split(this, id);
    if (!split)
        return Error(id, "SPLITVIEW");
    if (!has_word(option, "Divider"))
        return ErrorGen("Unknown option");
    split->SetBarPosition(position);
    return {};
}

result KobInterface::SplitView(const char *id, const char *option, int min1, int min2)
{
    KobSplitView *split = find_split(this, id);
    if (!split)
        return Error(id, "SPLITVIEW");
    if (!has_word(option, "MinimumSizes"))
        return ErrorGen("Unknown option");
    split->SetMinSizes(min1, min2);
    // The bar moves where the new minimum sizes let it stay.
    split->SetBarPosition(split->BarPosition());
    return {};
}

result KobInterface::SplitViewGet(const char *id, const char *option, double *value)
{
    KobSplitView *split = find_split(this, id);
    if (!split)
        return Error(id, "SPLITVIEW");
    // An error leaves the caller's value as it was.
    if (!has_word(option, "Divider"))
        return ErrorGen("Unknown option");
    *value = split->BarPosition();
    return {};
}

} // namespace kob::gui
