// Scripted user actions for testing GUI programs headless: when
// KOB_GUI_ACTIONS names a file, its actions are played on the GUI thread, as
// a user would click and type, while the program runs. A failed wait or check
// prints "HOOK FAIL <line>: <action>: <reason>" and ends the process with
// status 99. Without the variable none of this exists.
#pragma once

#include <string>

class QObject;

namespace kob::gui::actions {

constexpr int fail_status = 99;

// Starts the actions of the file KOB_GUI_ACTIONS names, if it names one.
void start_user_actions(QObject *owner);

// Starts the actions of a file (the tests of the library use it directly).
void start_actions_file(const std::string &path, QObject *owner);

// Whether every action has been done; the program calls it when it ends,
// and an action still to do is then reported as failed.
bool user_actions_finished();
void report_unfinished_actions();

} // namespace kob::gui::actions
