// MESSAGE SEND: delivers a text into the message$ of another running program
// (or this one) through its scripting socket. It runs on the interpreter
// thread and never needs a display; the wait for the reply is bounded.
#include "gui/ki.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>
#include <vector>

#include "gui/scripting_path.h"

namespace {

enum { SENT = 0, NOT_RUNNING = 1, WOULD_BLOCK = 2, TIMED_OUT = 3, FAILED = 4 };

long now_ms()
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000L + ts.tv_nsec / 1000000L;
}

// Waits for `events` on fd until the deadline; false when the time ran out.
bool wait_for(int fd, short events, long deadline)
{
    for (;;) {
        long left = deadline - now_ms();
        if (left <= 0)
            return false;
        struct pollfd p = {fd, events, 0};
        int n = poll(&p, 1, static_cast<int>(left));
        if (n > 0)
            return true;
        if (n < 0 && errno != EINTR)
            return true; // let the following call report the failure
    }
}

int deliver(int fd, const std::string &payload, long deadline)
{
    size_t done = 0;
    while (done < payload.size()) {
        ssize_t n = send(fd, payload.data() + done, payload.size() - done, MSG_NOSIGNAL);
        if (n > 0) {
            done += static_cast<size_t>(n);
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!wait_for(fd, POLLOUT, deadline))
                return TIMED_OUT;
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            return FAILED;
        }
    }
    shutdown(fd, SHUT_WR);
    char reply = 0;
    for (;;) {
        if (!wait_for(fd, POLLIN, deadline))
            return TIMED_OUT;
        ssize_t n = recv(fd, &reply, 1, 0);
        if (n == 1)
            return reply == '0' ? SENT : FAILED;
        if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK))
            continue;
        return FAILED;
    }
}

// The pid in "HEX-PID.sock"; 0 when the name has none.
long socket_pid(const std::string &name, size_t prefix_length)
{
    const char *p = name.c_str() + prefix_length;
    char *end = nullptr;
    long pid = std::strtol(p, &end, 10);
    return end && std::strcmp(end, ".sock") == 0 ? pid : 0;
}

} // namespace

// 0 delivered, 1 no such program, 2 it would block, 3 timed out, 4 other failure.
double ki_messagesend(const char *signature, const char *text, ki_app *)
{
    std::string dir = kob::scripting::runtime_directory(false);
    if (dir.empty() || !signature)
        return NOT_RUNNING;
    std::string prefix = kob::scripting::socket_prefix(signature);
    std::vector<std::string> candidates;
    if (DIR *d = opendir(dir.c_str())) {
        while (dirent *e = readdir(d)) {
            std::string name = e->d_name;
            if (name.compare(0, prefix.size(), prefix) == 0 && socket_pid(name, prefix.size()) > 0)
                candidates.push_back(name);
        }
        closedir(d);
    }
    std::string payload(kob::scripting::property, sizeof kob::scripting::property);
    payload += text ? text : "";
    long deadline = now_ms() + kob::scripting::reply_timeout_ms;
    for (const std::string &name : candidates) {
        std::string path = dir + "/" + name;
        if (!kob::scripting::fits_socket_address(path))
            continue;
        int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd < 0)
            return FAILED;
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
        if (connect(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0) {
            int err = errno;
            close(fd);
            if (err == EAGAIN)
                return WOULD_BLOCK;
            // A socket left behind by a program that has ended.
            long pid = socket_pid(name, prefix.size());
            if ((err == ECONNREFUSED || err == ENOENT) && kill(static_cast<pid_t>(pid), 0) != 0 &&
                errno == ESRCH)
                unlink(path.c_str());
            continue;
        }
        int result = deliver(fd, payload, deadline);
        close(fd);
        return result;
    }
    return NOT_RUNNING;
}
