// The dialog the program waits for: an alert, a file panel or a page setup.
// It opens without an event loop of its own, so that the windows and the
// user actions go on as usual; its answer waits here until the interpreter,
// asking every few milliseconds, takes it.
#pragma once

#include <QDialog>
#include <string>

namespace kob::gui {

// Shows dialog as the one the program now waits for.
void start_dialog(QDialog *dialog);
// The program now waits for an answer that is no dialog's (a pop-up menu's);
// it comes with answer_dialog.
void await_answer();
// The program's dialog is answered; it closes.
void answer_dialog(double number, const std::string &text = {});
// The dialog the program waits for, while it is open (the user actions find it here).
QDialog *waiting_dialog();

} // namespace kob::gui
