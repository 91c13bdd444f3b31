// The console form of the main thread: it starts the interpreter thread and
// sleeps until the interpreter (or a signal handler) asks to quit.
#include "app.h"

#include <pthread.h>
#include <semaphore.h>
#include <signal.h>

#include "driver.h"

namespace kob {

static sem_t quit_requested;
static volatile sig_atomic_t quit_code = 0;
static volatile sig_atomic_t interpreter_done = 0;
static pthread_t interpreter_thread;

struct thread_args {
    int argc;
    char **argv;
};

static void *interpreter_entry(void *p)
{
    auto *a = static_cast<thread_args *>(p);
    mmain(a->argc, a->argv); // ends through end_it
    return nullptr;
}

bool start_interpreter(int argc, char **argv)
{
    sem_init(&quit_requested, 0, 0);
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
    quit_code = code;
    sem_post(&quit_requested); // async-signal-safe
}

int run_main_loop()
{
    while (sem_wait(&quit_requested) != 0) {
    }
    // A quit asked for by a signal handler may find the interpreter blocked in a read.
    if (interpreter_done)
        pthread_join(interpreter_thread, nullptr);
    return quit_code;
}

} // namespace kob
