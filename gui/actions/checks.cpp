// What the program shows, checked as a person would look at it: a widget's
// state, a pixel of a fresh rendering, a screenshot. A check that does not
// hold yet is tried again until it does, for at most five seconds, so that
// the program has time to react to the actions before it.
#include <QAbstractButton>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QSpinBox>
#include <QWidget>
#include <cstdlib>

#include "gui/actions/handlers.h"
#include "gui/box.h"
#include "gui/kob_gui.h"
#include "gui/string_view.h"
#include "gui/widgets/spin_control.h"
#include "gui/widgets/status_bar.h"
#include "gui/widgets/tab_view.h"
#include "gui/widgets/text_control.h"
#include "gui/widgets/url_view.h"

namespace kob::gui::actions {

namespace {

// A button shows its label without the markers of keyboard mnemonics.
QString without_mnemonics(const QString &text)
{
    QString shown;
    for (int i = 0; i < text.size(); i++) {
        if (text[i] == '&' && ++i == text.size())
            break;
        shown += text[i];
    }
    return shown;
}

// The window whose main view w is, or null.
KobWindow *window_of_main_view(QWidget *w)
{
    auto *kw = qobject_cast<KobWindow *>(w->window());
    return kw && kw->main_view == w ? kw : nullptr;
}

// The tab view whose page w is (a page's label is its tab's), or null.
KobTabView *tab_view_of_page(QWidget *w)
{
    QWidget *stack = w->parentWidget();
    auto *tabs = stack ? qobject_cast<KobTabView *>(stack->parentWidget()) : nullptr;
    return tabs && tabs->indexOf(w) >= 0 ? tabs : nullptr;
}

bool label_of(QWidget *w, QString *out)
{
    if (KobWindow *kw = window_of_main_view(w))
        *out = kw->windowTitle();
    else if (w->isWindow()) // a dialog
        *out = w->windowTitle();
    else if (auto *b = qobject_cast<QAbstractButton *>(w))
        *out = without_mnemonics(b->text());
    else if (auto *box = qobject_cast<KobBox *>(w->parentWidget()); box && qobject_cast<KobView *>(w))
        *out = box->label();
    else if (auto *s = qobject_cast<KobStringView *>(w))
        *out = s->text();
    else if (auto *u = qobject_cast<KobUrlView *>(w))
        *out = u->Text();
    else if (auto *sb = qobject_cast<KobStatusBar *>(w))
        *out = sb->Label();
    else if (KobTabView *tabs = tab_view_of_page(w))
        *out = without_mnemonics(tabs->tabText(tabs->indexOf(w)));
    else if (QVariant v = w->property("label"); v.isValid())
        *out = v.toString();
    else
        return false;
    return true;
}

bool text_of(QWidget *w, QString *out)
{
    if (auto *t = qobject_cast<KobTextControl *>(w))
        *out = t->Text();
    else if (auto *alert = qobject_cast<QMessageBox *>(w))
        *out = alert->text();
    else if (auto *name = w->isWindow() ? w->findChild<QLineEdit *>("fileNameEdit") : nullptr)
        *out = name->text(); // the name field of a file panel
    else if (auto *e = qobject_cast<QLineEdit *>(w))
        *out = e->text();
    else if (auto *sp = qobject_cast<KobSpinControl *>(w))
        *out = sp->field()->text();
    else if (auto *sb = qobject_cast<KobStatusBar *>(w))
        *out = sb->Text();
    else
        return label_of(w, out);
    return true;
}

std::string flag(bool on) { return on ? "1" : "0"; }

// The property P of w as the checks compare it; false when w has none.
bool property_of(QWidget *w, const std::string &p, std::string *value)
{
    KobWindow *kw = window_of_main_view(w);
    QString text;
    if (p == "checked") {
        auto *b = qobject_cast<QAbstractButton *>(w);
        if (!b || !b->isCheckable())
            return false;
        *value = flag(b->isChecked());
    } else if (p == "enabled") {
        *value = flag(w->isEnabled());
    } else if (p == "focused") {
        *value = flag(w->hasFocus());
    } else if (p == "visible") {
        *value = flag(kw ? kw->isVisible() : w->isVisible());
    } else if (p == "minimized" || p == "active") {
        if (!kw)
            return false;
        *value = flag(p == "active" ? kw->isActiveWindow() : kw->isMinimized());
    } else if (p == "label" || p == "text") {
        if (!(p == "label" ? label_of(w, &text) : text_of(w, &text)))
            return false;
        *value = text.toStdString();
    } else {
        return false;
    }
    return true;
}

const char *const property_names[] = {"checked", "enabled",   "focused", "visible",
                                      "label",   "text",      "minimized", "active"};

// A fresh rendering of w; of the whole window for a window's main view.
QImage rendering(QWidget *w)
{
    QWidget *whole = window_of_main_view(w) ? w->window() : w;
    return whole->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

Outcome expect_prop(Step &s)
{
    const std::string &p = s.arg(1);
    bool known = false;
    for (const char *name : property_names)
        known = known || p == name;
    if (!known)
        return s.fail("no property " + quoted(p) +
                      " (checked, enabled, focused, visible, label, text, minimized, active)");
    QWidget *w = s.widget(0, false);
    if (!w)
        return s.wait();
    std::string value;
    if (!property_of(w, p, &value))
        return s.fail(quoted(s.arg(0)) + " has no property " + quoted(p));
    if (value != s.arg(2))
        return s.wait(p + " of " + quoted(s.arg(0)) + " is " + quoted(value) + ", not " +
                      quoted(s.arg(2)));
    return Outcome::done;
}

// What N shows: a fresh rendering of a widget or view, or the pixels of a
// bitmap of that name (its colours as stored, its alpha aside). False while
// there is neither.
bool picture_of(Step &s, QImage *out)
{
    if (QWidget *w = s.widget(0)) {
        *out = rendering(w);
        return true;
    }
    KobInterface *app = KobInterface::instance();
    if (KobBitmap *b = app ? app->find_bitmap(s.arg(0).c_str()) : nullptr) {
        *out = b->surface.image;
        return true;
    }
    return false;
}

Outcome expect_pixel(Step &s)
{
    QImage img;
    if (!picture_of(s, &img))
        return s.wait();
    const int x = s.number(1), y = s.number(2);
    const int want[3] = {s.number(3), s.number(4), s.number(5)};
    const int tolerance = s.count() > 6 ? s.number(6) : 0;
    if (!img.rect().contains(x, y))
        return s.fail(std::to_string(x) + "," + std::to_string(y) + " lies outside " +
                      quoted(s.arg(0)));
    const QRgb c = img.pixel(x, y);
    const int got[3] = {qRed(c), qGreen(c), qBlue(c)};
    for (int i = 0; i < 3; i++)
        if (std::abs(got[i] - want[i]) > tolerance)
            return s.wait("the pixel at " + std::to_string(x) + "," + std::to_string(y) + " is " +
                          std::to_string(got[0]) + " " + std::to_string(got[1]) + " " +
                          std::to_string(got[2]) +
                          (img.hasAlphaChannel() ? " (alpha " + std::to_string(qAlpha(c)) + ")"
                                                 : std::string()));
    return Outcome::done;
}

Outcome shot(Step &s)
{
    QImage img;
    if (!picture_of(s, &img))
        return s.wait();
    if (!img.save(QString::fromUtf8(s.arg(1).c_str()), "PNG"))
        return s.fail("cannot write " + s.arg(1));
    return Outcome::done;
}

} // namespace kob::gui::actions
