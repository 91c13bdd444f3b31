// Placeholder: the main program's record only.
#include "library.h"

#include <cstring>

#include "driver/diag.h"

namespace kob {

libfile *currlib;
libfile *libfile_stack[max_include_depth];
libfile *libfile_chain[max_libraries];
int libfile_chain_length = 0;
int include_stack_ptr = 0;
bool inlib = false;
bool end_of_import = false;

void open_main(FILE *, const char *, const char *name)
{
    auto *lib = new libfile;
    lib->path = my_strdup(name);
    lib->short_name = my_strdup("main");
    currlib = libfile_stack[0] = libfile_chain[0] = lib;
    libfile_chain_length = 1;
}

char *strip(const char *name)
{
    static char buf[1000];
    bformat(buf, sizeof buf, "%s", name);
    return buf;
}

} // namespace kob

namespace kob {

char *dotify(const char *name, bool with_function)
{
    static char buf[1000];
    if (std::strchr(name, '.'))
        bformat(buf, sizeof buf, "%s", name);
    else
        bformat(buf, sizeof buf, "%s.%s", currlib->short_name, name);
    (void)with_function;
    return buf;
}

void switchlib() {}
void create_sublink(const char *) {}

} // namespace kob
