/*
 * Sets the signature before starting the interpreter thread, then runs the main loop, whose result
 * is the exit status.
 */
#include <cstdio>

#include "driver/app.h"
#include "driver/bind.h"

int main(int argc, char **argv)
{
    kob::set_signature(kob::read_signature(argc, argv));
    if (!kob::start_interpreter(argc, argv)) {
        std::fputs("Can not start thread. Out of memory or maximum thread amount reached.\n"
                   "Exiting now \n\n",
                   stdout);
        return 1;
    }
    return kob::run_main_loop();
}
