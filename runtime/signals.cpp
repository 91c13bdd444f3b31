// Signals: the handler only records what arrived; the run loop, the waits and
// the blocking reads ask check_signal() to act on it. ON INTERRUPT (the
// EXCEPTION command) decides whether the interrupt signals stop the program or
// are ignored; without it they take the system's default action, once what the
// program printed has reached its files.
//
// Plain files keep their output in large buffers. So that a reader sees it
// soon and an ending loses none of it, a watchdog thread sets signal_arrived a
// short while after output first stays in a buffer, and check_signal()
// flushes. That thread, like the handler, never touches a stream: the streams
// belong to the interpreter thread, which writes them without locks. It only
// takes a signal's default action itself when the interpreter cannot get to
// it in time.
#include "runtime/signals.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <pthread.h>
#include <semaphore.h>
#include <system_error>
#include <thread>
#include <unistd.h>

#include "core/command.h"
#include "core/diag.h"
#include "core/host.h"

namespace kob {

std::atomic<int> signal_arrived{0};
std::atomic<bool> output_pending{false};
static void no_flush() {}
void (*flush_buffers)() = no_flush;
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
              "signal handlers use them");

namespace {

// What signal_arrived tells check_signal(), one bit each; an interrupt under
// ON INTERRUPT BREAK sets its signal's own bit.
constexpr int flush_due = 1 << 16;   // output has waited in a buffer long enough
constexpr int default_due = 1 << 17; // a signal's default action, once flushed
constexpr int stop_asked = 1 << 18;  // another thread ends the process
constexpr int bit(int sig) { return 1 << sig; }

constexpr long long ms = 1000000; // in nanoseconds
constexpr long long flush_delay = 50 * ms;
// How long a signal's default action waits for the interpreter's flush: a
// write to a pipe that nobody reads, or one long builtin, may keep it busy.
constexpr long long default_grace = 300 * ms;

const int interrupt_signals[] = {SIGHUP, SIGINT, SIGQUIT, SIGABRT, SIGTERM};
const int ending_signals[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM};

// How the handler takes a signal: under ON INTERRUPT BREAK the first arrival
// stops the program; otherwise the default action follows the flush.
enum : sig_atomic_t { DEFAULT_AFTER_FLUSH, BREAK_ONCE };
volatile sig_atomic_t reaction[NSIG];
std::atomic<int> default_signal{0};      // whose default action is due
std::atomic<long long> default_since{0}; // and since when
std::atomic<bool> output_saved{false};   // the interpreter flushed for a stop
pthread_t interpreter_thread;

// The watchdog thread wakes at the flush deadline (0: none armed) and when a
// default action is due; the handler may wake it, hence a semaphore. It is
// made before output is first marked pending, the handler's cue to post.
sem_t watchdog_wake;
std::atomic<long long> flush_at{0};

long long now_ns()
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000 * ms + ts.tv_nsec;
}

// Also from the handler, and from the watchdog thread, which blocks every
// signal.
void take_default_action(int sig)
{
    std::signal(sig, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    raise(sig);
}

void signal_handler(int sig)
{
    int saved_errno = errno;
    if (reaction[sig] == BREAK_ONCE) {
        // The next arrival takes the default action.
        reaction[sig] = DEFAULT_AFTER_FLUSH;
        if (sig == SIGABRT)
            std::signal(sig, SIG_DFL);
        if (program_state == STATE_FINISHED)
            request_quit(1);
        else if (sig != SIGTERM)
            signal_arrived.fetch_or(bit(sig));
    } else if (!output_pending.load() || default_signal.load()) {
        // Nothing printed waits in a buffer, or a signal before this one is
        // kept waiting already: at once.
        take_default_action(sig);
    } else {
        default_since.store(now_ns());
        default_signal.store(sig);
        signal_arrived.fetch_or(default_due);
        sem_post(&watchdog_wake);
    }
    errno = saved_errno;
}

// No SA_RESTART: a blocking read returns, so that the run can act.
void catch_signal(int sig)
{
    struct sigaction sa;
    std::memset(&sa, 0, sizeof sa);
    sa.sa_handler = signal_handler;
    sigemptyset(&sa.sa_mask);
    sigaction(sig, &sa, nullptr);
}

void run_watchdog()
{
    for (;;) {
        long long flush = flush_at.load();
        long long until = default_signal.load() ? default_since.load() + default_grace : 0;
        if (flush && (!until || flush < until))
            until = flush;
        if (until) {
            struct timespec ts = {static_cast<time_t>(until / (1000 * ms)),
                                  static_cast<long>(until % (1000 * ms))};
            sem_clockwait(&watchdog_wake, CLOCK_MONOTONIC, &ts);
        } else {
            sem_wait(&watchdog_wake);
        }
        long long now = now_ns();
        flush = flush_at.load();
        if (flush && now >= flush && flush_at.compare_exchange_strong(flush, 0) &&
            output_pending.load())
            signal_arrived.fetch_or(flush_due);
        if (int sig = default_signal.load(); sig && now >= default_since.load() + default_grace)
            take_default_action(sig); // the interpreter could not flush in time
    }
}

// Without the thread (none could be made) output waits for the next wait,
// CLOSE or ending.
bool start_watchdog()
{
    sem_init(&watchdog_wake, 0, 0);
    // The thread takes no signals: they go to the interpreter thread.
    sigset_t all, old;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &old);
    bool running = true;
    try {
        std::thread(run_watchdog).detach();
    } catch (const std::system_error &) {
        running = false;
    }
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    return running;
}

} // namespace

// The store of output_pending and the arming, and the watchdog's disarming
// and load of output_pending, are each in this order (sequentially
// consistent): either the watchdog sees the output, or this arms anew.
void mark_output_pending()
{
    static const bool started = start_watchdog();
    output_pending.store(true);
    long long unarmed = 0;
    if (started && flush_at.compare_exchange_strong(unarmed, now_ns() + flush_delay))
        sem_post(&watchdog_wake);
}

void install_signal_reactions()
{
    interpreter_thread = pthread_self();
    for (int sig : ending_signals) {
        struct sigaction old;
        if (sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN)
            continue;
        reaction[sig] = DEFAULT_AFTER_FLUSH;
        catch_signal(sig);
    }
}

void save_output_and_stop_interpreter()
{
    if (pthread_equal(pthread_self(), interpreter_thread)) {
        flush_buffers(); // its own streams
        return;
    }
    if (!output_pending.load())
        return;
    signal_arrived.fetch_or(stop_asked);
    for (int waited = 0; waited < 1000 && !output_saved.load(); waited++)
        usleep(1000); // a millisecond
}

void check_signal()
{
    int what = signal_arrived.exchange(0);
    if (!what)
        return;
    if (what & (flush_due | default_due | stop_asked))
        flush_buffers();
    if (what & stop_asked) {
        output_saved.store(true);
        for (;;)
            pause(); // the other thread ends the process
    }
    if (what & default_due) {
        if (int sig = default_signal.exchange(0))
            take_default_action(sig);
    }
    if (what & bit(SIGINT))
        error(FATAL, "keyboard interrupt, cannot proceed.");
    if (what & bit(SIGHUP))
        error(FATAL, "received signal HANGUP, cannot proceed.");
    if (what & bit(SIGQUIT))
        error(FATAL, "received signal QUIT, cannot proceed.");
    if (what & bit(SIGABRT))
        error(FATAL, "received signal ABORT, cannot proceed.");
}

static void exception_command(command *cmd)
{
    for (int sig : interrupt_signals) {
        if (cmd->args) {
            reaction[sig] = BREAK_ONCE;
            catch_signal(sig);
        } else {
            std::signal(sig, SIG_IGN);
        }
    }
}

void register_signal_handlers() { set_handler(EXCEPTION, exception_command); }

} // namespace kob
