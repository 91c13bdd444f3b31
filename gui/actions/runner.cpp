// Plays the actions one after the other on the GUI thread. A single-shot
// timer calls the current action's handler: at once after an action is done,
// every few milliseconds while it waits, so that the event loop (and the
// program's own statements, which cross to this thread) go on meanwhile.
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <unistd.h>
#include <vector>

#include "gui/actions/step.h"
#include "gui/actions/user_actions.h"

namespace kob::gui::actions {

namespace {

constexpr int time_limit_ms = 5000;
constexpr int poll_ms = 10;

[[noreturn]] void hook_fail(int line, const std::string &action, const std::string &why)
{
    // What the program printed so far stays; then the report, then the end.
    std::fflush(stdout);
    std::string text = "HOOK FAIL " + std::to_string(line) + ": " + action + ": " + why + "\n";
    std::fputs(text.c_str(), stderr);
    std::fflush(stderr);
    _exit(fail_status);
}

// There is one pointer and one keyboard, whichever file plays.
Session &session()
{
    static Session the_session;
    return the_session;
}

class Runner : public QObject {
public:
    Runner(std::vector<Action> list, QObject *owner) : QObject(owner), actions(std::move(list))
    {
        timer.setSingleShot(true);
        connect(&timer, &QTimer::timeout, this, [this] { tick(); });
        timer.start(0);
    }

    bool finished() const { return next >= actions.size(); }

    void report_unfinished() const
    {
        if (finished())
            return;
        const Action &a = actions[next];
        std::string text = "HOOK FAIL " + std::to_string(a.line) + ": " + a.written +
                           ": the program ended before this action was done";
        if (step && !step->reason.empty())
            text += " (" + step->reason + ")";
        text += "\n";
        std::fputs(text.c_str(), stderr);
        std::fflush(stderr);
    }

private:
    void tick()
    {
        // Several actions may follow at once; a waiting one leaves the loop.
        while (!finished()) {
            const Action &a = actions[next];
            if (!step)
                step = std::make_unique<Step>(a, session());
            switch (find_action(a.name)->run(*step)) {
            case Outcome::done:
                step.reset();
                next++;
                continue;
            case Outcome::fail:
                hook_fail(a.line, a.written, step->reason);
            case Outcome::wait:
                if (step->elapsed() >= time_limit_ms)
                    hook_fail(a.line, a.written, step->reason + " (waited 5 s)");
                break;
            case Outcome::hold:
                break;
            }
            timer.start(poll_ms);
            return;
        }
    }

    std::vector<Action> actions;
    size_t next = 0;
    std::unique_ptr<Step> step;
    QTimer timer;
};

QPointer<Runner> the_runner;

} // namespace

void start_actions_file(const std::string &path, QObject *owner)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        hook_fail(0, "KOB_GUI_ACTIONS", "cannot read " + path + ": " + std::strerror(errno));
    std::ostringstream text;
    text << in.rdbuf();
    std::vector<Action> list;
    int line = 0;
    std::string action, why;
    if (!parse_actions(text.str(), &list, &line, &action, &why))
        hook_fail(line, action, why);
    the_runner = new Runner(std::move(list), owner);
}

void start_user_actions(QObject *owner)
{
    const char *path = std::getenv("KOB_GUI_ACTIONS");
    if (path && *path)
        start_actions_file(path, owner);
}

bool user_actions_finished() { return !the_runner || the_runner->finished(); }

void report_unfinished_actions()
{
    if (the_runner)
        the_runner->report_unfinished();
}

} // namespace kob::gui::actions
