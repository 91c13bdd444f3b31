// Where the scripting sockets live, shared by the sending side (the core) and
// the receiving side (the GUI library). Every running program that has started
// its GUI listens on a Unix-domain socket named after its signature, written in
// hexadecimal, and its process id, in a directory only its user can enter.
#pragma once

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace kob::scripting {

// The property a scripting message sets, sent in front of the text.
constexpr const char property[] = "KobSendString";
constexpr std::size_t max_message = 1u << 20;
constexpr int reply_timeout_ms = 3000;

// Checks that path is a directory of ours that nobody else can enter.
inline bool private_directory(const std::string &path)
{
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid())
        return false;
    if ((st.st_mode & 077) != 0 && chmod(path.c_str(), 0700) != 0)
        return false;
    return true;
}

// "$XDG_RUNTIME_DIR/kob", else "/tmp/kob-UID"; created with mode 0700 when
// `create` is set. Empty when there is no safe directory.
inline std::string runtime_directory(bool create)
{
    std::string dir;
    const char *xdg = std::getenv("XDG_RUNTIME_DIR");
    if (xdg && *xdg == '/' && private_directory(xdg))
        dir = std::string(xdg) + "/kob";
    else
        dir = "/tmp/kob-" + std::to_string(static_cast<unsigned long>(getuid()));
    if (create && mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)
        return "";
    return private_directory(dir) ? dir : "";
}

inline std::string hex(const char *text)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (const unsigned char *p = reinterpret_cast<const unsigned char *>(text); *p; p++) {
        out += digits[*p >> 4];
        out += digits[*p & 15];
    }
    return out;
}

// The common beginning of the socket names of every program with this signature.
inline std::string socket_prefix(const char *signature) { return hex(signature) + "-"; }

inline std::string socket_name(const char *signature, long pid)
{
    return socket_prefix(signature) + std::to_string(pid) + ".sock";
}

inline bool fits_socket_address(const std::string &path)
{
    return path.size() < sizeof(sockaddr_un{}.sun_path);
}

} // namespace kob::scripting
