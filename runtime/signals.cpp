// Signals: the handler only records what arrived; the run loop and blocking
// reads ask check_signal() to act on it. ON INTERRUPT (the EXCEPTION command)
// decides whether the interrupt signals stop the program or are ignored.
#include <csignal>
#include <cstring>

#include "core/command.h"
#include "core/diag.h"
#include "core/host.h"

namespace kob {

volatile int signal_arrived = 0;
static const int interrupt_signals[] = {SIGHUP, SIGINT, SIGQUIT, SIGABRT, SIGTERM};

static void signal_handler(int sig)
{
    std::signal(sig, SIG_DFL);
    if (program_state == STATE_FINISHED) {
        request_quit(1);
        return;
    }
    if (sig != SIGTERM)
        signal_arrived = sig;
}

void check_signal()
{
    int sig = signal_arrived;
    if (!sig)
        return;
    signal_arrived = 0;
    switch (sig) {
    case SIGINT: error(FATAL, "keyboard interrupt, cannot proceed."); break;
    case SIGHUP: error(FATAL, "received signal HANGUP, cannot proceed."); break;
    case SIGQUIT: error(FATAL, "received signal QUIT, cannot proceed."); break;
    case SIGABRT: error(FATAL, "received signal ABORT, cannot proceed."); break;
    }
}

static void exception_command(command *cmd)
{
    for (int sig : interrupt_signals) {
        if (cmd->args) {
            // No SA_RESTART: a blocking read returns, so that the run can stop.
            struct sigaction sa;
            std::memset(&sa, 0, sizeof sa);
            sa.sa_handler = signal_handler;
            sigemptyset(&sa.sa_mask);
            sigaction(sig, &sa, nullptr);
        } else {
            std::signal(sig, SIG_IGN);
        }
    }
}

void register_signal_handlers() { set_handler(EXCEPTION, exception_command); }

} // namespace kob
