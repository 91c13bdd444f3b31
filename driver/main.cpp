#include <cstdio>

#include "app.h"
#include "bind.h"

int main(int argc, char **argv)
{
    kob::read_signature(argc, argv);
    if (!kob::start_interpreter(argc, argv)) {
        std::fputs("---Error: could not start the interpreter thread\n", stderr);
        return 1;
    }
    return kob::run_main_loop();
}
