// One scripted action while it runs, and the table of the actions. A handler
// is called again and again on the GUI thread (every few milliseconds) until
// it is done or fails; while its target does not exist yet it answers
// `wait`, and after five seconds of waiting the action fails with the reason
// the last lookup left.
#pragma once

#include <QElapsedTimer>
#include <QPoint>
#include <QPointer>
#include <QWindow>
#include <string>

#include "gui/actions/action_file.h"

class QWidget;

namespace kob::gui {
class KobWindow;
}

namespace kob::gui::actions {

enum class Outcome {
    done, // the action happened; the next one may start
    wait, // the target or the state is not there yet: try again, at most 5 s
    hold, // not finished, without a time limit (sleep)
    fail, // the action cannot be done: the run stops
};

// What lasts from one action to the next: where the pointer is and what it
// holds down, and the clock of the synthesised events.
struct Session {
    QPointer<QWindow> pointer_window; // the window the pointer is in, or none
    QPoint pointer_at;                // in that window's coordinates
    Qt::MouseButtons held;
    int clock = 1000; // milliseconds, for the event time stamps
};

class Step {
public:
    Step(const Action &a, Session &s) : action(a), session(s) { started.start(); }
    ~Step();
    Step(const Step &) = delete;
    Step &operator=(const Step &) = delete;

    const Action &action;
    Session &session;

    size_t count() const { return action.args.size(); }
    const std::string &arg(size_t i) const { return action.args[i]; }
    int number(size_t i) const; // a word the parser checked as a whole number

    // The widget or view the program named arg(i), found as its statements
    // find it; null (with the reason set) while there is none, or while it
    // is hidden and `visible` is asked for.
    QWidget *widget(size_t i, bool visible = true);
    // The window the program opened as arg(i).
    KobWindow *window(size_t i, bool visible = true);

    Outcome wait() { return Outcome::wait; }
    Outcome wait(std::string why)
    {
        reason = std::move(why);
        return Outcome::wait;
    }
    Outcome fail(std::string why)
    {
        reason = std::move(why);
        return Outcome::fail;
    }
    qint64 elapsed() const { return started.elapsed(); }

    std::string reason; // why the action waits or failed
    int phase = 0;      // for actions done in several calls
    int fd = -1;        // a descriptor the action owns; closed with the step

private:
    QElapsedTimer started;
};

using Handler = Outcome (*)(Step &);

// One row of the table: the name, the words it takes and its handler.
// Kinds of words: 'w' any word, 'i' a whole number, 'b' a mouse button
// (left, right or middle), 'k' a key as written by the key actions, '+' one
// or more words; the words after '|' are optional, all of them or none.
struct ActionKind {
    const char *name;
    const char *words;
    const char *usage; // how a person writes it, for the messages
    Handler run;
};

const ActionKind *find_action(const std::string &name);

// "name" in double quotes, for the messages.
std::string quoted(const std::string &name);

} // namespace kob::gui::actions
