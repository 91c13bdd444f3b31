// The main thread: it starts the interpreter thread and sleeps until the
// interpreter (or a signal handler) asks to quit. When the program runs its
// first GUI statement, the main thread runs the GUI's event loop instead and
// the quit request reaches that loop through a pipe.
#include "driver/app.h"

#include <cerrno>
#include <fcntl.h>
#include <pthread.h>
#include <semaphore.h>
#include <signal.h>
#include <string>
#include <unistd.h>

#include "driver/driver.h"
#include "gui/ki.h"
#include "runtime/signals.h"

namespace kob {

static sem_t wake_main;      // posted by request_quit and by start_gui_loop
static sem_t gui_reported;   // posted by the GUI loop once it has started or failed
static volatile sig_atomic_t quit_asked = 0;
static volatile sig_atomic_t quit_code_value = 0;
static volatile sig_atomic_t interpreter_done = 0;
static pthread_t interpreter_thread;
static int quit_pipe[2] = {-1, -1};
static gui_loop_fn pending_loop = nullptr;
static std::string gui_error_text;
static bool gui_failed = false;
static std::string program_signature = "application/x-vnd.kob-app";
static int saved_argc;
static char **saved_argv;

static const int interrupt_signals[] = {SIGHUP, SIGINT, SIGQUIT, SIGABRT, SIGTERM};

static void interrupt_mask(sigset_t *set)
{
    sigemptyset(set);
    for (int sig : interrupt_signals)
        sigaddset(set, sig);
}

struct thread_args {
    int argc;
    char **argv;
};

static void *interpreter_entry(void *p)
{
    // Only this thread takes the interrupt signals, so their handler always
    // runs beside the interpreter and never inside the GUI's threads.
    install_signal_reactions();
    sigset_t set;
    interrupt_mask(&set);
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    auto *a = static_cast<thread_args *>(p);
    mmain(a->argc, a->argv); // ends through end_it
    return nullptr;
}

void set_signature(const char *sig)
{
    if (sig && *sig)
        program_signature = sig;
}

const char *signature() { return program_signature.c_str(); }

bool start_interpreter(int argc, char **argv)
{
    sem_init(&wake_main, 0, 0);
    sem_init(&gui_reported, 0, 0);
    if (pipe(quit_pipe) == 0) {
        for (int fd : quit_pipe) {
            fcntl(fd, F_SETFD, FD_CLOEXEC);
            fcntl(fd, F_SETFL, O_NONBLOCK);
        }
    }
    saved_argc = argc;
    saved_argv = argv;
    // Threads started from here on (the interpreter, Qt's) inherit the mask.
    sigset_t set;
    interrupt_mask(&set);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);

    static thread_args args;
    args = {argc, argv};
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    // Deep recursion in the parser and the handlers needs more than the default.
    pthread_attr_setstacksize(&attr, 64u << 20);
    int rc = pthread_create(&interpreter_thread, &attr, interpreter_entry, &args);
    pthread_attr_destroy(&attr);
    if (rc != 0)
        return false;
    pthread_setname_np(interpreter_thread, "KobInterpreter");
    return true;
}

void interpreter_finished() { interpreter_done = 1; }

void request_quit(int code)
{
    // Only async-signal-safe calls: this runs in a signal handler too.
    quit_code_value = code;
    quit_asked = 1;
    if (quit_pipe[1] >= 0) {
        char byte = 'q';
        ssize_t n = write(quit_pipe[1], &byte, 1);
        (void)n;
    }
    sem_post(&wake_main);
}

static int current_quit_code() { return quit_code_value; }

// The GUI layer ends the process right after this (the display is gone): what
// the program printed reaches its files first, then the GUI error is shown.
static void display_lost(const char *message)
{
    save_output_and_stop_interpreter();
    ki_ReportError(message);
}

static void gui_ready(const char *error)
{
    gui_failed = error != nullptr;
    gui_error_text = error ? error : "";
    sem_post(&gui_reported);
}

const char *start_gui_loop(gui_loop_fn loop)
{
    pending_loop = loop;
    sem_post(&wake_main);
    while (sem_wait(&gui_reported) != 0) {
    }
    return gui_failed ? gui_error_text.c_str() : nullptr;
}

int run_main_loop()
{
    for (;;) {
        while (sem_wait(&wake_main) != 0) {
        }
        if (quit_asked)
            break;
        if (gui_loop_fn loop = pending_loop) {
            pending_loop = nullptr;
            ki_host host{saved_argc, saved_argv, program_signature.c_str(), quit_pipe[0],
                         current_quit_code, gui_ready, display_lost};
            int started = 0;
            int code = loop(&host, &started);
            if (started) {
                if (interpreter_done)
                    pthread_join(interpreter_thread, nullptr);
                return code;
            }
            // The GUI could not start: the interpreter reports it and quits.
        }
    }
    // A quit asked for by a signal handler may find the interpreter blocked in a read.
    if (interpreter_done)
        pthread_join(interpreter_thread, nullptr);
    return quit_code_value;
}

} // namespace kob
