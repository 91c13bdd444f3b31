// The mouse and the keyboard: the key a view holds down, ISMOUSEIN, MOUSE
// MESSAGE$, MOUSEMOVE$, KEYBOARD MESSAGE$, SHORTCUT and MOUSE SET.
//
// The modifier keys by the names programs use: the command key is Ctrl, the
// control key Alt and the option key Meta, so that every modifier a program
// names is a key of its own here.
#include <QGuiApplication>
#include <QKeyEvent>
#include <QShortcut>

#include "gui/kob_gui.h"
#include "gui/widgets/control.h"

namespace kob::gui {

// ---- The key a view holds down -------------------------------------------------

static bool is_modifier_key(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt ||
           key == Qt::Key_Meta || key == Qt::Key_AltGr || key == Qt::Key_CapsLock ||
           key == Qt::Key_NumLock || key == Qt::Key_Super_L || key == Qt::Key_Super_R ||
           key == Qt::Key_Hyper_L || key == Qt::Key_Hyper_R;
}

static const char *named_key(int key)
{
    switch (key) {
    case Qt::Key_Home: return "home";
    case Qt::Key_End: return "end";
    case Qt::Key_Insert: return "insert";
    case Qt::Key_Backspace: return "backspace";
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return "tab";
    case Qt::Key_Return:
    case Qt::Key_Enter: return "enter";
    case Qt::Key_PageUp: return "pageup";
    case Qt::Key_PageDown: return "pagedown";
    case Qt::Key_Escape: return "esc";
    case Qt::Key_Left: return "left";
    case Qt::Key_Right: return "right";
    case Qt::Key_Up: return "up";
    case Qt::Key_Down: return "down";
    case Qt::Key_Delete: return "del";
    case Qt::Key_F1: return "f1";
    case Qt::Key_F2: return "f2";
    case Qt::Key_F3: return "f3";
    case Qt::Key_F4: return "f4";
    case Qt::Key_F5: return "f5";
    case Qt::Key_F6: return "f6";
    case Qt::Key_F7: return "f7";
    case Qt::Key_F8: return "f8";
    case Qt::Key_F9: return "f9";
    case Qt::Key_F10: return "f10";
    case Qt::Key_F11: return "f11";
    case Qt::Key_F12: return "f12";
    case Qt::Key_Print: return "print";
    case Qt::Key_ScrollLock: return "scroll";
    case Qt::Key_Pause: return "pause";
    default: return nullptr;
    }
}

// A named key with the modifiers held, or the character of the key alone.
// Both come from the key code: the text of a key event with Ctrl held is a
// control character.
static std::string key_text(const QKeyEvent *e)
{
    const int key = e->key();
    const Qt::KeyboardModifiers m = e->modifiers();
    if (const char *name = named_key(key)) {
        std::string s;
        if (m & Qt::AltModifier)
            s += "ctrl-";
        if (m & Qt::ControlModifier)
            s += "command-";
        if (m & Qt::MetaModifier)
            s += "option-";
        if (m & Qt::ShiftModifier)
            s += "shift-";
        return s + name;
    }
    if (key > 0 && key < Qt::Key_Escape) {
        // Qt names a letter key by its capital. The letter typed tells its
        // case (Shift and Caps Lock); with Ctrl held the key types a control
        // character, and Shift alone decides.
        const char32_t code = static_cast<char32_t>(key);
        QString c = QString::fromUcs4(&code, 1);
        if (c.size() == 1 && c[0].isLetter()) {
            const QString typed = e->text();
            if (typed.compare(c, Qt::CaseInsensitive) == 0)
                c = typed;
            else
                c = m & Qt::ShiftModifier ? c.toUpper() : c.toLower();
        }
        return c.toStdString();
    }
    // Keys that are no character and have no name: what they type, if printable.
    const QString typed = e->text();
    return !typed.isEmpty() && typed[0].isPrint() ? typed.toStdString() : std::string();
}

bool KobView::event(QEvent *event)
{
    // The tab key is the program's, not the focus chain's.
    if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
            keyPressEvent(k);
            return true;
        }
    }
    return QWidget::event(event);
}

void KobView::keyPressEvent(QKeyEvent *event)
{
    // A modifier alone is no key of its own.
    if (is_modifier_key(event->key())) {
        QWidget::keyPressEvent(event);
        return;
    }
    lastKey = key_text(event);
    event->accept();
}

void KobView::keyReleaseEvent(QKeyEvent *event)
{
    if (is_modifier_key(event->key()) || event->isAutoRepeat()) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    lastKey.clear();
    event->accept();
}

// ---- The queries -----------------------------------------------------------------

// A registered view in a window: ISMOUSEIN and KEYBOARD MESSAGE$; MOUSE
// MESSAGE$ also takes a canvas of that name when no view has it.
result KobInterface::mouse_view(const char *view, bool canvases, QWidget **found)
{
    *found = nullptr;
    if (auto *v = qobject_cast<KobView *>(registry.GetView(view))) {
        if (!qobject_cast<KobWindow *>(v->window()))
            return ErrorGen("Unable to lock window");
        *found = v;
        return {};
    }
    if (registry.ViewNum(view) < 0 && canvases) {
        if (KobBitmapView *c = find_canvas(view); c && qobject_cast<KobWindow *>(c->window())) {
            *found = c;
            return {};
        }
    }
    return Error(view, "VIEW");
}

result KobInterface::IsMouseIn(const char *view, double *in)
{
    *in = 0;
    QWidget *v;
    if (result r = mouse_view(view, false, &v); !r.empty())
        return r;
    *in = 1 - static_cast<KobView *>(v)->mouse.mouseOutside;
    return {};
}

result KobInterface::GetMouseMessages(const char *view, std::string *text)
{
    QWidget *v;
    if (result r = mouse_view(view, true, &v); !r.empty())
        return r;
    const MouseRecord &m = *mouse_record(v);
    mouseMessage = std::to_string(m.mouseX) + ":" + std::to_string(m.mouseY) + ":" +
                   std::to_string(m.leftButton) + ":" + std::to_string(m.middleButton) + ":" +
                   std::to_string(m.rightButton);
    *text = mouseMessage;
    return {};
}

// The entries of one record, which starts again: every transition and
// button is reported once.
static void take_entries(const QWidget *w, MouseRecord &m, std::string &out)
{
    static const char *const transits[] = {":_InsideView", ":_EnteredView", nullptr,
                                           ":_ExitedView", ":_MouseDown",   ":_MouseUp"};
    const std::string name = w->objectName().toStdString();
    if (m.mouseTransit >= 0 && m.mouseTransit <= 5 && transits[m.mouseTransit])
        out += name + transits[m.mouseTransit] + "|";
    if (m.leftButton == 1)
        out += name + ":_LeftMouseButton|";
    if (m.rightButton == 1)
        out += name + ":_RightMouseButton|";
    if (m.middleButton == 1)
        out += name + ":_MiddleMouseButton|";
    m.leftButton = m.middleButton = m.rightButton = 0;
    m.mouseTransit = -1;
}

std::string KobInterface::GetMouseIn()
{
    std::string out;
    for (int i = 0; i < registry.CountItems(); i++) {
        auto *v = qobject_cast<KobView *>(registry.ItemAt(i));
        if (!v || !qobject_cast<KobWindow *>(v->window()))
            continue;
        take_entries(v, v->mouse, out);
        for (QObject *o : v->children()) {
            auto *child = qobject_cast<QWidget *>(o);
            // Registered views report as entries of their own.
            if (!child || qobject_cast<KobView *>(child))
                continue;
            if (MouseRecord *m = mouse_record(child))
                take_entries(child, *m, out);
        }
    }
    return out;
}

result KobInterface::KeyboardMessages(const char *view, std::string *text)
{
    QWidget *v;
    if (result r = mouse_view(view, false, &v); !r.empty())
        return r;
    // The key counts while the view is its window's focus.
    keyboardMessage = v->window()->focusWidget() == v ? static_cast<KobView *>(v)->lastKey : "";
    *text = keyboardMessage;
    return {};
}

// ---- SHORTCUT ----------------------------------------------------------------------

result KobInterface::ShortCut(const char *view, const char *shortcut, const char *text)
{
    const QString keys = QString::fromUtf8(shortcut ? shortcut : "");
    if (keys.isEmpty())
        return ErrorGen("Unknown option");
    auto *v = qobject_cast<KobView *>(registry.GetView(view));
    auto *w = v ? qobject_cast<KobWindow *>(v->window()) : nullptr;
    if (!w)
        return Error(view, "VIEW");
    // The key is the last character; a letter before it adds its modifier.
    const QChar last = keys.back();
    auto before_last = [&](QChar letter) {
        const qsizetype at = keys.indexOf(letter, 0, Qt::CaseInsensitive);
        return at >= 0 && at < keys.size() - 1;
    };
    // The command key is always part of it.
    int combination = Qt::CTRL;
    if (before_last('s'))
        combination |= Qt::SHIFT;
    if (before_last('c'))
        combination |= Qt::ALT;
    if (before_last('o'))
        combination |= Qt::META;
    combination |= last.isLetter() ? last.toUpper().unicode() : last.unicode();
    const QKeySequence sequence(combination);
    // A later shortcut of the same keys in the same window replaces the earlier.
    for (QShortcut *old : w->findChildren<QShortcut *>(QString(), Qt::FindDirectChildrenOnly))
        if (old->key() == sequence && old->property("kob_shortcut").toBool())
            delete old;
    auto *s = new QShortcut(sequence, w);
    s->setProperty("kob_shortcut", true);
    const std::string entry = std::string(text ? text : "") + "|";
    QObject::connect(s, &QShortcut::activated, w, [w, entry] {
        if (!in_closure())
            w->windowMessages += entry;
    });
    return {};
}

// ---- MOUSE SET -----------------------------------------------------------------------

namespace {

// The pointer hidden by MOUSE SET; "obscure" shows it again at its next move.
class CursorHider : public QObject {
public:
    void hide(bool until_moved)
    {
        if (!hidden)
            QGuiApplication::setOverrideCursor(Qt::BlankCursor);
        hidden = true;
        if (until_moved && !watching) {
            qApp->installEventFilter(this);
            watching = true;
        }
    }
    void show()
    {
        if (watching)
            qApp->removeEventFilter(this);
        watching = false;
        if (hidden)
            QGuiApplication::restoreOverrideCursor();
        hidden = false;
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseMove)
            show();
        return false;
    }

private:
    bool hidden = false;
    bool watching = false;
};

} // namespace

result KobInterface::MouseSet(const char *option)
{
    static CursorHider *hider = new CursorHider;
    if (has_word(option, "Hide"))
        hider->hide(false);
    else if (has_word(option, "Show"))
        hider->show();
    else if (has_word(option, "Obscure"))
        hider->hide(true);
    else
        return ErrorGen("Unknown option");
    return {};
}

} // namespace kob::gui
