// The library records' globals and the plain form of qualified names.
#include "core/library.h"

#include <cstring>
#include <string>

#include "core/diag.h"

namespace kob {

libfile *currlib;
libfile *libfile_stack[max_include_depth];
libfile *libfile_chain[max_libraries];
int libfile_chain_length = 0;
int include_stack_ptr = 0;
bool inlib = false;
bool end_of_import = false;

char *strip(const char *name)
{
    static std::string result;
    if (infolevel >= DEBUG)
        return (result = name).data();
    const char *dot = std::strchr(name, '.');
    std::string text = dot ? dot + 1 : name;
    std::size_t at = text.find('@');
    if (at != std::string::npos)
        text.erase(at);
    return (result = text).data();
}

} // namespace kob
