// The dialog the program waits for and its answer.
#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>

#include "gui/dialogs.h"
#include "gui/kob_gui.h"

namespace kob::gui {

namespace {

QPointer<QDialog> open_dialog;
// The window that was active when the dialog opened gets the keyboard back
// when it closes, so that its shortcuts work at once.
QPointer<QWidget> opener;
QElapsedTimer since_answer;
bool answered = true;
double answer_number = 0;
std::string answer_text;

// Deletes the dialog with the application object if the program ends while
// it is open.
class DialogKeeper : public QObject {
public:
    DialogKeeper(QObject *owner, QDialog *dialog) : QObject(owner), kept(dialog) {}
    ~DialogKeeper() override { delete kept; }

private:
    QPointer<QDialog> kept;
};

} // namespace

void await_answer()
{
    answered = false;
    answer_number = 0;
    answer_text.clear();
}

void start_dialog(QDialog *dialog)
{
    if (open_dialog)
        open_dialog->deleteLater();
    open_dialog = dialog;
    // Right after another dialog the keyboard may not have returned to its
    // window yet: that window stays the one to give it back to. Later, with
    // no window active, there is none.
    QWidget *active = QApplication::activeWindow();
    if (active && !qobject_cast<QDialog *>(active))
        opener = active;
    else if (!since_answer.isValid() || since_answer.elapsed() > 250)
        opener = nullptr;
    await_answer();
    auto *keeper = new DialogKeeper(KobInterface::instance(), dialog);
    QObject::connect(dialog, &QObject::destroyed, keeper, &QObject::deleteLater);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

void answer_dialog(double number, const std::string &text)
{
    answered = true;
    answer_number = number;
    answer_text = text;
    if (open_dialog) {
        open_dialog->hide();
        open_dialog->deleteLater();
        open_dialog = nullptr;
    }
    if (opener && opener->isVisible())
        opener->activateWindow();
    since_answer.start();
}

QDialog *waiting_dialog()
{
    return open_dialog && open_dialog->isVisible() ? open_dialog : nullptr;
}

void KobInterface::DialogAnswer(bool *done, double *number, std::string *text)
{
    *done = answered;
    *number = answer_number;
    *text = answer_text;
}

} // namespace kob::gui
