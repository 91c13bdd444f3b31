// The scripting channel. MESSAGE SEND delivers a text into the message$ of
// another running program (or this one) through its socket; it runs on the
// interpreter thread and the wait for the reply is bounded. The receiving
// side is a thread of its own that accepts the senders, checks each message
// and answers it; message$ takes what it has received. Neither needs a
// display.
#include "gui/bridge_scripting.h"
#include "gui/ki.h"

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <mutex>
#include <pthread.h>
#include <poll.h>
#include <signal.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>
#include <vector>

#include "driver/app.h"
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

// ---- Receiving ----------------------------------------------------------------

namespace {

std::mutex received_lock;
std::string received; // guarded by received_lock
std::string listen_path;

// One sender's message, read until the sender closes its side.
struct connection {
    int fd;
    std::string data;
    bool overflowed = false;
};

// Only a message that names the property and carries a text without a zero
// byte counts; the sender learns which by the one-byte answer.
void finish(connection &c)
{
    const size_t plen = sizeof kob::scripting::property;
    bool valid = !c.overflowed && c.data.size() >= plen &&
                 std::memcmp(c.data.data(), kob::scripting::property, plen) == 0 &&
                 c.data.find('\0', plen) == std::string::npos;
    if (valid) {
        std::lock_guard<std::mutex> hold(received_lock);
        received += "_Scripting:" + c.data.substr(plen) + "|";
    }
    char reply = valid ? '0' : '4';
    ssize_t n = send(c.fd, &reply, 1, MSG_NOSIGNAL);
    (void)n;
    close(c.fd);
}

// Reads what has arrived; true when the sender has closed its side (or
// failed) and the message is complete.
bool read_some(connection &c)
{
    char buf[4096];
    for (;;) {
        ssize_t n = recv(c.fd, buf, sizeof buf, 0);
        if (n > 0) {
            if (c.data.size() + static_cast<size_t>(n) > kob::scripting::max_message)
                c.overflowed = true;
            else
                c.data.append(buf, static_cast<size_t>(n));
            continue;
        }
        if (n == 0)
            return true;
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return false;
        c.overflowed = true;
        return true;
    }
}

// At most this many senders at once, so that a flood of them cannot exhaust
// the descriptors.
constexpr size_t max_connections = 16;

void *receive_loop(void *arg)
{
    int listen_fd = static_cast<int>(reinterpret_cast<intptr_t>(arg));
    std::vector<connection> open;
    for (;;) {
        std::vector<pollfd> fds;
        fds.push_back({listen_fd, POLLIN, 0});
        for (const connection &c : open)
            fds.push_back({c.fd, POLLIN, 0});
        if (poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR)
                continue;
            return nullptr;
        }
        for (size_t i = open.size(); i-- > 0;) {
            if (fds[i + 1].revents && read_some(open[i])) {
                finish(open[i]);
                open.erase(open.begin() + static_cast<long>(i));
            }
        }
        if (fds[0].revents & POLLIN) {
            for (;;) {
                int c = accept4(listen_fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
                if (c < 0)
                    break;
                if (open.size() >= max_connections)
                    close(c);
                else
                    open.push_back({c, {}});
            }
        }
    }
}

void remove_socket()
{
    if (!listen_path.empty())
        unlink(listen_path.c_str());
}

} // namespace

void kob::scripting::start_receiving()
{
    static std::atomic<bool> started{false};
    if (started.exchange(true))
        return;
    std::string dir = runtime_directory(true);
    if (dir.empty())
        return;
    std::string path = dir + "/" + socket_name(kob::signature(), getpid());
    if (!fits_socket_address(path))
        return;
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return;
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    unlink(path.c_str());
    if (bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0 || listen(fd, 16) != 0) {
        close(fd);
        return;
    }
    chmod(path.c_str(), 0600);
    listen_path = path;
    std::atexit(remove_socket);
    // The receiver takes no signal: they are the interpreter thread's.
    sigset_t all, old;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &old);
    pthread_t thread;
    if (pthread_create(&thread, nullptr, receive_loop, reinterpret_cast<void *>(intptr_t{fd})) == 0)
        pthread_detach(thread);
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
}

std::string kob::scripting::take_received()
{
    std::lock_guard<std::mutex> hold(received_lock);
    std::string out;
    out.swap(received);
    return out;
}

// ---- Sending --------------------------------------------------------------------

// 0 delivered, 1 no such program, 2 it would block, 3 timed out, 4 other failure.
double ki_messagesend(const char *signature, const char *text, ki_app *)
{
#ifdef KOB_FUZZ
    // Fuzzed programs never reach other programs.
    (void)signature;
    (void)text;
    return NOT_RUNNING;
#endif
    // A program may send to itself before anything else has started the channel.
    kob::scripting::start_receiving();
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
