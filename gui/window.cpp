// Windows: KobWindow with its main view, and the statements that open, close,
// configure and query them, LAYOUT and VIEW REMOVE.
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QResizeEvent>
#include <cmath>
#include <cstring>
#include <strings.h>

#include "gui/kob_gui.h"
#include "gui/widgets/container.h"

namespace kob::gui {

// Opens, changes, queries and tears down the program's windows. Most statements go through
// find_window, which leads from the identifier of any view to the window around it; they then
// store flags, look, feel or limits in the window, and apply_window_flags and apply_limits carry
// these over to Qt. The registry and the windows list hold plain pointers, so entries must go
// before the widgets are deleted. Options are matched by has_word, which finds a word anywhere in
// the text whatever its case, so where one word contains another the order of the tests decides.
bool has_word(const char *text, const char *word)
{
    if (!text || !word)
        return false;
    size_t n = std::strlen(word);
    for (const char *p = text; *p; p++)
        if (strncasecmp(p, word, n) == 0)
            return true;
    return false;
}

// An inclusive rectangle x1,y1 TO x2,y2 covers x2-x1+1 pixels, size_bound at most.
QRect inclusive_rect(double x1, double y1, double x2, double y2)
{
    // Corners are rounded first: 10.4 TO 19.6 becomes 10 to 20, 11 pixels. QRect built from two
    // points counts both of them in. A second corner before the first is moved onto it, so the
    // result is at least one pixel each way.
    int left = to_pixels(std::round(x1)), top = to_pixels(std::round(y1));
    int right = to_pixels(std::round(x2)), bottom = to_pixels(std::round(y2));
    return QRect(QPoint(left, top), QPoint(std::clamp(right, left, left + size_bound - 1),
                                           std::clamp(bottom, top, top + size_bound - 1)));
}

void apply_follow(QWidget *child, int mode, int dw, int dh)
{
    QRect g = child->geometry();
    // The two masks split the mode into its horizontal and vertical parts, which are handled
    // apart. When the parent grows by dw = 10, a right follower moves by 10, a left-right follower
    // has its right edge moved by 10 and a centred one moves by 5. A part that matches no case
    // below leaves that axis as it was.
    int h = mode & 0x0f0f, v = mode & 0xf0f0;
    if (mode == FOLLOW_ALL) {
        h = FOLLOW_LEFT_RIGHT;
        v = FOLLOW_TOP_BOTTOM;
    }
    if (h == FOLLOW_RIGHT)
        g.translate(dw, 0);
    else if (h == FOLLOW_LEFT_RIGHT)
        g.setRight(g.right() + dw);
    else if (h == FOLLOW_H_CENTER)
        g.translate(dw / 2, 0);
    if (v == FOLLOW_BOTTOM)
        g.translate(0, dh);
    else if (v == FOLLOW_TOP_BOTTOM)
        g.setBottom(g.bottom() + dh);
    else if (v == FOLLOW_V_CENTER)
        g.translate(0, dh / 2);
    resize_now(child, g);
}

// ---- KobWindow -----------------------------------------------------------

KobWindow::KobWindow(const QRect &frame, const QString &title, const std::string &id)
    : QWidget(nullptr, Qt::Window), windowId(id)
{
    // Closing must not delete the window behind the back of the registry and the windows list;
    // CloseWindow and CloseAll delete it themselves.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(title);
    setGeometry(frame);
}

void KobWindow::hold_activation()
{
    // A second call in the same turn keeps the first snapshot. A new one could be taken in the
    // middle of the re-show, when the window is inactive only for a moment.
    if (holding)
        return;
    holding = true;
    const bool was_active = isActiveWindow();
    // This runs after the window system has answered the re-show: the
    // queued call waits for the next turn of the event loop, and this turn
    // delivers the window system's events. Only a lasting change counts.
    QMetaObject::invokeMethod(
        this,
        [this, was_active] {
            // Until this runs, event() leaves activationState alone. A window that was active
            // before and is active again now changes nothing; one that lost the focus for good
            // gets 0. As `this` is the context object, Qt drops the call if the window is deleted
            // first.
            holding = false;
            if (isActiveWindow() != was_active)
                activationState = isActiveWindow() ? 1 : 0;
        },
        Qt::QueuedConnection);
}

void KobWindow::Activate()
{
    raise();
    activateWindow();
    // After Deactivate the platform still counts this window as its focus
    // window and would not activate it again.
    if (QGuiApplication::focusWindow() == windowHandle() && !isActiveWindow()) {
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        QApplication::setActiveWindow(this);
        QT_WARNING_POP
    }
}

void KobWindow::Deactivate()
{
    // Lowering changes the stacking order only and leaves the window active, so Qt's active window
    // is cleared as well. Qt then sends the deactivation event from which event() sets
    // activationState.
    lower();
    if (isActiveWindow()) {
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        QApplication::setActiveWindow(nullptr);
        QT_WARNING_POP
    }
}

void KobWindow::apply_limits()
{
    // The limits count right minus left; Qt counts pixels. No window grows
    // past size_bound, whatever its limits say.
    auto limit = [](double v) { return std::min(to_pixels(v) + 1, size_bound); };
    // A maximum of 300 therefore allows 301 pixels.
    int minw = limit(min_width), minh = limit(min_height);
    int maxw = limit(max_width), maxh = limit(max_height);
    // An axis that may not be resized is pinned by making both limits the current size, so the
    // result depends on the size at the time of the call.
    if (flags & (FLAG_NOT_RESIZABLE | FLAG_NOT_H_RESIZABLE))
        minw = maxw = width();
    if (flags & (FLAG_NOT_RESIZABLE | FLAG_NOT_V_RESIZABLE))
        minh = maxh = height();
    // Neither minimum goes below one pixel. When the limits cross, the minimum wins: a minimum of
    // 200 with a maximum of 100 gives 201 for both.
    setMinimumSize(std::max(1, minw), std::max(1, minh));
    setMaximumSize(std::max(minw, maxw), std::max(minh, maxh));
}

void KobWindow::apply_window_flags()
{
    Qt::WindowFlags f = Qt::Window;
    switch (look) {
    case LOOK_FLOATING: f = Qt::Tool; break;
    case LOOK_MODAL: f = Qt::Dialog; break;
    case LOOK_BORDERED: f = Qt::Window | Qt::CustomizeWindowHint; break;
    case LOOK_NO_BORDER: f = Qt::Window | Qt::FramelessWindowHint; break;
    default: break;
    }
    // The feel is applied after the look and replaces only the window type bits, so the hints
    // chosen by the look stay.
    if (feel == FEEL_FLOATING_APP)
        f = (f & ~Qt::WindowType_Mask) | Qt::Tool;
    if (feel == FEEL_FLOATING_ALL)
        f |= Qt::WindowStaysOnTopHint;
    if (look != LOOK_NO_BORDER) {
        // CustomizeWindowHint switches off Qt's default title bar hints, so every button the
        // window is to have must be asked for by name.
        f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint;
        if (!(flags & FLAG_NOT_CLOSABLE))
            f |= Qt::WindowCloseButtonHint;
        if (!(flags & FLAG_NOT_ZOOMABLE))
            f |= Qt::WindowMaximizeButtonHint;
        if (!(flags & FLAG_NOT_MINIMIZABLE))
            f |= Qt::WindowMinimizeButtonHint;
    }
    if (flags & FLAG_NO_WORKSPACE_ACTIVATION)
        f |= Qt::WindowDoesNotAcceptFocus;
    // Both are read first because setWindowFlags hides the window and may lose its place; they are
    // used below to put it back.
    bool visible = isVisible();
    QRect g = geometry();
    Qt::WindowModality modality = (feel == FEEL_MODAL_APP || feel == FEEL_MODAL_ALL)
                                      ? Qt::ApplicationModal
                                      : Qt::NonModal;
    // Must come before anything hides the window, since hold_activation notes whether it is active
    // now. A window that is not shown, or whose flags and modality stay the same, needs no hold.
    if (visible && (f != windowFlags() || modality != windowModality()))
        hold_activation();
    if (f != windowFlags()) {
        setWindowFlags(f);
        setGeometry(g);
    }
    if (modality != windowModality()) {
        // Qt takes up a new modality only when the window is hidden and shown again; the show at
        // the end does the second half.
        bool was = isVisible();
        if (was)
            hide();
        setWindowModality(modality);
        visible = visible || was;
    }
    apply_limits();
    if (visible && !isVisible())
        show();
}

void KobWindow::closeEvent(QCloseEvent *event)
{
    // The close box only reports; the program decides whether the window goes.
    if (!in_closure())
        windowMessages += windowId + ":_QuitRequested|";
    // Ignoring the event keeps the window open, also when no message was added. CloseWindow hides
    // and deletes the window directly and so does not depend on this answer.
    event->ignore();
}

bool KobWindow::event(QEvent *event)
{
    const bool activated = event->type() == QEvent::WindowActivate;
    if (activated || event->type() == QEvent::WindowDeactivate) {
        // While a re-show is under way, the queued call in hold_activation settles the state
        // instead.
        if (!holding)
            activationState = activated ? 1 : 0;
    }
    return QWidget::event(event);
}

void KobWindow::resizeEvent(QResizeEvent *event)
{
    // main_view is null until OpenWindow has set it and again while CloseWindow takes the window
    // down; a resize may arrive at either time.
    if (main_view)
        main_view->setGeometry(0, 0, width(), height());
    QWidget::resizeEvent(event);
}

// ---- The window statements ------------------------------------------------

result KobInterface::find_window(const char *id, KobView **view, KobWindow **window)
{
    // An unknown identifier and one that names a widget of another class both end in the same
    // error, as the cast gives null for each. The outputs are written only on success, which
    // callers recognise by an empty result.
    auto *v = qobject_cast<KobView *>(registry.GetView(id));
    if (!v)
        return Error(id, "VIEW");
    auto *w = qobject_cast<KobWindow *>(v->window());
    if (!w)
        return ErrorGen("Unable to lock window");
    *view = v;
    *window = w;
    return {};
}

result KobInterface::OpenWindow(const QRect &frame, const char *id, const char *title)
{
    auto *w = new KobWindow(frame, QString::fromUtf8(title), id);
    auto *main = new KobView(QRect(0, 0, frame.width(), frame.height()), QString::fromUtf8(id),
                             FOLLOW_ALL, w);
    // The main view carries the window's identifier as its object name and its registry key.
    // unregister relies on the two being equal, because it looks the view up by object name.
    w->main_view = main;
    registry.AddView(id, main, VIEW_TYPE_VIEW);
    w->apply_window_flags();
    w->apply_limits();
    windows.push_back(w);
    w->show();
    w->layoutMode = -1;
    return {};
}

void KobInterface::unregister(QWidget *view)
{
    // The name is read from the widget itself, so this has to run while the widget still exists.
    const std::string name = view->objectName().toStdString();
    registry.DelView(name.c_str(), view);
}

// Tears down the children of view, unregistering every registered view below
// it, however deep (the pages of a tab view lie three levels down).
void KobInterface::RemoveView(QWidget *view)
{
    // A copy, because deleting a child takes it out of the parent's own list during the loop.
    const QObjectList kids = view->children();
    for (QObject *o : kids) {
        auto *c = qobject_cast<QWidget *>(o);
        if (!c || c->isWindow())
            continue;
        // findChildren leaves out c itself, so it is appended. The whole subtree is unregistered
        // before the delete, since deleting c takes all its descendants with it.
        QList<QWidget *> going = c->findChildren<QWidget *>();
        going.append(c);
        for (QWidget *g : going) {
            unregister(g);
            if (auto *kv = qobject_cast<KobView *>(g))
                kv->clear_draw_list();
            if (auto *bar = qobject_cast<QMenuBar *>(g))
                bar->hide();
        }
        c->setParent(nullptr);
        delete c;
    }
}

result KobInterface::CloseWindow(const char *id, int *closed)
{
    *closed = 0;
    KobView *view;
    KobWindow *w;
    if (result r = find_window(id, &view, &w); !r.empty())
        return r;
    // Any view of a window names the window: the whole window goes, from
    // its main view down, so that no identifier is left naming a view of it.
    if (w->main_view)
        view = w->main_view;
    RemoveView(view);
    view->clear_draw_list();
    // Cleared before the view is deleted, so that a late resizeEvent does not reach it. In the
    // same way the window leaves the windows list before its own delete, as MenuHeight and
    // CloseAll walk that list.
    w->main_view = nullptr;
    unregister(view);
    delete view;
    // A window loses its pending entries when it goes.
    std::erase(windows, w);
    w->hide();
    delete w;
    *closed = 1;
    return {};
}

result KobInterface::WindowClear(const char *id)
{
    KobView *view;
    KobWindow *w;
    if (result r = find_window(id, &view, &w); !r.empty())
        return r;
    QWidget *parent = view->parentWidget();
    // A main view goes only with its window, through CloseWindow; here it is refused before
    // anything has been changed.
    if (!parent || view == w->main_view)
        return ErrorGen("Unable to lock window");
    RemoveView(view);
    view->clear_draw_list();
    // The frame of a box view goes with its inner view.
    bool in_box = parent->property("kob_box").toBool();
    // The view goes first and the frame after it. The frame's property was read above, while both
    // were still in place.
    registry.DelView(id, view);
    view->setParent(nullptr);
    delete view;
    if (in_box) {
        parent->setParent(nullptr);
        delete parent;
    }
    return {};
}

result KobInterface::WindowSet(const char *command, const char *id)
{
    KobView *view;
    KobWindow *w;
    if (result r = find_window(id, &view, &w); !r.empty())
        return r;
    if (has_word(command, "maximize")) {
        // The word works as a switch: given again, it brings the window back to its normal size.
        // "minimize" below does the same.
        if (w->isMaximized())
            w->showNormal();
        else
            w->showMaximized();
    } else if (has_word(command, "minimize")) {
        if (w->isMinimized())
            w->showNormal();
        else
            w->showMinimized();
    } else if (has_word(command, "deactivate")) {
        // Tested before "activate", which is contained in this word; the other way round, a
        // request to deactivate would activate the window.
        w->Deactivate();
    } else if (has_word(command, "activate")) {
        w->Activate();
    } else if (has_word(command, "disable-updates")) {
        w->setUpdatesEnabled(false);
    } else if (has_word(command, "enable-updates")) {
        w->setUpdatesEnabled(true);
    } else {
        return ErrorGen("Unknown option");
    }
    return {};
}

result KobInterface::WindowSet(const char *option, const char *value, const char *id)
{
    KobView *view;
    KobWindow *w;
    if (result r = find_window(id, &view, &w); !r.empty())
        return r;
    if (has_word(option, "Flags")) {
        // The flags are built afresh each time, so restrictions set earlier and not named again
        // are lifted. "Reset" anywhere in the value leaves only this starting flag, whatever other
        // words stand beside it.
        int f = FLAG_ASYNCHRONOUS_CONTROLS;
        if (!has_word(value, "Reset")) {
            static const struct {
                const char *word;
                int flag;
            } words[] = {{"Not-Movable", FLAG_NOT_MOVABLE},
                         {"Not-Closable", FLAG_NOT_CLOSABLE},
                         {"Not-Zoomable", FLAG_NOT_ZOOMABLE},
                         {"Not-Minimizable", FLAG_NOT_MINIMIZABLE},
                         {"Not-Resizable", FLAG_NOT_RESIZABLE},
                         {"Not-H-Resizable", FLAG_NOT_H_RESIZABLE},
                         {"Not-V-Resizable", FLAG_NOT_V_RESIZABLE},
                         {"Accept-First-Click", FLAG_ACCEPT_FIRST_CLICK},
                         {"No-Workspace-Activation", FLAG_NO_WORKSPACE_ACTIVATION}};
            for (const auto &word : words)
                if (has_word(value, word.word))
                    f |= word.flag;
        }
        w->flags = f;
        w->apply_window_flags();
    } else if (has_word(option, "Look")) {
        static const struct {
            const char *word;
            int look;
        } looks[] = {{"Document", LOOK_DOCUMENT}, {"Titled", LOOK_TITLED},
                     {"Floating", LOOK_FLOATING}, {"Modal", LOOK_MODAL},
                     {"Bordered", LOOK_BORDERED}, {"No-Border", LOOK_NO_BORDER}};
        // The first table entry found in the value wins. A value that matches none keeps the old
        // look and still returns success; only an unknown option is an error. The feels below work
        // alike.
        for (const auto &l : looks) {
            if (has_word(value, l.word)) {
                w->look = l.look;
                w->apply_window_flags();
                break;
            }
        }
    } else if (has_word(option, "Feel")) {
        static const struct {
            const char *word;
            int feel;
        } feels[] = {{"Normal", FEEL_NORMAL},
                     {"Modal-App", FEEL_MODAL_APP},
                     {"Modal-All", FEEL_MODAL_ALL},
                     {"Floating-App", FEEL_FLOATING_APP},
                     {"Floating-All", FEEL_FLOATING_ALL}};
        for (const auto &fe : feels) {
            if (has_word(value, fe.word)) {
                w->feel = fe.feel;
                w->apply_window_flags();
                break;
            }
        }
    } else if (has_word(option, "Workspace")) {
        if (has_word(value, "Current"))
            w->workspaces = 0;
        else if (has_word(value, "All"))
            w->workspaces = 0xffffffffu;
    } else if (has_word(option, "Title")) {
        w->setWindowTitle(QString::fromUtf8(value));
    } else {
        return ErrorGen("Unknown option");
    }
    return {};
}

result KobInterface::WindowSet(const char *option, double x, double y, const char *id)
{
    KobView *view;
    KobWindow *w;
    if (result r = find_window(id, &view, &w); !r.empty())
        return r;
    // The rounded values serve ResizeTo and MoveTo; the limits keep x and y as given, and
    // apply_limits turns them into pixels.
    int ix = to_pixels(std::round(x)), iy = to_pixels(std::round(y));
    if (has_word(option, "ResizeTo")) {
        // The size counts right minus left, as the program reads it back.
        QRect g = w->geometry();
        // ResizeTo 300 asks for 301 pixels, and WindowGet takes the one off again. A negative size
        // counts as 0 and asks for a single pixel.
        g.setSize(QSize(std::max(0, ix) + 1, std::max(0, iy) + 1));
        w->setGeometry(g);
        if (w->flags & (FLAG_NOT_RESIZABLE | FLAG_NOT_H_RESIZABLE | FLAG_NOT_V_RESIZABLE))
            w->apply_limits();
    } else if (has_word(option, "MoveTo")) {
        QRect g = w->geometry();
        g.moveTopLeft(QPoint(ix, iy));
        w->setGeometry(g);
    } else if (has_word(option, "MinimumTo")) {
        w->min_width = x;
        w->min_height = y;
        w->apply_limits();
    } else if (has_word(option, "MaximumTo")) {
        w->max_width = x;
        w->max_height = y;
        w->apply_limits();
    } else {
        return ErrorGen("Unknown option");
    }
    return {};
}

result KobInterface::WindowGet(const char *id, const char *key, double *value)
{
    // The order matters twice. The index of a key is its case in the switch below, and the first
    // key found wins: "minimum-width" also contains "width", so the longer keys must stand before
    // the short ones.
    static const char *const keys[] = {"position-x",     "position-y",     "minimum-width",
                                       "minimum-height", "maximum-width",  "maximum-height",
                                       "width",          "height",         "exists"};
    int which = -1;
    for (int i = 0; i < 9 && which < 0; i++)
        if (has_word(key, keys[i]))
            which = i;
    // Answered before find_window, so that a missing window gives 0 instead of an error.
    if (which == 8) {
        auto *v = qobject_cast<KobView *>(registry.GetView(id));
        *value = v && qobject_cast<KobWindow *>(v->window()) ? 1 : 0;
        return {};
    }
    KobView *view;
    KobWindow *w;
    if (result r = find_window(id, &view, &w); !r.empty())
        return r;
    QRect g = w->geometry();
    switch (which) {
    case 0: *value = g.x(); break;
    case 1: *value = g.y(); break;
    case 2: *value = std::trunc(w->min_width); break;
    case 3: *value = std::trunc(w->min_height); break;
    case 4: *value = std::trunc(w->max_width); break;
    case 5: *value = std::trunc(w->max_height); break;
    case 6: *value = g.width() - 1; break;
    case 7: *value = g.height() - 1; break;
    // A key that is not in the table gives -1 and no error, provided the window was found.
    default: *value = -1; break;
    }
    return {};
}

result KobInterface::SetLayout(const char *layout, const char *id)
{
    KobView *view;
    KobWindow *w;
    if (result r = find_window(id, &view, &w); !r.empty())
        return r;
    int mode;
    if (has_word(layout, "standard")) {
        mode = -1;
    } else if (has_word(layout, "all")) {
        mode = FOLLOW_ALL;
    } else if (has_word(layout, "none")) {
        mode = FOLLOW_NONE;
    } else {
        // The pair has to be tested before "right" alone, or "left right" would end as
        // FOLLOW_RIGHT. An axis with no word falls back to left or top: "right" alone gives
        // FOLLOW_RIGHT | FOLLOW_TOP. apply_follow takes the two parts apart again with its masks.
        int h = has_word(layout, "h-center")                                  ? FOLLOW_H_CENTER
                : has_word(layout, "left") && has_word(layout, "right")       ? FOLLOW_LEFT_RIGHT
                : has_word(layout, "right")                                   ? FOLLOW_RIGHT
                                                                              : FOLLOW_LEFT;
        int v = has_word(layout, "v-center")                                  ? FOLLOW_V_CENTER
                : has_word(layout, "top") && has_word(layout, "bottom")       ? FOLLOW_TOP_BOTTOM
                : has_word(layout, "bottom")                                  ? FOLLOW_BOTTOM
                                                                              : FOLLOW_TOP;
        mode = h | v;
    }
    w->layoutMode = mode;
    return {};
}

int KobInterface::MenuHeight()
{
    // The first window in opening order that has a menu bar answers for all. One is taken off the
    // height as for window sizes, which count bottom minus top; -1 means that no window has a bar.
    for (KobWindow *w : windows)
        if (auto *bar = w->findChild<QMenuBar *>("menubar"))
            return bar->height() - 1;
    return -1;
}

void KobInterface::CloseAll()
{
    // The list is emptied by the swap and the registry cleared before the first delete, so neither
    // still points to a window or view while it is being destroyed. Deleting a window deletes the
    // views in it, as they are its Qt children.
    std::vector<KobWindow *> all;
    all.swap(windows);
    registry.DelAll();
    for (KobWindow *w : all) {
        w->hide();
        delete w;
    }
}

} // namespace kob::gui
