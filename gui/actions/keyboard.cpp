// The keyboard of the actions: the focus goes where a user would put it, and
// key events enter Qt at the window, as a keyboard's do, so that shortcuts are
// tried first and the key then goes to the widget holding the focus.
#include <QApplication>
#include <QWidget>
#include <QtTest/qtestkeyboard.h>
#include <cstdlib>
#include <strings.h>

#include "gui/actions/handlers.h"
#include "gui/kob_gui.h"

namespace kob::gui::actions {

namespace {

struct KeySpec {
    int key = 0;
    Qt::KeyboardModifiers modifiers;
    QString text; // what the key types
};

struct NamedKey {
    const char *name;
    int key;
    const char *text;
};

const NamedKey named_keys[] = {
    {"Return", Qt::Key_Return, "\r"},   {"Enter", Qt::Key_Enter, "\r"},
    {"Tab", Qt::Key_Tab, "\t"},         {"Backspace", Qt::Key_Backspace, "\b"},
    {"Escape", Qt::Key_Escape, "\x1b"}, {"Esc", Qt::Key_Escape, "\x1b"},
    {"Delete", Qt::Key_Delete, "\x7f"}, {"Del", Qt::Key_Delete, "\x7f"},
    {"Insert", Qt::Key_Insert, ""},     {"Space", Qt::Key_Space, " "},
    {"Home", Qt::Key_Home, ""},         {"End", Qt::Key_End, ""},
    {"Left", Qt::Key_Left, ""},         {"Right", Qt::Key_Right, ""},
    {"Up", Qt::Key_Up, ""},             {"Down", Qt::Key_Down, ""},
    {"PageUp", Qt::Key_PageUp, ""},     {"PageDown", Qt::Key_PageDown, ""},
};

struct Modifier {
    const char *name;
    Qt::KeyboardModifier modifier;
    int key;
};

// In the order a keyboard presses them.
const Modifier modifiers[] = {
    {"shift", Qt::ShiftModifier, Qt::Key_Shift},
    {"ctrl", Qt::ControlModifier, Qt::Key_Control},
    {"alt", Qt::AltModifier, Qt::Key_Alt},
    {"meta", Qt::MetaModifier, Qt::Key_Meta},
};

// The key of one character: letters by their capital, as Qt numbers keys.
KeySpec character_key(QChar c)
{
    KeySpec k;
    k.key = c.toUpper().unicode();
    k.text = c;
    return k;
}

// K: modifiers and a key joined by "+", such as Return, shift+Left, ctrl+S, F5.
bool parse_key(const std::string &word, KeySpec *out)
{
    KeySpec k;
    std::string rest = word;
    for (;;) {
        size_t plus = rest.find('+');
        if (plus == std::string::npos || plus + 1 == rest.size())
            break;
        const std::string name = rest.substr(0, plus);
        bool known = false;
        for (const Modifier &m : modifiers) {
            if (strcasecmp(name.c_str(), m.name) == 0) {
                k.modifiers |= m.modifier;
                known = true;
            }
        }
        if (!known)
            return false;
        rest = rest.substr(plus + 1);
    }
    const QString key = QString::fromUtf8(rest.c_str());
    if (key.size() == 1) {
        KeySpec c = character_key(key[0]);
        k.key = c.key;
        k.text = k.modifiers & Qt::ShiftModifier ? key.toUpper() : key.toLower();
        // The control key turns a letter into its control character.
        if (k.modifiers & Qt::ControlModifier)
            k.text = key[0].isLetter() ? QString(QChar(key[0].toUpper().unicode() & 0x1f))
                                       : QString();
    } else if ((rest[0] == 'F' || rest[0] == 'f') && rest.size() <= 3 &&
               rest.find_first_not_of("0123456789", 1) == std::string::npos) {
        int n = std::atoi(rest.c_str() + 1);
        if (n < 1 || n > 35)
            return false;
        k.key = Qt::Key_F1 + n - 1;
    } else {
        const NamedKey *found = nullptr;
        for (const NamedKey &n : named_keys)
            if (strcasecmp(rest.c_str(), n.name) == 0)
                found = &n;
        if (!found)
            return false;
        k.key = found->key;
        k.text = k.modifiers & Qt::ControlModifier ? QString() : QString::fromLatin1(found->text);
    }
    *out = k;
    return true;
}

void send_key(QWindow *win, bool down, int key, Qt::KeyboardModifiers mods, const QString &text)
{
    qt_handleKeyEvent(win, down ? QEvent::KeyPress : QEvent::KeyRelease, key, mods, text, false, 1);
}

// The modifier keys go down first and come up last, each with the state of
// the others, as on a keyboard.
void key_press(QWindow *win, const KeySpec &k)
{
    Qt::KeyboardModifiers down;
    for (const Modifier &m : modifiers) {
        if (k.modifiers & m.modifier) {
            send_key(win, true, m.key, down, QString());
            down |= m.modifier;
        }
    }
    send_key(win, true, k.key, k.modifiers, k.text);
}

void key_release(QWindow *win, const KeySpec &k)
{
    send_key(win, false, k.key, k.modifiers, k.text);
    Qt::KeyboardModifiers down = k.modifiers;
    for (int i = std::size(modifiers) - 1; i >= 0; i--) {
        const Modifier &m = modifiers[i];
        if (k.modifiers & m.modifier) {
            send_key(win, false, m.key, down, QString());
            down &= ~Qt::KeyboardModifiers(m.modifier);
        }
    }
}

// The widget that takes the keys typed into w.
QWidget *key_target(QWidget *w)
{
    while (w->focusProxy())
        w = w->focusProxy();
    return w;
}

// Whether the keys typed now go to w or to a part of it (a field of a colour
// control the user clicked into, say).
bool has_focus(QWidget *w)
{
    QWidget *f = w->window()->focusWidget();
    return f && (f == w || w->isAncestorOf(f));
}

// The focus goes to w as when a user puts it there; the text cursor stays.
void give_focus(QWidget *w)
{
    if (!has_focus(w))
        w->setFocus(Qt::OtherFocusReason);
}

// The common part of the key actions: the target gets the focus, then `act`
// with its window.
template <class F> Outcome with_keyboard(Step &s, F act)
{
    QWidget *w = s.widget(0);
    if (!w)
        return s.wait();
    give_focus(w);
    act(w->window()->windowHandle());
    return Outcome::done;
}

Outcome with_key(Step &s, bool down, bool up)
{
    KeySpec k;
    parse_key(s.arg(1), &k);
    return with_keyboard(s, [&](QWindow *win) {
        if (down)
            key_press(win, k);
        if (up)
            key_release(win, k);
    });
}

} // namespace

bool valid_key(const std::string &word)
{
    KeySpec k;
    return parse_key(word, &k);
}

Outcome focus(Step &s)
{
    return with_keyboard(s, [](QWindow *) {});
}

Outcome focus_away(Step &s)
{
    QWidget *w = s.widget(0);
    if (!w)
        return s.wait();
    if (!has_focus(w))
        return s.fail(quoted(s.arg(0)) + " does not have the keyboard focus");
    // The next widget that takes the focus by the tab key, outside w; the
    // window's main view when there is none.
    QWidget *top = w->window();
    QWidget *next = key_target(w)->nextInFocusChain();
    while (next != key_target(w) &&
           (next == w || w->isAncestorOf(next) || next->window() != top ||
            !(next->focusPolicy() & Qt::TabFocus) || !next->isVisible() || !next->isEnabled()))
        next = next->nextInFocusChain();
    if (next == key_target(w)) {
        auto *kw = qobject_cast<KobWindow *>(top);
        next = kw && kw->main_view && kw->main_view != w ? kw->main_view : top;
    }
    next->setFocus(Qt::TabFocusReason);
    return Outcome::done;
}

Outcome select_all(Step &s)
{
    KeySpec k;
    parse_key("ctrl+A", &k);
    return with_keyboard(s, [&](QWindow *win) {
        key_press(win, k);
        key_release(win, k);
    });
}

Outcome type_text(Step &s)
{
    const QString text = QString::fromUtf8(s.arg(1).c_str());
    return with_keyboard(s, [&](QWindow *win) {
        for (QChar c : text) {
            KeySpec k = character_key(c);
            send_key(win, true, k.key, Qt::NoModifier, k.text);
            send_key(win, false, k.key, Qt::NoModifier, k.text);
        }
    });
}

Outcome key(Step &s) { return with_key(s, true, true); }
Outcome key_down(Step &s) { return with_key(s, true, false); }
Outcome key_up(Step &s) { return with_key(s, false, true); }

} // namespace kob::gui::actions
