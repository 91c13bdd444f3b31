// The door between the interpreter core and the graphical user interface.
//
// The core calls the plain ki_ functions below; they take plain values
// (numbers, texts, the opaque application object) and never expose Qt. The
// GUI itself lives in a shared library (libkobgui.so beside the kob
// executable) that the core loads with dlopen on the first statement that
// needs it. The library exports one function, kob_gui_table, that returns the
// ki_table of its operations; the ki_ functions forward to it.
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

// Windows.
void ki_OpenWindow(double x1, double y1, double x2, double y2, const char *id, const char *title,
                   ki_app *app);
int ki_CloseWindow(const char *id, ki_app *app);
void ki_WindowSet(const char *command, const char *id, ki_app *app);
void ki_WindowSet(const char *option, const char *value, const char *id, ki_app *app);
void ki_WindowSet(const char *option, double x, double y, const char *id, ki_app *app);
double ki_WindowGet(const char *id, const char *key, ki_app *app);
void ki_SetLayout(const char *layout, const char *id, ki_app *app);
void ki_WindowClear(const char *id, ki_app *app);

// Views, text labels and the options of any named view.
void ki_View(double x1, double y1, double x2, double y2, const char *id, const char *view,
             ki_app *app);
void ki_BoxView(double x1, double y1, double x2, double y2, const char *id, const char *label,
                int style, const char *view, ki_app *app);
void ki_DropZone(const char *view, ki_app *app);
double ki_ViewGet(const char *id, const char *key, ki_app *app);
void ki_CreateText(double x, double y, const char *id, const char *text, const char *view,
                   ki_app *app);
void ki_Text2(double x1, double y1, double x2, double y2, const char *id, const char *text,
              const char *view, ki_app *app);
void ki_TextAlign(const char *id, const char *align, ki_app *app);
void ki_SetOption(const char *id, const char *option, const char *text, ki_app *app);
void ki_SetOption(const char *id, const char *option, int r, int g, int b, ki_app *app);
void ki_SetOption(const char *id, const char *option, ki_app *app);
void ki_SetOption(const char *id, const char *option, int n, ki_app *app);
void ki_SetOption(const char *id, const char *option, double x, double y, ki_app *app);

// Drawing into a view (or, later, a bitmap or canvas) named target.
void ki_DrawText(double x, double y, const char *text, const char *target, ki_app *app);
void ki_DrawDot(double x, double y, const char *target, ki_app *app);
void ki_DrawLine(double x1, double y1, double x2, double y2, const char *target, ki_app *app);
void ki_DrawRect(double x1, double y1, double x2, double y2, const char *target, ki_app *app);
void ki_DrawCircle(double x, double y, double r, const char *target, ki_app *app);
void ki_DrawEllipse(double x, double y, double rx, double ry, const char *target, ki_app *app);
void ki_DrawCurve(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                  double y4, const char *target, ki_app *app);
// quiet: a name that is not registered is ignored instead of reported.
void ki_DrawClear(const char *view, bool quiet, ki_app *app);
void ki_DrawSet1(const char *font, const char *target, ki_app *app);
void ki_DrawSet2(bool outline, const char *pattern, ki_app *app);
void ki_DrawSet3(const char *option, int n, ki_app *app);
void ki_WindowSet(const char *option, int r, int g, int b, const char *target, ki_app *app);
void ki_DrawSet(const char *option, const char *colour, const char *target, ki_app *app);
double ki_DrawGet(const char *option, const char *text, const char *target, ki_app *app);
double ki_DrawGet(double x, double y, const char *option, const char *target, ki_app *app);
// A fresh my_malloc'd text the caller owns.
char *ki_DrawGet(const char *option, ki_app *app);

// Controls. A selected or hide value is an int; min, max, step and colour
// parts are ints whose meaning the statements give.
void ki_CreateButton(double x1, double y1, double x2, double y2, const char *id,
                     const char *label, const char *view, ki_app *app);
void ki_ButtonImage(double x, double y, const char *id, const char *pressed, const char *normal,
                    const char *disabled, const char *view, ki_app *app);
void ki_CreateCheckBox(double x, double y, const char *id, const char *label, int selected,
                       const char *view, ki_app *app);
void ki_CheckboxImage(double x, double y, const char *id, const char *on, const char *off,
                      const char *disabled_on, const char *disabled_off, int selected,
                      const char *view, ki_app *app);
void ki_CheckboxSet(const char *id, int selected, ki_app *app);
void ki_CreateRadioButton(double x, double y, const char *id, const char *label, int selected,
                          const char *view, ki_app *app);
void ki_RadioSet(const char *id, int selected, ki_app *app);
void ki_CreateTextControl(double x1, double y1, double x2, double y2, const char *id,
                          const char *label, const char *text, const char *view, ki_app *app);
void ki_TextControl(const char *id, const char *text, ki_app *app);
void ki_TextControl(const char *id, int hide, ki_app *app);
void ki_TextControl(const char *id, ki_app *app);
// A fresh my_malloc'd text the caller owns.
char *ki_TextControlGet(const char *id, ki_app *app);
void ki_Slider(double x1, double y1, double x2, double y2, const char *id, const char *label,
               int min, int max, const char *view, ki_app *app);
void ki_Slider(double x1, double y1, double x2, double y2, const char *id, const char *label,
               int min, int max, const char *option, const char *view, ki_app *app);
void ki_SetSlider(const char *id, const char *min_label, const char *max_label, ki_app *app);
void ki_SetSlider(const char *id, const char *location, int count, ki_app *app);
void ki_SetSlider(const char *id, const char *part, int r, int g, int b, ki_app *app);
void ki_SetSlider(const char *id, int value, ki_app *app);
int ki_SliderGet(const char *id, ki_app *app);
void ki_ColorControl(double x, double y, const char *id, const char *view, ki_app *app);
void ki_ColorControl(const char *id, int r, int g, int b, ki_app *app);
int ki_ColorControlGet(const char *id, const char *channel, ki_app *app);
void ki_SpinControl(double x, double y, const char *id, const char *label, int min, int max,
                    int step, const char *view, ki_app *app);
void ki_SpinControl(const char *id, int value, ki_app *app);
int ki_SpinControlGet(const char *id, ki_app *app);
void ki_StatusBar(double x1, double y1, double x2, double y2, const char *id, const char *label,
                  const char *trailing, const char *view, ki_app *app);
void ki_StatusBarSet(const char *id, const char *text, const char *trailing, double value,
                     ki_app *app);
void ki_TextURL(double x, double y, const char *id, const char *text, const char *url,
                const char *view, ki_app *app);
void ki_TextURL(const char *id, const char *part, int r, int g, int b, ki_app *app);
void ki_ToolTips(const char *id, const char *text, ki_app *app);
void ki_ToolTipsColor(const char *part, int r, int g, int b, ki_app *app);

// The message queue: a fresh my_malloc'd text the caller owns. Waits 20 ms.
char *ki_GetMessageString(ki_app *app);
// Delivers text to the message$ of the running program with that signature:
// 0 done, 1 no such program, 2 it would block, 3 timed out, 4 other failure.
int ki_MessageSend(const char *signature, const char *text, ki_app *app);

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
    const char *(*open_window)(double x1, double y1, double x2, double y2, const char *id,
                               const char *title);
    const char *(*close_window)(const char *id, int *closed);
    const char *(*window_set_command)(const char *command, const char *id);
    const char *(*window_set_value)(const char *option, const char *value, const char *id);
    const char *(*window_set_xy)(const char *option, double x, double y, const char *id);
    const char *(*window_get)(const char *id, const char *key, double *result);
    const char *(*set_layout)(const char *layout, const char *id);
    const char *(*window_clear)(const char *id);
    // *text: a malloc'd text the caller frees with free().
    const char *(*get_messages)(char **text);
    const char *(*desktop_param)(int width_wanted, int *result);
    const char *(*menu_height)(int *result);
    const char *(*tab_height)(int *result);
    // How many windows are open (for the QtTest and diagnostics).
    int (*count_windows)();
    // Views and drawing.
    const char *(*view)(double x1, double y1, double x2, double y2, const char *id,
                        const char *parent);
    const char *(*box_view)(double x1, double y1, double x2, double y2, const char *id,
                            const char *label, int style, const char *parent);
    const char *(*drop_zone)(const char *view);
    const char *(*view_get)(const char *id, const char *key, double *result);
    const char *(*create_text)(double x, double y, const char *id, const char *text,
                               const char *view);
    const char *(*text2)(double x1, double y1, double x2, double y2, const char *id,
                         const char *text, const char *view);
    const char *(*text_align)(const char *id, const char *align);
    const char *(*option_label)(const char *id, const char *option, const char *text);
    const char *(*option_color)(const char *id, const char *option, int r, int g, int b);
    const char *(*option_resize)(const char *id, const char *option);
    const char *(*option_state)(const char *id, const char *option, int n);
    const char *(*option_geometry)(const char *id, const char *option, double x, double y);
    const char *(*draw_text)(double x, double y, const char *text, const char *target);
    const char *(*draw_line)(double x1, double y1, double x2, double y2, const char *target);
    const char *(*draw_rect)(double x1, double y1, double x2, double y2, const char *target);
    const char *(*draw_ellipse)(double x, double y, double rx, double ry, const char *target);
    const char *(*draw_curve)(const double *xy, const char *target); // x1,y1 .. x4,y4
    const char *(*draw_clear)(const char *view, int quiet);
    const char *(*draw_set_font)(const char *font, const char *target);
    const char *(*draw_set_fill)(int outline, const char *pattern);
    const char *(*draw_set_number)(const char *option, int n);
    const char *(*draw_set_rgb)(const char *option, int r, int g, int b, const char *target);
    const char *(*draw_set_named)(const char *option, const char *colour, const char *target);
    const char *(*draw_get)(const char *option, const char *text, const char *target,
                            double *result);
    // *text: a malloc'd text the caller frees with free().
    const char *(*draw_get_text)(const char *option, char **text);
    // Controls.
    const char *(*create_button)(double x1, double y1, double x2, double y2, const char *id,
                                 const char *label, const char *view);
    const char *(*button_image)(double x, double y, const char *id, const char *const *images,
                                const char *view); // pressed, normal, disabled
    const char *(*create_check_box)(double x, double y, const char *id, const char *label,
                                    int selected, const char *view);
    const char *(*check_box_image)(double x, double y, const char *id,
                                   const char *const *images, int selected,
                                   const char *view); // on, off, disabled on, disabled off
    const char *(*check_box_set)(const char *id, int selected);
    const char *(*create_radio_button)(double x, double y, const char *id, const char *label,
                                       int selected, const char *view);
    const char *(*radio_set)(const char *id, int selected);
    const char *(*create_text_control)(double x1, double y1, double x2, double y2,
                                       const char *id, const char *label, const char *text,
                                       const char *view);
    const char *(*text_control_set)(const char *id, const char *text);
    const char *(*text_control_hide)(const char *id, int hide);
    const char *(*text_control_clear)(const char *id);
    // *text: a malloc'd text the caller frees with free().
    const char *(*text_control_get)(const char *id, char **text);
    const char *(*slider)(double x1, double y1, double x2, double y2, const char *id,
                          const char *label, int min, int max, const char *option,
                          const char *view);
    const char *(*slider_labels)(const char *id, const char *min_label, const char *max_label);
    const char *(*slider_hashes)(const char *id, const char *location, int count);
    const char *(*slider_color)(const char *id, const char *part, int r, int g, int b);
    const char *(*slider_set)(const char *id, int value);
    const char *(*slider_get)(const char *id, int *value);
    const char *(*color_control)(double x, double y, const char *id, const char *view);
    const char *(*color_control_set)(const char *id, int r, int g, int b);
    const char *(*color_control_get)(const char *id, const char *channel, int *value);
    const char *(*spin_control)(double x, double y, const char *id, const char *label, int min,
                                int max, int step, const char *view);
    const char *(*spin_control_set)(const char *id, int value);
    const char *(*spin_control_get)(const char *id, int *value);
    const char *(*status_bar)(double x1, double y1, double x2, double y2, const char *id,
                              const char *label, const char *trailing, const char *view);
    const char *(*status_bar_set)(const char *id, const char *text, const char *trailing,
                                  double value);
    const char *(*text_url)(double x, double y, const char *id, const char *text,
                            const char *url, const char *view);
    const char *(*text_url_color)(const char *id, const char *part, int r, int g, int b);
    const char *(*tool_tip)(const char *id, const char *text);
    const char *(*tool_tip_color)(const char *part, int r, int g, int b);
};

constexpr int ki_table_version = 3;

extern "C" {
// Exported by libkobgui.so.
const ki_table *kob_gui_table();
}
