// The door between the interpreter core and the graphical user interface.
//
// The core calls the plain ki_ functions below; they take plain values
// (numbers, texts, the opaque application object) and never expose Qt. The
// GUI itself lives in a shared library (libkobgui.so beside the kob
// executable) that the core loads with dlopen on the first statement that
// needs it. The library exports one function, kob_gui_table, that returns the
// ki_table of its operations; the ki_ functions forward to it. The entry
// points of the GUI statements and functions, the table's members and the
// handlers are all generated from one list, gui/ki_ops.def.
//
// A ki_ call that fails stops the program: the message is printed on the
// interpreter thread with the file and line given to ki_SetCurrentLineNumber,
// and the interpreter shuts down with exit status -1. It does not return.
#pragma once

// The application object, as the core sees it: an opaque handle.
struct ki_app;

// Set by the core before each GUI statement, for the error messages.
void ki_SetCurrentLineNumber(int line, const char *library, ki_app *app);

// Stops the program through the GUI error path with `message`; never returns.
[[noreturn]] void ki_Error(const char *text, const char *kind);
[[noreturn]] void ki_ErrorGen(const char *message);
// Prints the two lines of a GUI error without ending anything.
void ki_ReportError(const char *message);

// The GUI statement and function forms: ki_<glue> for each row of
// gui/ki_ops.def that has an entry point (how GUI, OWN or LOCAL), taking the
// form's arguments in source order and the application object last.
template <class F> struct ki_signature;
template <class R, class... A> struct ki_signature<R(A...)> {
    using entry = R(A..., ki_app *);
    // The library's operation: null or a GUI error; a result goes to *result
    // (a text malloc'd, for the caller to free()).
    using member = const char *(*)(A..., R *result);
};
template <class... A> struct ki_signature<void(A...)> {
    using entry = void(A..., ki_app *);
    using member = const char *(*)(A...);
};

// The selectors on a row's how: each keeps its argument for the hows named.
// KI_IF_MEMBER: the form crosses to the library (a ki_table member, a Qt operation).
#define KI_IF_MEMBER_GUI(...) __VA_ARGS__
#define KI_IF_MEMBER_OWN(...) __VA_ARGS__
#define KI_IF_MEMBER_LOCAL(...)
#define KI_IF_MEMBER_NO_EFFECT(...)
#define KI_IF_MEMBER_NOT_COMPILED(...)
#define KI_IF_MEMBER_NOT_BUILT(...)
// KI_IF_FORWARD: its entry point is the generated forwarder.
#define KI_IF_FORWARD_GUI(...) __VA_ARGS__
#define KI_IF_FORWARD_OWN(...)
#define KI_IF_FORWARD_LOCAL(...)
#define KI_IF_FORWARD_NO_EFFECT(...)
#define KI_IF_FORWARD_NOT_COMPILED(...)
#define KI_IF_FORWARD_NOT_BUILT(...)
// KI_IF_BY_HAND: its entry point is written by hand on the interpreter's side.
#define KI_IF_BY_HAND_GUI(...)
#define KI_IF_BY_HAND_OWN(...) __VA_ARGS__
#define KI_IF_BY_HAND_LOCAL(...) __VA_ARGS__
#define KI_IF_BY_HAND_NO_EFFECT(...)
#define KI_IF_BY_HAND_NOT_COMPILED(...)
#define KI_IF_BY_HAND_NOT_BUILT(...)

// The forwarder of a GUI row: calls the table member, stops the program on a
// GUI error and copies a text result (gui/bridge.cpp defines it).
struct ki_table;
template <class F, auto member> struct ki_forward;
template <class R, class... A, auto member> struct ki_forward<R(A...), member> {
    static R call(A... a, ki_app *app);
};

// Desktop metrics for peek. The ones that need the screen start the GUI.
int ki_DesktopWidth(ki_app *app);
int ki_DesktopHeight(ki_app *app);
int ki_MenuHeight(ki_app *app);
int ki_TabHeight(ki_app *app);
int ki_ScrollbarWidth(ki_app *app);
int ki_DeskbarPosition(ki_app *app);
int ki_DeskbarExpanded(ki_app *app);
int ki_DeskbarWidth(ki_app *app);
int ki_DeskbarHeight(ki_app *app);
int ki_DeskbarX(ki_app *app);
int ki_DeskbarY(ki_app *app);

// The program ends: asks the application object to close and exit with code.
void ki_exit(int code, ki_app *app);

// The application object the core hands to every ki_ call (null until the
// GUI has started; the calls start it themselves).
ki_app *ki_application();
// Whether the GUI library has been started in this process.
bool ki_started();

// ---- The library's side -----------------------------------------------

// What the core hands the library when the main thread starts it.
struct ki_host {
    int argc;
    char **argv;
    const char *signature;        // the program's MIME signature
    int quit_fd;                  // becomes readable when the program asks to quit
    int (*quit_code)();           // the exit code asked for then
    void (*ready)(const char *error); // the application object exists (error null) or failed
    void (*fatal)(const char *message); // prints a GUI error from the main thread (the caller exits)
};

// Every operation returns null on success or the text of a GUI error (valid
// until the next call). They run on the interpreter thread and cross to the
// GUI thread themselves.
struct ki_table {
    int version;
    // Runs on the main thread: builds the application object, reports through
    // host->ready, runs the event loop and returns the exit code; returns
    // without running a loop (after ready with an error) when it cannot start.
    int (*main_loop)(const ki_host *host, int *started);
    // How many windows are open (for the QtTest and diagnostics).
    int (*count_windows)();
    // The desktop metrics of peek.
    const char *(*desktop_param)(int width_wanted, int *result);
    const char *(*menu_height)(int *result);
    const char *(*tab_height)(int *result);
    // The answer of the dialog the last operation opened (an alert, a file
    // panel, a page setup): *answered stays 0 while it is open; the number
    // and a text (malloc'd, for the caller to free()) come with the answer.
    const char *(*dialog_answer)(int *answered, double *number, char **text);
    // One member per form that crosses, named by its glue name.
#define KI_STATEMENT(glue, how, method, type)                                                  \
    KI_IF_MEMBER_##how(ki_signature<type>::member glue;)
#define KI_FUNCTION(glue, code, form, how, method, type) KI_STATEMENT(glue, how, method, type)
#include "gui/ki_ops.def"
};

// The entry points of the forms: the forwarders are constant pointers to
// ki_forward<type, member>::call, the others functions.
#define KI_STATEMENT(glue, how, method, type)                                                  \
    KI_IF_FORWARD_##how(inline constexpr ki_signature<type>::entry *ki_##glue =                \
                            &ki_forward<type, &ki_table::glue>::call;)                         \
    KI_IF_BY_HAND_##how(ki_signature<type>::entry ki_##glue;)
#define KI_FUNCTION(glue, code, form, how, method, type) KI_STATEMENT(glue, how, method, type)
#include "gui/ki_ops.def"

// kob and the library must have been built from the same table. Bump the
// shape number when the members above the list change; a change of the list
// changes the version by itself.
constexpr int ki_table_shape = 5;
constexpr int ki_table_version = [] {
    const char *text =
#define KI_STATEMENT(...) #__VA_ARGS__ "\n"
#define KI_FUNCTION(...) #__VA_ARGS__ "\n"
#include "gui/ki_ops.def"
        "";
    unsigned hash = 2166136261u ^ ki_table_shape;
    for (const char *p = text; *p; p++)
        hash = (hash ^ static_cast<unsigned char>(*p)) * 16777619u;
    return static_cast<int>(hash & 0x7fffffff);
}();

extern "C" {
// Exported by libkobgui.so.
const ki_table *kob_gui_table();
}
