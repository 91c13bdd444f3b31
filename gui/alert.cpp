// ALERT: a box titled "Alert!" with a text, an icon and one to three
// buttons; the program learns which button was pressed (1 to 3).
#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>

#include "gui/dialogs.h"
#include "gui/kob_gui.h"
#include "gui/widgets/control.h"

namespace kob::gui {

namespace {

// The first icon word found in the type text decides.
QMessageBox::Icon icon_of(const char *type)
{
    if (has_word(type, "info"))
        return QMessageBox::Information;
    if (has_word(type, "idea"))
        return QMessageBox::Question; // the standard icons have no idea; a question is nearest
    if (has_word(type, "warning"))
        return QMessageBox::Warning;
    if (has_word(type, "stop"))
        return QMessageBox::Critical;
    return QMessageBox::NoIcon;
}

// Buttons 2 and 3 show only when they have a label; each answers its own number.
void open_alert(const char *text, const char *const labels[3], const char *type)
{
    auto *box = new QMessageBox(icon_of(type), QStringLiteral("Alert!"), QString::fromUtf8(text));
    box->setObjectName(QStringLiteral("alert"));
    box->setTextFormat(Qt::PlainText);
    QPushButton *last = nullptr;
    for (int i = 0; i < 3; i++) {
        if (i > 0 && (!labels[i] || !*labels[i]))
            continue;
        last = box->addButton(button_label(QString::fromUtf8(labels[i])), QMessageBox::ActionRole);
        last->setProperty("kob_answer", i + 1);
    }
    // Return presses the last button.
    box->setDefaultButton(last);
    QObject::connect(box, &QMessageBox::buttonClicked, box, [](QAbstractButton *b) {
        answer_dialog(b->property("kob_answer").toInt());
    });
    start_dialog(box);
}

} // namespace

result KobInterface::CreateAlert(const char *text, const char *button, const char *type)
{
    const char *labels[3] = {button, nullptr, nullptr};
    open_alert(text, labels, type);
    return {};
}

result KobInterface::NewAlert(const char *text, const char *button1, const char *button2,
                              const char *button3, const char *type)
{
    const char *labels[3] = {button1, button2, button3};
    open_alert(text, labels, type);
    return {};
}

} // namespace kob::gui
