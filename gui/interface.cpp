// The application object: the view registry, the message queue and the
// receiving side of the scripting suite.
#include <QApplication>
#include <QFontMetrics>
#include <QScreen>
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
    // The three vectors run in parallel, so index i describes one entry in all of them and each
    // change must touch all three. A name that is already registered is accepted and gets a second
    // entry.
    names.push_back(name);
    views.push_back(view);
    types.push_back(type);
}

// Scans from the front with an exact, case-sensitive comparison, so the oldest entry wins among
// equal names. The index holds only until a removal shifts the later entries down.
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

// An unknown name gives 0, the same answer as an entry registered with type 0.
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

// Tells apart entries that share a name: with "a" for v1 and then "a" for v2, passing v2 erases
// index 1, where the overload without a view would erase index 0.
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

// Forgets the entries only; the widgets themselves are not deleted here.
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

KobInterface::KobInterface(const char *program_signature)
    : signature(program_signature ? program_signature : "")
{
    the_interface = this;
}

KobInterface::~KobInterface()
{
    // Runs while the_interface is still set, so instance() keeps answering during the closing.
    CloseAll();
    if (the_interface == this)
        the_interface = nullptr;
}

KobInterface *KobInterface::instance() { return the_interface; }

// Names in messages are cut as the interpreter cuts them in its own reports,
// at a character's start, so that a huge identifier does not flood the error
// stream.
static std::string shown_name(const char *text)
{
    constexpr std::size_t longest = 200;
    std::string name = text ? text : "";
    if (name.size() > longest) {
        std::size_t cut = longest;
        // Bytes of the form 10xxxxxx continue a UTF-8 character. If a three-byte character fills
        // bytes 199 to 201, cut steps from 200 back to 199 and the whole character is left out.
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
            cut--;
        name.resize(cut);
    }
    return name;
}

result KobInterface::Error(const char *text, const char *kind)
{
    return "\"" + shown_name(text) + "\" is not of type " + kind;
}

void KobInterface::QuitRequested() { quitFlag = true; }

// Reading empties the queue: each source is cleared as it is copied, so an entry is handed out
// once.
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
        // Only the latest state since the previous call is kept here, and -1 means nothing to
        // report.
        if (w->activationState == 1)
            out += w->windowTitle().toStdString() + ":_Activated|";
        else if (w->activationState == 0)
            out += w->windowTitle().toStdString() + ":_Deactivated|";
        w->activationState = -1;
    }
    out += TabChanges();
    // The limit counts bytes of the joined text, so the tab changes, appended last, are cut first.
    if (out.size() > 32767)
        out.resize(32767);
    return out;
}

int KobInterface::DesktopParam(bool width)
{
    QScreen *s = QGuiApplication::primaryScreen();
    if (!s)
        return 0;
    // The virtual size spans all screens of the desktop, not just the primary one.
    QSize size = s->virtualSize();
    return width ? size.width() : size.height();
}

int KobInterface::TabHeight()
{
    QFontMetrics m(QApplication::font());
    return m.ascent() + m.descent() + m.leading() + 10;
}

// ---- Scripting ----------------------------------------------------------------

// The interpreter's side listens (it needs no display); this is where.
std::string KobInterface::socket_path() const
{
    std::string dir = kob::scripting::runtime_directory(false);
    // An empty path tells the caller that there is no directory to hold the socket.
    if (dir.empty())
        return {};
    return dir + "/" + kob::scripting::socket_name(signature.c_str(), getpid());
}

} // namespace kob::gui
