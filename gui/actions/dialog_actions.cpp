// The actions on the dialogs the program waits for: a button of an alert,
// and accepting (with a typed path) or cancelling a file panel or a page
// setup. Each waits until its dialog is open.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>
#include <vector>

#include "gui/actions/handlers.h"
#include "gui/dialogs.h"

namespace kob::gui::actions {

namespace {

// A dialog the program waits for that is no alert: a file panel or a page setup.
QDialog *open_panel(Step &s)
{
    QDialog *d = waiting_dialog();
    if (!d || qobject_cast<QMessageBox *>(d)) {
        s.reason = "no file panel or page setup is open";
        return nullptr;
    }
    return d;
}

// The panel's button of that role (the open or save button, or cancel).
QAbstractButton *button_of(QDialog *d, QDialogButtonBox::ButtonRole role)
{
    for (QDialogButtonBox *box : d->findChildren<QDialogButtonBox *>())
        for (QAbstractButton *b : box->buttons())
            if (box->buttonRole(b) == role && b->isVisible())
                return b;
    return nullptr;
}

// Puts text into the panel's name field, over what is there.
void type_into(QLineEdit *field, const QString &text)
{
    // The script gives the whole name: the completion list, which the panel
    // fills from another thread and which would take the next click when it
    // opens late, has nothing to offer it.
    if (QCompleter *c = field->completer()) {
        if (c->popup())
            c->popup()->hide();
        field->setCompleter(nullptr);
    }
    // The panel may still move the keyboard about while it opens: the name
    // goes into the field itself, as a paste would put it there.
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
    field->insert(text);
}

Outcome click_button(Step &s, QAbstractButton *b)
{
    if (!b->isEnabled())
        return s.wait("the " + quoted(b->text().remove('&').toStdString()) + " button is disabled");
    return click_at(s, b, b->rect().center(), 1);
}

} // namespace

Outcome alert(Step &s)
{
    auto *box = qobject_cast<QMessageBox *>(waiting_dialog());
    if (!box)
        return s.wait("no alert is open");
    // The buttons as the alert shows them, left to right.
    std::vector<QAbstractButton *> shown;
    for (QAbstractButton *b : box->buttons())
        if (b->property("kob_answer").isValid())
            shown.push_back(b);
    std::sort(shown.begin(), shown.end(), [](QAbstractButton *a, QAbstractButton *b) {
        return a->property("kob_answer").toInt() < b->property("kob_answer").toInt();
    });
    const int n = s.number(0);
    if (n < 1 || n > static_cast<int>(shown.size()))
        return s.fail("the alert has " + std::to_string(shown.size()) +
                      (shown.size() == 1 ? " button" : " buttons"));
    return click_button(s, shown[static_cast<size_t>(n - 1)]);
}

Outcome panel_accept(Step &s)
{
    QDialog *d = open_panel(s);
    if (!d)
        return s.wait();
    if (s.count() > 0 && s.phase == 0) {
        auto *panel = qobject_cast<QFileDialog *>(d);
        QLineEdit *field =
            panel ? panel->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")) : nullptr;
        if (!field)
            return s.fail("the page setup takes no path");
        type_into(field, QString::fromUtf8(s.arg(0).c_str()));
        s.phase = 1;
    }
    QAbstractButton *ok = button_of(d, QDialogButtonBox::AcceptRole);
    if (!ok)
        return s.fail("the dialog has no button to accept it");
    return click_button(s, ok);
}

Outcome panel_cancel(Step &s)
{
    QDialog *d = open_panel(s);
    if (!d)
        return s.wait();
    QAbstractButton *cancel = button_of(d, QDialogButtonBox::RejectRole);
    if (!cancel)
        return s.fail("the dialog has no button to cancel it");
    return click_button(s, cancel);
}

} // namespace kob::gui::actions
