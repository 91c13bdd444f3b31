// The main thread's side of the GUI: the application object is built here, on
// the first GUI statement, with a fixed style and palette, and the event loop
// runs until the interpreter asks to quit.
#include <QApplication>
#include <QFont>
#include <QPalette>
#include <QSocketNotifier>
#include <QStyle>
#include <QStyleFactory>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "gui/actions/user_actions.h"
#include "gui/ki.h"
#include "gui/kob_gui.h"

namespace kob::gui {

namespace {

// Whether the X server named by DISPLAY answers; displays on other hosts are
// left to Qt to try.
bool x_display_reachable(const char *display)
{
    const char *colon = std::strrchr(display, ':');
    if (!colon)
        return false;
    std::string host(display, static_cast<size_t>(colon - display));
    if (!host.empty() && host != "unix")
        return true;
    int number = std::atoi(colon + 1);
    std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", path.c_str());
    bool ok = connect(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) == 0;
    if (!ok) {
        // Some servers listen only on the abstract name.
        sockaddr_un abstract{};
        abstract.sun_family = AF_UNIX;
        std::snprintf(abstract.sun_path + 1, sizeof abstract.sun_path - 1, "%s", path.c_str());
        socklen_t len = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + path.size());
        ok = connect(fd, reinterpret_cast<sockaddr *>(&abstract), len) == 0;
    }
    close(fd);
    return ok;
}

const char *no_display_reason()
{
    const char *platform = std::getenv("QT_QPA_PLATFORM");
    if (platform && *platform)
        return nullptr;
    const char *display = std::getenv("DISPLAY");
    const char *wayland = std::getenv("WAYLAND_DISPLAY");
    if (display && *display)
        return x_display_reachable(display) ? nullptr : "No display available";
    if (wayland && *wayland)
        return nullptr;
    return "No display available";
}

bool starting = false;
const ki_host *the_host = nullptr;

// Qt's own chatter stays out of the program's output; a failure to start
// becomes the GUI error instead of an abort.
void message_handler(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (type == QtFatalMsg) {
        if (the_host && the_host->fatal)
            the_host->fatal(starting ? "No display available" : text.toUtf8().constData());
        _exit(255);
    }
    // When the X server goes away, Qt warns and then calls exit(1) on this
    // thread while the interpreter still runs: stop with the GUI error first.
    if (type == QtWarningMsg && text.startsWith(QLatin1String("The X11 connection broke"))) {
        if (the_host && the_host->fatal)
            the_host->fatal("The connection to the display was lost");
        _exit(255);
    }
    if (std::getenv("KOB_GUI_DEBUG"))
        std::fprintf(stderr, "%s\n", text.toUtf8().constData());
}

// The fixed look: what a program draws and measures is the same everywhere.
void fixed_style(QApplication &app)
{
    QStyle *style = QStyleFactory::create("Fusion");
    QPalette p = style->standardPalette();
    app.setStyle(style);
    const QColor panel(216, 216, 216);
    p.setColor(QPalette::Window, panel);
    p.setColor(QPalette::Button, panel);
    p.setColor(QPalette::WindowText, Qt::black);
    p.setColor(QPalette::ButtonText, Qt::black);
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Text, Qt::black);
    // Disabled controls show their text in the panel colour darkened by the
    // disabled-label tint, and an entry field on the panel colour.
    const QColor disabled_text(128, 128, 128);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        p.setColor(QPalette::Disabled, role, disabled_text);
    p.setColor(QPalette::Disabled, QPalette::Base, panel);
    app.setPalette(p);
    QFont font("DejaVu Sans");
    font.setPixelSize(12);
    app.setFont(font);
}

} // namespace

int run_application(const ki_host *host, int *started)
{
    *started = 0;
    the_host = host;
    if (const char *reason = no_display_reason()) {
        host->ready(reason);
        return 0;
    }
    qInstallMessageHandler(message_handler);
    static int argc = 1;
    static char *argv[] = {host->argv && host->argv[0] ? host->argv[0] : const_cast<char *>("kob"),
                           nullptr};
    starting = true;
    int code = 0;
    {
        QApplication app(argc, argv);
        starting = false;
        QApplication::setQuitOnLastWindowClosed(false);
        fixed_style(app);
        auto *iface = new KobInterface(host->signature);
        QSocketNotifier quit(host->quit_fd, QSocketNotifier::Read);
        QObject::connect(&quit, &QSocketNotifier::activated, &app, [host, iface] {
            char buf[64];
            while (read(host->quit_fd, buf, sizeof buf) > 0) {
            }
            iface->CloseAll();
            int status = host->quit_code();
            if (!actions::user_actions_finished()) {
                actions::report_unfinished_actions();
                status = actions::fail_status;
            }
            QCoreApplication::exit(status);
        });
        actions::start_user_actions(iface);
        *started = 1;
        host->ready(nullptr);
        code = QApplication::exec();
        delete iface;
    }
    return code;
}


} // namespace kob::gui
