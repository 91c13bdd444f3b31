// The application object: the view registry, the message queue and the
// receiving side of the scripting suite.
#include <QApplication>
#include <QFontMetrics>
#include <QScreen>
#include <QSocketNotifier>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "gui/kob_gui.h"
#include "gui/scripting_path.h"

namespace kob::gui {

// ---- KobList -------------------------------------------------------------

void KobList::AddView(const std::string &name, QWidget *view, int type)
{
    names.push_back(name);
    views.push_back(view);
    types.push_back(type);
}

int KobList::ViewNum(const char *name) const
{
    if (!name)
        return -1;
    for (size_t i = 0; i < names.size(); i++)
        if (names[i] == name)
            return static_cast<int>(i);
    return -1;
}

QWidget *KobList::GetView(const char *name) const
{
    int i = ViewNum(name);
    return i < 0 ? nullptr : views[static_cast<size_t>(i)];
}

int KobList::GetType(const char *name) const
{
    int i = ViewNum(name);
    return i < 0 ? 0 : types[static_cast<size_t>(i)];
}

int KobList::DelView(const char *name)
{
    int i = ViewNum(name);
    if (i < 0)
        return -1;
    names.erase(names.begin() + i);
    views.erase(views.begin() + i);
    types.erase(types.begin() + i);
    return 0;
}

int KobList::DelView(const char *name, const QWidget *view)
{
    if (!name)
        return -1;
    for (size_t i = 0; i < names.size(); i++) {
        if (names[i] == name && views[i] == view) {
            names.erase(names.begin() + static_cast<long>(i));
            views.erase(views.begin() + static_cast<long>(i));
            types.erase(types.begin() + static_cast<long>(i));
            return 0;
        }
    }
    return -1;
}

void KobList::DelAll()
{
    names.clear();
    views.clear();
    types.clear();
}

QWidget *KobList::ItemAt(int i) const
{
    return i >= 0 && i < CountItems() ? views[static_cast<size_t>(i)] : nullptr;
}

void KobList::PrintOut() const
{
    std::printf("\n");
    for (const std::string &n : names)
        std::printf("\t%s\n", n.c_str());
    std::printf("\n");
}

// ---- KobInterface --------------------------------------------------------

static KobInterface *the_interface = nullptr;

KobInterface::KobInterface(const char *signature)
{
    the_interface = this;
    start_listening(signature);
}

KobInterface::~KobInterface()
{
    CloseAll();
    if (listen_fd >= 0) {
        delete listener;
        close(listen_fd);
        unlink(listen_path.c_str());
    }
    if (the_interface == this)
        the_interface = nullptr;
}

KobInterface *KobInterface::instance() { return the_interface; }

result KobInterface::Error(const char *text, const char *kind)
{
    return std::string("\"") + (text ? text : "") + "\" is not of type " + kind;
}

void KobInterface::QuitRequested() { quitFlag = true; }

std::string KobInterface::GetMessageString()
{
    std::string out;
    if (quitFlag) {
        out += "_QuitRequested|";
        quitFlag = false;
    }
    out += appMessages;
    appMessages.clear();
    for (KobWindow *w : windows) {
        out += w->windowMessages;
        out += w->dropMessages;
        w->windowMessages.clear();
        w->dropMessages.clear();
        if (w->activationState == 1)
            out += w->windowTitle().toStdString() + ":_Activated|";
        else if (w->activationState == 0)
            out += w->windowTitle().toStdString() + ":_Deactivated|";
        w->activationState = -1;
    }
    out += TabChanges();
    if (out.size() > 32767)
        out.resize(32767);
    return out;
}

int KobInterface::DesktopParam(bool width)
{
    QScreen *s = QGuiApplication::primaryScreen();
    if (!s)
        return 0;
    QSize size = s->virtualSize();
    return width ? size.width() : size.height();
}

int KobInterface::TabHeight()
{
    QFontMetrics m(QApplication::font());
    return m.ascent() + m.descent() + m.leading() + 10;
}

// ---- Scripting: receiving ------------------------------------------------

// One incoming scripting message, read until the sender closes its side.
class ScriptConnection : public QObject {
public:
    ScriptConnection(int socket_fd, KobInterface *owner, int *counter)
        : QObject(owner), fd(socket_fd), app(owner), count(counter),
          notifier(socket_fd, QSocketNotifier::Read)
    {
        ++*count;
        connect(&notifier, &QSocketNotifier::activated, this, [this] { readable(); });
    }
    ~ScriptConnection() override
    {
        close(fd);
        --*count;
    }

private:
    void readable()
    {
        char buf[4096];
        for (;;) {
            ssize_t n = recv(fd, buf, sizeof buf, 0);
            if (n > 0) {
                if (data.size() + static_cast<size_t>(n) > kob::scripting::max_message) {
                    finish(false);
                    return;
                }
                data.append(buf, static_cast<size_t>(n));
                continue;
            }
            if (n == 0) {
                finish(true);
                return;
            }
            if (errno == EINTR)
                continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK)
                finish(false);
            return;
        }
    }

    void finish(bool complete)
    {
        notifier.setEnabled(false);
        // Only a message that names the property and carries a text counts.
        const size_t plen = sizeof kob::scripting::property;
        bool valid = complete && data.size() >= plen &&
                     std::memcmp(data.data(), kob::scripting::property, plen) == 0 &&
                     data.find('\0', plen) == std::string::npos;
        if (valid)
            app->AppendAppMessage("_Scripting:" + data.substr(plen) + "|");
        char reply = valid ? '0' : '4';
        ssize_t n = send(fd, &reply, 1, MSG_NOSIGNAL);
        (void)n;
        deleteLater();
    }

    int fd;
    KobInterface *app;
    int *count;
    QSocketNotifier notifier;
    std::string data;
};

void KobInterface::start_listening(const char *signature)
{
    std::string dir = kob::scripting::runtime_directory(true);
    if (dir.empty() || !signature)
        return;
    std::string path = dir + "/" + kob::scripting::socket_name(signature, getpid());
    if (!kob::scripting::fits_socket_address(path))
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
    listen_fd = fd;
    listen_path = path;
    listener = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(listener, &QSocketNotifier::activated, this, [this] { accept_connection(); });
}

void KobInterface::accept_connection()
{
    for (;;) {
        int c = accept4(listen_fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (c < 0)
            return;
        if (connections >= 16) { // a flood of senders cannot exhaust the descriptors
            close(c);
            continue;
        }
        new ScriptConnection(c, this, &connections);
    }
}

} // namespace kob::gui
