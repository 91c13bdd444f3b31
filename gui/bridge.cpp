// The core's half of the GUI: it loads the GUI library on the first statement
// that needs it, has the main thread start the application object, forwards
// the ki_ calls to the library and turns the GUI errors they return into the
// program's end. Nothing here includes Qt.
#include "gui/ki.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dlfcn.h>
#include <string>
#include <type_traits>
#include <unistd.h>

#include "driver/app.h"
#include "core/command.h"
#include "core/diag.h"
#include "core/host.h"
#include "core/places.h"
#include "gui/bridge_localize.h"
#include "gui/bridge_scripting.h"
#include "runtime/signals.h"

namespace {

const ki_table *table = nullptr;
bool gui_running = false;
// message$ gives at most this many characters at a time.
constexpr std::size_t max_message_length = 32767;
int current_line = -1;
std::string current_file;

// Where the library is looked for: where KOB_GUI_LIBRARY says (the tests of
// the library itself use that), beside the executable (a build tree), in the
// private library directory of the installation the executable belongs to,
// and in the installed one (for bound and embedded programs kept elsewhere).
std::string library_path()
{
    const char *env = std::getenv("KOB_GUI_LIBRARY");
    if (env && *env)
        return env;
    const std::string dir = kob::application_directory();
    std::string places[] = {
        dir + "/libkobgui.so",
#ifdef KOB_GUI_FROM_BINDIR
        dir + "/" KOB_GUI_FROM_BINDIR "/libkobgui.so",
        KOB_GUI_INSTALLED_DIR "/libkobgui.so",
#endif
    };
    for (const std::string &place : places)
        if (access(place.c_str(), F_OK) == 0)
            return place;
    return places[0];
}

// Loads the library and starts the GUI; stops the program when either fails.
const ki_table *gui()
{
    kob::flush_pending_output(); // the GUI thread may keep the interpreter waiting
    if (gui_running)
        return table;
#ifdef KOB_NO_GUI
    // A kob built without the GUI library (KOB_GUI=OFF) has nothing to load.
    ki_ErrorGen("kob was not compiled with this command!");
#endif
    if (!table) {
        std::string path = library_path();
        void *handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char *why = dlerror();
            std::string text = "The graphical user interface is not available (";
            text += why ? why : path;
            text += ")";
            ki_ErrorGen(text.c_str());
        }
        auto entry = reinterpret_cast<const ki_table *(*)()>(dlsym(handle, "kob_gui_table"));
        const ki_table *t = entry ? entry() : nullptr;
        if (!t || t->version != ki_table_version)
            ki_ErrorGen("The graphical user interface library does not match this kob");
        table = t;
    }
    if (const char *failure = kob::start_gui_loop(table->main_loop))
        ki_ErrorGen(failure);
    gui_running = true;
    // A program with a GUI can be sent to from its start.
    kob::scripting::start_receiving();
    return table;
}

// A GUI operation reported an error: the program stops.
void check(const char *failure)
{
    if (failure)
        ki_ErrorGen(failure);
}

ki_app *const the_application = reinterpret_cast<ki_app *>(&table);

} // namespace

ki_app *ki_application() { return the_application; }
bool ki_started() { return gui_running; }

void ki_SetCurrentLineNumber(int line, const char *library, ki_app *)
{
    current_line = line;
    if (library && std::strcmp(library, "main") != 0)
        current_file = library;
    else
        current_file = kob::main_file_name ? kob::main_file_name : "";
}

void ki_ReportError(const char *message)
{
    std::fflush(stdout);
    // One write per line, so that nothing else comes between them.
    std::string text = "---Error in " + current_file + ", line " + std::to_string(current_line) +
                       ": " + (message ? message : "") + "\n";
    std::fputs(text.c_str(), stderr);
    std::fputs("---Error: Program stopped due to an error \n", stderr);
    std::fflush(stderr);
}

void ki_ErrorGen(const char *message)
{
    ki_ReportError(message);
    kob::exitcode = -1;
    kob::endreason = kob::END_ERROR;
    kob::program_state = kob::STATE_FINISHED;
    kob::end_it();
}

void ki_Error(const char *text, const char *kind)
{
    std::string message = std::string("\"") + (text ? text : "") + "\" is not of type " + kind;
    ki_ErrorGen(message.c_str());
}

// ---- The forms ----------------------------------------------------------------

template <class R, class... A, auto member>
R ki_forward<R(A...), member>::call(A... a, ki_app *)
{
    const ki_table *t = gui();
    if constexpr (std::is_void_v<R>) {
        check((t->*member)(a...));
    } else if constexpr (std::is_same_v<R, double>) {
        double result = 0;
        check((t->*member)(a..., &result));
        return result;
    } else {
        static_assert(std::is_same_v<R, char *>, "a form gives nothing, a number or a text");
        char *text = nullptr;
        const char *failure = (t->*member)(a..., &text);
        char *copy = kob::my_strdup(text ? text : "");
        std::free(text);
        if (failure) {
            kob::my_free(copy);
            ki_ErrorGen(failure);
        }
        return copy;
    }
}

#define KI_STATEMENT(glue, how, method, type)                                                     \
    KI_IF_FORWARD_##how(template struct ki_forward<type, &ki_table::glue>;)
#define KI_FUNCTION(glue, code, form, how, method, type) KI_STATEMENT(glue, how, method, type)
#include "gui/ki_ops.def"

// The window counter behind WINDOW COUNT: a window counts once it is open and
// stops counting when WINDOW CLOSE closed it. The driver reads it at the end.
static int window_count = 0;

void ki_openwin(double x1, double y1, double x2, double y2, const char *id, const char *title,
                ki_app *)
{
    check(gui()->openwin(x1, y1, x2, y2, id, title));
    window_count++;
}

double ki_closewin(const char *id, ki_app *)
{
    double closed = 0;
    check(gui()->closewin(id, &closed));
    if (closed == 1)
        window_count--;
    return closed;
}

double ki_numwindows(ki_app *) { return window_count; }

// The point form is accepted and measures nothing.
double ki_drawget4(double, double, const char *, const char *, ki_app *) { return 0; }

// Nothing is drawn; the answer says so.
double ki_createsvg(double, double, double, double, const char *, const char *, ki_app *)
{
    return 2;
}

// It answers without acting.
double ki_treeboxgetopt(const char *, const char *, double, ki_app *) { return 0; }

void ki_tooltipcolor(const char *part, int r, int g, int b, ki_app *)
{
    // It changes nothing, so it does not start the GUI either.
    if (gui_running)
        check(table->tooltipcolor(part, r, g, b));
}

// Sleeps for ms milliseconds; a signal that arrives meanwhile is acted on.
static void pause_for(int ms)
{
    struct timespec pause = {0, ms * 1000L * 1000L};
    while (nanosleep(&pause, &pause) != 0 && errno == EINTR) {
        if (kob::signal_arrived)
            kob::check_signal();
    }
    if (kob::signal_arrived)
        kob::check_signal();
}

// The queue needs no display: without a GUI, message$ gives what the
// scripting channel received; with one, those entries come right after a
// quit request, where the application's own entries stand.
char *ki_getmessages(ki_app *)
{
#ifdef KOB_FUZZ
    // Fuzzed programs neither wait for other programs nor hear from them.
    return kob::my_strdup("");
#endif
    kob::scripting::start_receiving();
    kob::flush_pending_output();
    // Every poll waits, so that a program polling in a loop does not spin.
    pause_for(20);
    std::string entries = kob::scripting::take_received();
    if (gui_running) {
        char *text = nullptr;
        check(table->getmessages(&text));
        std::string window_entries = text ? text : "";
        std::free(text);
        static const std::string quit = "_QuitRequested|";
        if (window_entries.compare(0, quit.size(), quit) == 0)
            entries = quit + entries + window_entries.substr(quit.size());
        else
            entries += window_entries;
    }
    if (entries.size() > max_message_length)
        entries.resize(max_message_length);
    return kob::my_strdup(entries.c_str());
}

// ---- Dialogs ----------------------------------------------------------------
// The operation opens the dialog and returns at once; the interpreter then
// waits here, asking every 10 milliseconds, while the GUI goes on running.

// The answer of the last dialog. It lives outside the waiting frames: a
// signal may end the interpreter thread during the wait by unwinding them,
// which must find nothing to destroy.
static double answer_number;
static std::string answer_text;

static void wait_for_dialog()
{
    for (;;) {
        int answered = 0;
        char *text = nullptr;
        const char *failure = table->dialog_answer(&answered, &answer_number, &text);
        answer_text = text ? text : "";
        std::free(text);
        check(failure);
        if (answered)
            return;
        pause_for(10);
    }
}

void ki_createalert(const char *text, const char *button, const char *type, ki_app *)
{
    check(gui()->createalert(text, button, type));
    wait_for_dialog();
}

double ki_newalert(const char *text, const char *button1, const char *button2,
                   const char *button3, const char *type, ki_app *)
{
    double unused = 0;
    check(gui()->newalert(text, button1, button2, button3, type, &unused));
    wait_for_dialog();
    return answer_number;
}

static char *panel_path()
{
    wait_for_dialog();
    return kob::my_strdup(answer_text.c_str());
}

char *ki_getloadfilepanel(const char *mode, const char *title, const char *directory, ki_app *)
{
    char *unused = nullptr;
    const char *failure = gui()->getloadfilepanel(mode, title, directory, &unused);
    std::free(unused); // the path comes with the answer
    check(failure);
    return panel_path();
}

char *ki_getsavefilepanel(const char *mode, const char *title, const char *directory,
                          const char *filename, ki_app *)
{
    char *unused = nullptr;
    const char *failure = gui()->getsavefilepanel(mode, title, directory, filename, &unused);
    std::free(unused); // the path comes with the answer
    check(failure);
    return panel_path();
}

void ki_printerconfig(const char *file, ki_app *)
{
    check(gui()->printerconfig(file));
    wait_for_dialog();
}

double ki_printer(const char *job, const char *setup_file, const char *view, ki_app *)
{
    double unused = 0;
    check(gui()->printer(job, setup_file, view, &unused));
    wait_for_dialog();
    return answer_number;
}

// The labels of a pop-up menu: while localising, every one before a "|" is
// translated, the one after the last "|" is not.
static std::string popup_labels(const char *items)
{
    std::string all = items ? items : "";
    if (!kob::localizing())
        return all;
    std::string labels;
    size_t start = 0;
    for (size_t bar; (bar = all.find('|', start)) != std::string::npos; start = bar + 1)
        labels += kob::translated(all.substr(start, bar - start).c_str()) + "|";
    return labels + all.substr(start);
}

// The labels shown, kept outside the frames an error may unwind (see above).
static std::string popup_items;

// A pop-up menu waits for its user as a dialog does; its answer is the label
// chosen, "" when it was dismissed.
char *ki_popupmenu(double x, double y, const char *items, const char *view, ki_app *)
{
    popup_items = popup_labels(items);
    char *unused = nullptr;
    const char *failure = gui()->popupmenu(x, y, popup_items.c_str(), view, &unused);
    std::free(unused); // the label comes with the answer
    check(failure);
    wait_for_dialog();
    return kob::my_strdup(answer_text.c_str());
}

// ---- Desktop metrics --------------------------------------------------------

static int metric(const char *(*op)(int *))
{
    int result = 0;
    check(op(&result));
    return result;
}

int ki_DesktopWidth(ki_app *)
{
    int result = 0;
    check(gui()->desktop_param(1, &result));
    return result;
}

int ki_DesktopHeight(ki_app *)
{
    int result = 0;
    check(gui()->desktop_param(0, &result));
    return result;
}

int ki_MenuHeight(ki_app *)
{
    // Without the GUI there is no window, hence no menu bar.
    return gui_running ? metric(table->menu_height) : -1;
}

int ki_TabHeight(ki_app *) { return metric(gui()->tab_height); }
int ki_ScrollbarWidth(ki_app *) { return 14; }

// This desktop has no Deskbar: its values read as those of an absent one.
int ki_DeskbarPosition(ki_app *) { return 0; }
int ki_DeskbarExpanded(ki_app *) { return 0; }
int ki_DeskbarWidth(ki_app *) { return 0; }
int ki_DeskbarHeight(ki_app *) { return 0; }
int ki_DeskbarX(ki_app *) { return 0; }
int ki_DeskbarY(ki_app *) { return 0; }

void ki_exit(int code, ki_app *) { kob::request_quit(code); }
