// What comes from the desktop rather than from the mouse and keyboard:
// files dropped on a view, a text sent through the scripting channel, and the
// passing of time.
#include <QCoreApplication>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <QWidget>
#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "gui/actions/handlers.h"
#include "gui/kob_gui.h"
#include "gui/scripting_path.h"

namespace kob::gui::actions {

// One drop of all the files at the centre of the target, delivered to its
// window as a drag from another program arrives: enter, move, then the drop
// if the widget there takes it.
Outcome drop(Step &s)
{
    QWidget *w = s.widget(0);
    if (!w)
        return s.wait();
    QWidget *top = w->window();
    const QPoint at = w->mapTo(top, w->rect().center());
    QList<QUrl> urls;
    for (size_t i = 1; i < s.count(); i++)
        urls << QUrl::fromLocalFile(QFileInfo(QString::fromUtf8(s.arg(i).c_str())).absoluteFilePath());
    QMimeData data;
    data.setUrls(urls);
    QWindow *win = top->windowHandle();
    const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(win, &enter);
    QDragMoveEvent over(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(win, &over);
    if (over.isAccepted()) {
        QDropEvent dropped(QPointF(at), offered, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(win, &dropped);
    } else {
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(win, &leave);
    }
    return Outcome::done;
}

// The text goes to this program's own scripting socket, as another program
// would send it; the action is done when the program has answered.
Outcome send(Step &s)
{
    KobInterface *app = KobInterface::instance();
    if (s.phase == 0) {
        const std::string path = app ? app->socket_path() : std::string();
        if (path.empty())
            return s.fail("this program has no scripting channel");
        s.fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
        std::string payload(kob::scripting::property, sizeof kob::scripting::property);
        payload += s.arg(0);
        if (s.fd < 0 || connect(s.fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0 ||
            ::send(s.fd, payload.data(), payload.size(), MSG_NOSIGNAL) !=
                static_cast<ssize_t>(payload.size()))
            return s.fail(std::string("cannot send: ") + std::strerror(errno));
        shutdown(s.fd, SHUT_WR);
        s.phase = 1;
    }
    char reply = 0;
    ssize_t n = recv(s.fd, &reply, 1, 0);
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
        return s.wait("no answer from the scripting channel");
    if (n != 1 || reply != '0')
        return s.fail("the scripting channel refused the text");
    return Outcome::done;
}

Outcome sleep(Step &s) { return s.elapsed() >= s.number(0) ? Outcome::done : Outcome::hold; }

} // namespace kob::gui::actions
