// KobView, the container view with its retained draw list, and the statements
// that make views and act on any named view: VIEW, BOXVIEW, VIEW DROPZONE,
// VIEW GET and the OPTION forms.
#include <QAbstractButton>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QUrl>
#include <cmath>

#include "gui/box.h"
#include "gui/kob_gui.h"
#include "gui/string_view.h"
#include "gui/widgets/control.h"
#include "gui/widgets/container.h"

namespace kob::gui {

// ---- Repaints -------------------------------------------------------------

// About a screen's refresh.
constexpr int frame_ms = 16;

// The widget is the context of the connection, so the callback ends with it. On timeout the
// gathered area goes to update(), the area is emptied for the next round, and the clock restarts
// so that add() can space the following repaint from this one.
RepaintQueue::RepaintQueue(QWidget *w) : widget(w)
{
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, widget, [this] {
        widget->update(dirty);
        dirty = QRect();
        since_last.start();
    });
}

void RepaintQueue::add(const QRect &area)
{
    // Areas are united into one bounding rectangle, so two small drawings in opposite corners
    // repaint all that lies between them.
    dirty |= area.isEmpty() ? widget->rect() : area;
    // A running timer is left alone and takes the new area along. Restarting it here would let a
    // steady stream of drawings put the repaint off for as long as it lasts.
    if (timer.isActive())
        return;
    // Waits out the rest of the frame: 5 ms after the last repaint the timer gets 11 ms, after 40
    // ms it gets 0 and fires at the next turn of the event loop. Before the first repaint the
    // clock is invalid, which counts as a full frame waited.
    qint64 waited = since_last.isValid() ? since_last.elapsed() : frame_ms;
    timer.start(static_cast<int>(std::max<qint64>(0, frame_ms - waited)));
}

// ---- KobView -------------------------------------------------------------

KobView::KobView(const QRect &frame, const QString &name, int follow, QWidget *parent)
    : QWidget(parent), follow_mode(follow), view_colour(panel_color())
{
    setObjectName(name);
    setGeometry(frame);
    setAutoFillBackground(false);
    // Qt does not erase the background of an opaque widget, so paintEvent must cover the whole
    // update area itself. Both of its branches do: one copies the picture, the other fills with
    // the view colour first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFont(system_font(0));
    new MouseWatcher(this, &mouse);
    // The list opens with a black high colour and the panel colour as low colour. They are pushed
    // directly rather than through AddRecord, so they leave the current state alone.
    drawList.push_back(DrawRecord::colour(DRAW_HIGH_COLOR, QColor(0, 0, 0, 255)));
    drawList.push_back(DrawRecord::colour(DRAW_LOW_COLOR, panel_color()));
}

void KobView::AddRecord(DrawRecord r)
{
    // The area must be taken before the record is applied and moved: it is measured with the font
    // that earlier statements left, and r is hollow after the move.
    QRect area = r.area(current.font);
    current.apply(r);
    drawList.push_back(std::move(r));
    // An empty area must not reach the queue, where it would mean the whole view. A record that
    // shows nothing, or lies outside the view, is still kept in the list and is processed at the
    // next paint.
    if (QRect shown = area.intersected(rect()); !shown.isEmpty())
        repaints.add(shown);
}

void KobView::SetViewColor(const QColor &c, bool invalidate)
{
    view_colour = c;
    // The view colour is the bottom layer of an opaque widget, so a transparent one would have
    // nothing beneath it to show.
    view_colour.setAlpha(255);
    // Everything is drawn over the view colour: the picture starts again,
    // and shows once the view repaints.
    picture_valid = false;
    if (invalidate)
        repaints.add(QRect());
}

void KobView::Flush(int alpha)
{
    // The settings are copied before the list is rebuilt, because AddRecord applies its records to
    // the current state as it goes. The new alpha is put on the copies and reaches that state
    // through those records.
    QColor low = current.low, high = current.high;
    low.setAlpha(alpha);
    high.setAlpha(alpha);
    QFont font = current.font;
    drawList.clear();
    // Has to go with the clearing, because the count of painted records refers to the old list.
    // With 40 records painted and 3 in the new list, the paint loop would find nothing new and the
    // old drawings would stay.
    restart_picture();
    AddRecord(DrawRecord::colour(DRAW_LOW_COLOR, low));
    AddRecord(DrawRecord::colour(DRAW_HIGH_COLOR, high));
    DrawRecord f;
    f.type = DRAW_FONT;
    f.font = font;
    AddRecord(std::move(f));
}

// Unlike Flush, this puts no colour or font records back: the current state keeps its settings,
// but a replay of the emptied list would start from the defaults.
void KobView::clear_draw_list()
{
    drawList.clear();
    restart_picture();
}

void KobView::restart_picture()
{
    picture_valid = false;
    repaints.add(QRect());
}

// Both settings are needed: Qt delivers drag events only to a widget that accepts drops, and the
// handlers test dropZone again before they take anything.
void KobView::SetDropZone(bool on)
{
    dropZone = on;
    setAcceptDrops(on);
}

bool KobView::paint_new_records()
{
    const qreal ratio = devicePixelRatioF();
    // The picture is measured in device pixels: a view of 200 by 100 at a ratio of 1.5 needs 300
    // by 150. A changed ratio therefore shows up as a changed size and starts the picture again.
    const QSize wanted = size() * ratio;
    if (!picture_valid || picture.size() != wanted) {
        // The largest views would need a picture of gigabytes: those replay.
        if (qint64(wanted.width()) * wanted.height() > qint64(size_bound) * 4096)
            return false;
        picture = QImage(wanted, QImage::Format_RGB32);
        // A failed allocation gives a null image. The caller then replays the list, and the next
        // paint tries again, since a null image does not have the wanted size.
        if (picture.isNull())
            return false;
        // Set before a painter opens on the picture, so that the records can be drawn in the
        // view's own coordinates whatever the ratio.
        picture.setDevicePixelRatio(ratio);
        picture.fill(view_colour);
        // State and counter are reset together, because the records are about to be painted again
        // from the first one and must meet the default settings there.
        paint_state = DrawState();
        painted = 0;
        picture_valid = true;
    }
    // Paints just the tail of the list: with 10 records done and 3 added, it draws those at index
    // 10 to 12. paint_state carries over between paints, so a new text still gets the colour or
    // font set by a record painted earlier.
    if (painted < drawList.size()) {
        QPainter p(&picture);
        for (; painted < drawList.size(); painted++)
            paint_record(p, paint_state, drawList[painted]);
    }
    return true;
}

void KobView::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    if (paint_new_records()) {
        // The target is in the view's coordinates but the source is in pixels of the picture,
        // hence the factor: at a ratio of 2, an update starting at x 10 is read from x 20.
        p.drawImage(event->rect(), picture,
                    QRectF(event->rect().topLeft() * picture.devicePixelRatio(),
                           event->rect().size() * picture.devicePixelRatio()));
        return;
    }
    // The whole list is replayed whatever the update rectangle, so that the
    // settings always follow the order of the statements.
    p.fillRect(rect(), view_colour);
    // The replay uses a state of its own and leaves paint_state alone, which belongs to the
    // records on the picture.
    DrawState s;
    for (const DrawRecord &r : drawList)
        paint_record(p, s, r);
}

void follow_children(QWidget *parent, const QSize &old_size, const QSize &new_size)
{
    // The first resize of a widget carries an invalid old size of -1 by -1. Taken as real, a new
    // width of 300 would move the children by 301.
    if (!old_size.isValid())
        return;
    int dw = new_size.width() - old_size.width();
    int dh = new_size.height() - old_size.height();
    for (QObject *o : parent->children()) {
        auto *w = qobject_cast<QWidget *>(o);
        // Dialogs and other windows can be children too, but their place is on the screen and does
        // not depend on the parent's size.
        if (!w || w->isWindow())
            continue;
        // Only children that carry the property take part; others keep their geometry. The loop
        // covers direct children, and a nested KobView passes the change on from its own
        // resizeEvent.
        QVariant mode = w->property("kob_follow");
        if (mode.isValid())
            apply_follow(w, mode.toInt(), dw, dh);
    }
}

void KobView::resizeEvent(QResizeEvent *event)
{
    picture_valid = false;
    follow_children(this, event->oldSize(), event->size());
    QWidget::resizeEvent(event);
}

bool carries_files(const QMimeData *data)
{
    // Missing data counts as no files. One local file among other links is enough for a yes, so
    // dropEvent has to skip the rest itself.
    if (!data || !data->hasUrls())
        return false;
    for (const QUrl &u : data->urls())
        if (u.isLocalFile())
            return true;
    return false;
}

void KobView::dragEnterEvent(QDragEnterEvent *event)
{
    // The enter event has to be accepted here, or Qt sends this view neither the moves nor the
    // drop that follow.
    if (dropZone && carries_files(event->mimeData()))
        event->acceptProposedAction();
    else
        QWidget::dragEnterEvent(event);
}

void KobView::dragMoveEvent(QDragMoveEvent *event)
{
    if (dropZone && carries_files(event->mimeData()))
        event->acceptProposedAction();
    else
        QWidget::dragMoveEvent(event);
}

void KobView::dropEvent(QDropEvent *event)
{
    // The entries are stored in the window, so a view that is not inside a KobWindow cannot take a
    // drop.
    auto *w = qobject_cast<KobWindow *>(window());
    if (!dropZone || !w || !carries_files(event->mimeData())) {
        QWidget::dropEvent(event);
        return;
    }
    // One entry per file; a drop replaces what an earlier one left unread.
    std::string entries;
    // The view's name opens each entry: dropping /tmp/a and /tmp/b on a view named V1 leaves
    // "V1:_Dropped:/tmp/a|V1:_Dropped:/tmp/b|".
    const std::string name = objectName().toStdString();
    for (const QUrl &u : event->mimeData()->urls())
        if (u.isLocalFile())
            entries += name + ":_Dropped:" + u.toLocalFile().toStdString() + "|";
    w->dropMessages = entries;
    event->acceptProposedAction();
}

// ---- Finding views -----------------------------------------------------

QWidget *KobInterface::FindWidget(const char *name, const std::function<bool(QWidget *)> &fits)
{
    if (!name)
        return nullptr;
    const QString wanted = QString::fromUtf8(name);
    // Goes through the registered views in order, so with duplicate names the earliest registered
    // view that yields a match wins.
    for (int i = 0; i < registry.CountItems(); i++) {
        auto *v = qobject_cast<KobView *>(registry.ItemAt(i));
        if (!v || !qobject_cast<KobWindow *>(v->window()))
            continue;
        // The view's own name comes before those of its descendants, which findChild searches at
        // any depth. That is how controls are found without a look at their own registration.
        QWidget *found = v->objectName() == wanted ? v : v->findChild<QWidget *>(wanted);
        // One candidate is tried per registered view. If it is a window or fails the caller's
        // test, the search moves on to the next view.
        if (found && !found->isWindow() && (!fits || fits(found)))
            return found;
    }
    return nullptr;
}

// The resizing mode a new view takes: the window's layout, or its own default.
static int layout_of(QWidget *parent, int fallback)
{
    auto *w = qobject_cast<KobWindow *>(parent->window());
    // A layoutMode of -1 means the window has set none. The fallback also serves a parent outside
    // a KobWindow.
    return w && w->layoutMode != -1 ? w->layoutMode : fallback;
}

// ---- VIEW, BOXVIEW, VIEW DROPZONE --------------------------------------

result KobInterface::View(const QRect &frame, const char *id, const char *view)
{
    KobView *parent;
    KobWindow *w;
    if (result r = find_window(view, &parent, &w); !r.empty())
        return r;
    auto *v = new KobView(frame, QString::fromUtf8(id), FOLLOW_ALL, parent);
    // This property is what follow_children reads when the parent is resized. The mode given to
    // the constructor is merely stored in the view.
    v->setProperty("kob_follow", layout_of(parent, FOLLOW_RIGHT | FOLLOW_BOTTOM));
    registry.AddView(id, v, VIEW_TYPE_VIEW);
    // A child made after its parent was shown stays hidden in Qt until it is shown itself.
    v->show();
    v->update();
    return {};
}

result KobInterface::BoxView(const QRect &frame, const char *id, const char *label, int style,
                             const char *view)
{
    KobView *parent;
    KobWindow *w;
    if (result r = find_window(view, &parent, &w); !r.empty())
        return r;
    // Style 0 has no border and 1 a plain one; any other number, negatives included, gives the
    // fancy one.
    int border = style == 0 ? BORDER_NONE : style == 1 ? BORDER_PLAIN : BORDER_FANCY;
    auto *box = new KobBox(frame, QString::fromUtf8(label), border, parent);
    // The frame counts right minus left, as the program gave it.
    int width = frame.width() - 1, height = frame.height() - 1;
    // A frame 201 wide and 101 high counts as 200 by 100, which puts the inner view's corners at
    // 3,12 and 197,97. The larger top inset keeps it below the upper edge of the box.
    auto *inner = new KobView(inclusive_rect(3, 12, width - 3, height - 3), QString::fromUtf8(id),
                              FOLLOW_ALL, box);
    int mode = layout_of(parent, FOLLOW_RIGHT | FOLLOW_BOTTOM);
    // Frame and inner view carry the same mode, because they have different parents: the outer
    // view moves the frame, and the inner view is a child of the frame.
    box->setProperty("kob_follow", mode);
    inner->setProperty("kob_follow", mode);
    // The id belongs to the inner view, so statements that look it up in the registry reach that
    // view and not the frame around it.
    registry.AddView(id, inner, VIEW_TYPE_VIEW);
    box->show();
    inner->show();
    return {};
}

result KobInterface::DropZone(const char *view)
{
    // Looks in the registry alone and accepts nothing but a KobView, whereas FindWidget would also
    // return controls inside a view.
    auto *v = qobject_cast<KobView *>(registry.GetView(view));
    if (!v)
        return Error(view, "VIEW");
    if (!qobject_cast<KobWindow *>(v->window()))
        return ErrorGen("Unable to lock window");
    v->SetDropZone(true);
    return {};
}

// ---- VIEW GET ----------------------------------------------------------

result KobInterface::ViewGet(const char *id, const char *key, double *value)
{
    // The order matters: the index of the matching word is the case number in the switch below,
    // and 4 is tested separately for a missing view.
    static const char *const keys[] = {"position-x", "position-y", "width",
                                       "height",     "exists",     "focused"};
    int which = -1;
    for (int i = 0; i < 6 && which < 0; i++)
        if (has_word(key, keys[i]))
            which = i;
    *value = 0;
    if (which < 0)
        return ErrorGen("Invalid option");
    QWidget *v = FindWidget(id);
    if (!v) {
        // Asking whether a view exists is no error when it does not: the value stays 0 and the
        // call succeeds. The other keys report the missing view.
        if (which == 4)
            return {};
        return Error(id, "VIEW");
    }
    QRect g = v->geometry();
    switch (which) {
    case 0: *value = g.x(); break;
    case 1: *value = g.y(); break;
    // Sizes are given as right minus left, one less than Qt's count of pixels: a view 201 pixels
    // wide reports 200.
    case 2: *value = g.width() - 1; break;
    case 3: *value = g.height() - 1; break;
    case 4: *value = 1; break;
    default: *value = v->hasFocus() ? 1 : 0; break;
    }
    return {};
}

// ---- OPTION ------------------------------------------------------------

// Controls and drop boxes mark themselves with these properties, so that the
// options find them whatever Qt class they are built on.
static bool is_control(QWidget *w) { return w->property("kob_control").toBool(); }
static bool is_dropbox(QWidget *w) { return w->property("kob_dropbox").toBool(); }

result KobInterface::SetOption(const char *id, const char *option, const char *text)
{
    if (!has_word(option, "label"))
        return ErrorGen("Unknown option");
    // The filter lets the search pass over a view of the same name in favour of a control
    // registered under a later view.
    QWidget *c = FindWidget(id, is_control);
    if (!c)
        return Error(id, "CONTROL");
    // A control shows its label through its "label" property, else its text.
    const QString label = QString::fromUtf8(text);
    // The declared properties are checked first because setProperty on an unknown name would just
    // attach a dynamic property, and the control would go on showing its old text.
    if (c->metaObject()->indexOfProperty("label") >= 0)
        c->setProperty("label", label);
    else if (qobject_cast<QAbstractButton *>(c))
        c->setProperty("text", button_label(label));
    else
        c->setProperty("text", label);
    c->update();
    return {};
}

result KobInterface::SetOption(const char *id, const char *, int r, int g, int b)
{
    QWidget *v = FindWidget(id);
    if (!v)
        return Error(id, "VIEW");
    // Only the low eight bits of each part count; the colour shows at the
    // view's next redraw.
    QColor c(r & 255, g & 255, b & 255, 255);
    // A KobView paints its own background and takes the colour directly, without a repaint. Other
    // widgets get it through their palette, and need the automatic fill switched on for the
    // background to be painted at all.
    if (auto *kv = qobject_cast<KobView *>(v)) {
        kv->SetViewColor(c, false);
    } else {
        QPalette p = v->palette();
        p.setColor(v->backgroundRole(), c);
        v->setPalette(p);
        v->setAutoFillBackground(true);
    }
    return {};
}

result KobInterface::SetOption(const char *id, const char *option)
{
    if (!has_word(option, "auto-resize"))
        return ErrorGen("Unknown option");
    QWidget *v = FindWidget(id);
    if (!v)
        return ErrorGen("View not found");
    if (auto *label = qobject_cast<KobStringView *>(v)) {
        // A string view sizes itself. Plain views and boxes are passed over with success, and the
        // remaining widgets take their size hint.
        label->ResizeToPreferred();
    } else if (!qobject_cast<KobView *>(v) && !qobject_cast<KobBox *>(v)) {
        QSize hint = v->sizeHint();
        // Qt gives an invalid hint to a widget with no preferred size, which then keeps the size
        // it has.
        if (hint.isValid())
            v->resize(hint);
    }
    return {};
}

result KobInterface::SetOption(const char *id, const char *option, int n)
{
    // The three words are tested independently, so if more than one matches, the actions run in
    // the order enabled, focus, visible.
    bool enabled = has_word(option, "enabled"), focus = has_word(option, "focus"),
         visible = has_word(option, "visible");
    if (!enabled && !focus && !visible)
        return ErrorGen("Unknown option");
    QWidget *v = FindWidget(id);
    if (!v)
        return ErrorGen("View not found");
    if (enabled) {
        // Returns before focus and visibility are handled, so a refused widget is left entirely
        // unchanged.
        if (!is_control(v) && !is_dropbox(v))
            return Error(id, "CONTROL or DROPBOX");
        v->setEnabled(n != 0);
    }
    if (focus) {
        if (n != 0)
            v->setFocus(Qt::OtherFocusReason);
        else
            v->clearFocus();
    }
    // For a widget that is not a control this option does nothing and still succeeds.
    if (visible && is_control(v)) {
        // isHidden tells whether the control itself was hidden. isVisible is also false while a
        // parent is hidden, and a test on it would skip the hiding of a control in a window not
        // yet shown.
        if (n != 0 && v->isHidden())
            v->show();
        else if (n == 0 && !v->isHidden())
            v->hide();
    }
    return {};
}

result KobInterface::SetOption(const char *id, const char *option, double x, double y)
{
    int which = has_word(option, "ResizeTo")   ? 0
                : has_word(option, "ResizeBy") ? 1
                : has_word(option, "MoveTo")   ? 2
                : has_word(option, "MoveBy")   ? 3
                                               : -1;
    if (which < 0)
        return ErrorGen("Unknown option");
    QWidget *v = FindWidget(id);
    if (!v)
        return Error(id, "VIEW");
    int ix = pixel(x), iy = pixel(y);
    QRect g = v->geometry();
    // Sizes stay within size_bound, and repeated steps within the pixel bound.
    auto size = [](double n) { return std::clamp(to_pixels(n), 1, size_bound); };
    switch (which) {
    // The extra 1 turns right minus left into Qt's width: 200 gives 201 pixels, which ViewGet
    // reads back as 200. Negative sizes count as 0 and leave one pixel.
    case 0: g.setSize(QSize(size(std::max(0, ix) + 1.0), size(std::max(0, iy) + 1.0))); break;
    // A step needs no extra 1, as it changes an existing width: 201 by -50 is 151. The sum is made
    // in double so that it cannot overflow an int before it is clamped.
    case 1: g.setSize(QSize(size(double(g.width()) + ix), size(double(g.height()) + iy))); break;
    case 2: g.moveTopLeft(QPoint(ix, iy)); break;
    default:
        g.moveTopLeft(QPoint(to_pixels(double(g.x()) + ix), to_pixels(double(g.y()) + iy)));
        break;
    }
    resize_now(v, g);
    v->update();
    return {};
}

} // namespace kob::gui
