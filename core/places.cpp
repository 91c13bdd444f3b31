/*
 * Finds the user's directories from environment variables, with fallbacks under the home
 * directory, and rewrites old fixed paths by swapping their prefix for one of these.
 */
#include "core/places.h"

#include <climits>
#include <cstdlib>
#include <unistd.h>

namespace kob {

std::string home_directory()
{
    const char *home = std::getenv("HOME");
    return home && *home ? home : "/";
}

static std::string xdg(const char *variable, const char *fallback)
{
    const char *dir = std::getenv(variable);
    // A value that is not absolute counts as unset.
    if (dir && *dir == '/')
        return dir;
    return home_directory() + fallback;
}

std::string config_directory() { return xdg("XDG_CONFIG_HOME", "/.config"); }

static std::string data_directory() { return xdg("XDG_DATA_HOME", "/.local/share"); }

const char *library_directory()
{
    // Kept from the first call on, so the pointer stays valid.
    static const std::string dir = data_directory() + "/kob/lib";
    return dir.c_str();
}

std::string application_directory()
{
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0)
        return ".";
    std::string exe(buf, static_cast<size_t>(n));
    size_t slash = exe.rfind('/');
    return slash == std::string::npos ? "." : exe.substr(0, slash);
}

std::string map_system_path(const std::string &path)
{
    struct place {
        const char *old_prefix;
        std::string (*linux_place)();
    };
    // Longer prefixes come first: the first match wins, so "/boot/home" ahead of the others would
    // take their paths too.
    static const place places[] = {
        {"/boot/home/config/lib/kob", [] { return std::string(library_directory()); }},
        {"/boot/home/config/settings", config_directory},
        {"/boot/home/config/lib", data_directory},
        {"/boot/home", home_directory},
    };
    for (const place &p : places) {
        std::string prefix = p.old_prefix;
        // The prefix must end at a slash or at the path's end: "/boot/homework" stays as it is.
        if (path.compare(0, prefix.size(), prefix) == 0 &&
            (path.size() == prefix.size() || path[prefix.size()] == '/'))
            return p.linux_place() + path.substr(prefix.size());
    }
    return path;
}

} // namespace kob
