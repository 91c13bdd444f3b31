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

#include "driver/app.h"
#include "core/command.h"
#include "core/diag.h"
#include "core/host.h"
#include "driver/paths.h"

namespace {

const ki_table *table = nullptr;
bool gui_running = false;
int current_line = -1;
std::string current_file;

// Where the library is looked for: beside the executable, or where
// KOB_GUI_LIBRARY says (the tests of the library itself use that).
std::string library_path()
{
    const char *env = std::getenv("KOB_GUI_LIBRARY");
    if (env && *env)
        return env;
    return kob::application_directory() + "/libkobgui.so";
}

// Loads the library and starts the GUI; stops the program when either fails.
const ki_table *gui()
{
    if (gui_running)
        return table;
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

void ki_OpenWindow(double x1, double y1, double x2, double y2, const char *id, const char *title,
                   ki_app *)
{
    check(gui()->open_window(x1, y1, x2, y2, id, title));
}

int ki_CloseWindow(const char *id, ki_app *)
{
    int closed = 0;
    check(gui()->close_window(id, &closed));
    return closed;
}

void ki_WindowSet(const char *command, const char *id, ki_app *)
{
    check(gui()->window_set_command(command, id));
}

void ki_WindowSet(const char *option, const char *value, const char *id, ki_app *)
{
    check(gui()->window_set_value(option, value, id));
}

void ki_WindowSet(const char *option, double x, double y, const char *id, ki_app *)
{
    check(gui()->window_set_xy(option, x, y, id));
}

double ki_WindowGet(const char *id, const char *key, ki_app *)
{
    double result = 0;
    check(gui()->window_get(id, key, &result));
    return result;
}

void ki_SetLayout(const char *layout, const char *id, ki_app *)
{
    check(gui()->set_layout(layout, id));
}

void ki_WindowClear(const char *id, ki_app *) { check(gui()->window_clear(id)); }

// ---- Views and drawing ------------------------------------------------------

void ki_View(double x1, double y1, double x2, double y2, const char *id, const char *view,
             ki_app *)
{
    check(gui()->view(x1, y1, x2, y2, id, view));
}

void ki_BoxView(double x1, double y1, double x2, double y2, const char *id, const char *label,
                int style, const char *view, ki_app *)
{
    check(gui()->box_view(x1, y1, x2, y2, id, label, style, view));
}

void ki_DropZone(const char *view, ki_app *) { check(gui()->drop_zone(view)); }

double ki_ViewGet(const char *id, const char *key, ki_app *)
{
    double result = 0;
    check(gui()->view_get(id, key, &result));
    return result;
}

void ki_CreateText(double x, double y, const char *id, const char *text, const char *view,
                   ki_app *)
{
    check(gui()->create_text(x, y, id, text, view));
}

void ki_Text2(double x1, double y1, double x2, double y2, const char *id, const char *text,
              const char *view, ki_app *)
{
    check(gui()->text2(x1, y1, x2, y2, id, text, view));
}

void ki_TextAlign(const char *id, const char *align, ki_app *)
{
    check(gui()->text_align(id, align));
}

void ki_SetOption(const char *id, const char *option, const char *text, ki_app *)
{
    check(gui()->option_label(id, option, text));
}

void ki_SetOption(const char *id, const char *option, int r, int g, int b, ki_app *)
{
    check(gui()->option_color(id, option, r, g, b));
}

void ki_SetOption(const char *id, const char *option, ki_app *)
{
    check(gui()->option_resize(id, option));
}

void ki_SetOption(const char *id, const char *option, int n, ki_app *)
{
    check(gui()->option_state(id, option, n));
}

void ki_SetOption(const char *id, const char *option, double x, double y, ki_app *)
{
    check(gui()->option_geometry(id, option, x, y));
}

void ki_DrawText(double x, double y, const char *text, const char *target, ki_app *)
{
    check(gui()->draw_text(x, y, text, target));
}

void ki_DrawDot(double x, double y, const char *target, ki_app *)
{
    // A dot is a line from a point to itself.
    check(gui()->draw_line(x, y, x, y, target));
}

void ki_DrawLine(double x1, double y1, double x2, double y2, const char *target, ki_app *)
{
    check(gui()->draw_line(x1, y1, x2, y2, target));
}

void ki_DrawRect(double x1, double y1, double x2, double y2, const char *target, ki_app *)
{
    check(gui()->draw_rect(x1, y1, x2, y2, target));
}

void ki_DrawCircle(double x, double y, double r, const char *target, ki_app *)
{
    check(gui()->draw_ellipse(x, y, r, r, target));
}

void ki_DrawEllipse(double x, double y, double rx, double ry, const char *target, ki_app *)
{
    check(gui()->draw_ellipse(x, y, rx, ry, target));
}

void ki_DrawCurve(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                  double y4, const char *target, ki_app *)
{
    const double xy[8] = {x1, y1, x2, y2, x3, y3, x4, y4};
    check(gui()->draw_curve(xy, target));
}

void ki_DrawClear(const char *view, bool quiet, ki_app *)
{
    check(gui()->draw_clear(view, quiet ? 1 : 0));
}

void ki_DrawSet1(const char *font, const char *target, ki_app *)
{
    check(gui()->draw_set_font(font, target));
}

void ki_DrawSet2(bool outline, const char *pattern, ki_app *)
{
    check(gui()->draw_set_fill(outline ? 1 : 0, pattern));
}

void ki_DrawSet3(const char *option, int n, ki_app *) { check(gui()->draw_set_number(option, n)); }

void ki_WindowSet(const char *option, int r, int g, int b, const char *target, ki_app *)
{
    check(gui()->draw_set_rgb(option, r, g, b, target));
}

void ki_DrawSet(const char *option, const char *colour, const char *target, ki_app *)
{
    check(gui()->draw_set_named(option, colour, target));
}

double ki_DrawGet(const char *option, const char *text, const char *target, ki_app *)
{
    double result = 0;
    check(gui()->draw_get(option, text, target, &result));
    return result;
}

// The point form is accepted and measures nothing.
double ki_DrawGet(double, double, const char *, const char *, ki_app *) { return 0; }

char *ki_DrawGet(const char *option, ki_app *)
{
    char *text = nullptr;
    check(gui()->draw_get_text(option, &text));
    char *copy = kob::my_strdup(text ? text : "");
    std::free(text);
    return copy;
}

// ---- Controls ---------------------------------------------------------------

void ki_CreateButton(double x1, double y1, double x2, double y2, const char *id,
                     const char *label, const char *view, ki_app *)
{
    check(gui()->create_button(x1, y1, x2, y2, id, label, view));
}

void ki_ButtonImage(double x, double y, const char *id, const char *pressed, const char *normal,
                    const char *disabled, const char *view, ki_app *)
{
    const char *const images[3] = {pressed, normal, disabled};
    check(gui()->button_image(x, y, id, images, view));
}

void ki_CreateCheckBox(double x, double y, const char *id, const char *label, int selected,
                       const char *view, ki_app *)
{
    check(gui()->create_check_box(x, y, id, label, selected, view));
}

void ki_CheckboxImage(double x, double y, const char *id, const char *on, const char *off,
                      const char *disabled_on, const char *disabled_off, int selected,
                      const char *view, ki_app *)
{
    const char *const images[4] = {on, off, disabled_on, disabled_off};
    check(gui()->check_box_image(x, y, id, images, selected, view));
}

void ki_CheckboxSet(const char *id, int selected, ki_app *)
{
    check(gui()->check_box_set(id, selected));
}

void ki_CreateRadioButton(double x, double y, const char *id, const char *label, int selected,
                          const char *view, ki_app *)
{
    check(gui()->create_radio_button(x, y, id, label, selected, view));
}

void ki_RadioSet(const char *id, int selected, ki_app *) { check(gui()->radio_set(id, selected)); }

void ki_CreateTextControl(double x1, double y1, double x2, double y2, const char *id,
                          const char *label, const char *text, const char *view, ki_app *)
{
    check(gui()->create_text_control(x1, y1, x2, y2, id, label, text, view));
}

void ki_TextControl(const char *id, const char *text, ki_app *)
{
    check(gui()->text_control_set(id, text));
}

void ki_TextControl(const char *id, int hide, ki_app *)
{
    check(gui()->text_control_hide(id, hide));
}

void ki_TextControl(const char *id, ki_app *) { check(gui()->text_control_clear(id)); }

char *ki_TextControlGet(const char *id, ki_app *)
{
    char *text = nullptr;
    const char *failure = gui()->text_control_get(id, &text);
    char *copy = kob::my_strdup(text ? text : "");
    std::free(text);
    if (failure) {
        kob::my_free(copy);
        ki_ErrorGen(failure);
    }
    return copy;
}

void ki_Slider(double x1, double y1, double x2, double y2, const char *id, const char *label,
               int min, int max, const char *view, ki_app *)
{
    check(gui()->slider(x1, y1, x2, y2, id, label, min, max, "", view));
}

void ki_Slider(double x1, double y1, double x2, double y2, const char *id, const char *label,
               int min, int max, const char *option, const char *view, ki_app *)
{
    check(gui()->slider(x1, y1, x2, y2, id, label, min, max, option, view));
}

void ki_SetSlider(const char *id, const char *min_label, const char *max_label, ki_app *)
{
    check(gui()->slider_labels(id, min_label, max_label));
}

void ki_SetSlider(const char *id, const char *location, int count, ki_app *)
{
    check(gui()->slider_hashes(id, location, count));
}

void ki_SetSlider(const char *id, const char *part, int r, int g, int b, ki_app *)
{
    check(gui()->slider_color(id, part, r, g, b));
}

void ki_SetSlider(const char *id, int value, ki_app *) { check(gui()->slider_set(id, value)); }

int ki_SliderGet(const char *id, ki_app *)
{
    int value = 0;
    check(gui()->slider_get(id, &value));
    return value;
}

void ki_ColorControl(double x, double y, const char *id, const char *view, ki_app *)
{
    check(gui()->color_control(x, y, id, view));
}

void ki_ColorControl(const char *id, int r, int g, int b, ki_app *)
{
    check(gui()->color_control_set(id, r, g, b));
}

int ki_ColorControlGet(const char *id, const char *channel, ki_app *)
{
    int value = 0;
    check(gui()->color_control_get(id, channel, &value));
    return value;
}

void ki_SpinControl(double x, double y, const char *id, const char *label, int min, int max,
                    int step, const char *view, ki_app *)
{
    check(gui()->spin_control(x, y, id, label, min, max, step, view));
}

void ki_SpinControl(const char *id, int value, ki_app *)
{
    check(gui()->spin_control_set(id, value));
}

int ki_SpinControlGet(const char *id, ki_app *)
{
    int value = 0;
    check(gui()->spin_control_get(id, &value));
    return value;
}

void ki_StatusBar(double x1, double y1, double x2, double y2, const char *id, const char *label,
                  const char *trailing, const char *view, ki_app *)
{
    check(gui()->status_bar(x1, y1, x2, y2, id, label, trailing, view));
}

void ki_StatusBarSet(const char *id, const char *text, const char *trailing, double value,
                     ki_app *)
{
    check(gui()->status_bar_set(id, text, trailing, value));
}

void ki_TextURL(double x, double y, const char *id, const char *text, const char *url,
                const char *view, ki_app *)
{
    check(gui()->text_url(x, y, id, text, url, view));
}

void ki_TextURL(const char *id, const char *part, int r, int g, int b, ki_app *)
{
    check(gui()->text_url_color(id, part, r, g, b));
}

void ki_ToolTips(const char *id, const char *text, ki_app *) { check(gui()->tool_tip(id, text)); }

void ki_ToolTipsColor(const char *part, int r, int g, int b, ki_app *)
{
    // It changes nothing, so it does not start the GUI either.
    if (gui_running)
        check(table->tool_tip_color(part, r, g, b));
}

char *ki_GetMessageString(ki_app *)
{
    const ki_table *t = gui();
    // Every poll waits, so that a program polling in a loop does not spin.
    struct timespec pause = {0, 20 * 1000 * 1000};
    while (nanosleep(&pause, &pause) != 0 && errno == EINTR) {
        if (kob::signal_arrived)
            kob::check_signal();
    }
    if (kob::signal_arrived)
        kob::check_signal();
    char *text = nullptr;
    check(t->get_messages(&text));
    char *copy = kob::my_strdup(text ? text : "");
    std::free(text);
    return copy;
}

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
