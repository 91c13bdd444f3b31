// Where the interpreter thread crosses to the GUI thread. Every operation of
// the table runs as one closure on the GUI thread while the interpreter waits
// for it (a blocking queued invocation); the GUI thread never waits for the
// interpreter. The main thread's event loop is started in app_main.cpp.
#include <QApplication>
#include <QMetaObject>
#include <QThread>
#include <cstdlib>
#include <cstring>
#include <string>

#include "gui/ki.h"
#include "gui/kob_gui.h"

namespace kob::gui {

namespace {

int closure_depth = 0;
std::string last_error;

struct closure_guard {
    closure_guard() { closure_depth++; }
    ~closure_guard() { closure_depth--; }
};

// Runs f on the GUI thread and waits for it. Called on the GUI thread itself
// (the C++ tests do), it runs f at once.
template <class F> void on_gui(F f)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread()) {
        closure_guard g;
        f();
        return;
    }
    QMetaObject::invokeMethod(
        app,
        [&f] {
            closure_guard g;
            f();
        },
        Qt::BlockingQueuedConnection);
}

const char *report(const result &r)
{
    if (r.empty())
        return nullptr;
    last_error = r;
    return last_error.c_str();
}

KobInterface *iface() { return KobInterface::instance(); }

// ---- The operations ------------------------------------------------------

const char *open_window(double x1, double y1, double x2, double y2, const char *id,
                        const char *title)
{
    result r;
    on_gui([&] { r = iface()->OpenWindow(inclusive_rect(x1, y1, x2, y2), id, title); });
    return report(r);
}

const char *close_window(const char *id, int *closed)
{
    result r;
    on_gui([&] { r = iface()->CloseWindow(id, closed); });
    return report(r);
}

const char *window_set_command(const char *command, const char *id)
{
    result r;
    on_gui([&] { r = iface()->WindowSet(command, id); });
    return report(r);
}

const char *window_set_value(const char *option, const char *value, const char *id)
{
    result r;
    on_gui([&] { r = iface()->WindowSet(option, value, id); });
    return report(r);
}

const char *window_set_xy(const char *option, double x, double y, const char *id)
{
    result r;
    on_gui([&] { r = iface()->WindowSet(option, x, y, id); });
    return report(r);
}

const char *window_get(const char *id, const char *key, double *value)
{
    result r;
    on_gui([&] { r = iface()->WindowGet(id, key, value); });
    return report(r);
}

const char *set_layout(const char *layout, const char *id)
{
    result r;
    on_gui([&] { r = iface()->SetLayout(layout, id); });
    return report(r);
}

const char *window_clear(const char *id)
{
    result r;
    on_gui([&] { r = iface()->WindowClear(id); });
    return report(r);
}

const char *get_messages(char **text)
{
    std::string s;
    on_gui([&] { s = iface()->GetMessageString(); });
    *text = strdup(s.c_str());
    return nullptr;
}

const char *desktop_param(int width_wanted, int *value)
{
    on_gui([&] { *value = iface()->DesktopParam(width_wanted != 0); });
    return nullptr;
}

const char *menu_height(int *value)
{
    on_gui([&] { *value = iface()->MenuHeight(); });
    return nullptr;
}

const char *tab_height(int *value)
{
    on_gui([&] { *value = iface()->TabHeight(); });
    return nullptr;
}

int count_windows()
{
    int n = 0;
    on_gui([&] { n = static_cast<int>(iface()->windows.size()); });
    return n;
}

// Most operations run one method and report its result.
template <class F> const char *run(F f)
{
    result r;
    on_gui([&] { r = f(iface()); });
    return report(r);
}

const char *view(double x1, double y1, double x2, double y2, const char *id, const char *parent)
{
    return run([&](KobInterface *k) { return k->View(inclusive_rect(x1, y1, x2, y2), id, parent); });
}

const char *box_view(double x1, double y1, double x2, double y2, const char *id,
                     const char *label, int style, const char *parent)
{
    return run([&](KobInterface *k) {
        return k->BoxView(inclusive_rect(x1, y1, x2, y2), id, label, style, parent);
    });
}

const char *drop_zone(const char *v)
{
    return run([&](KobInterface *k) { return k->DropZone(v); });
}

const char *view_get(const char *id, const char *key, double *value)
{
    return run([&](KobInterface *k) { return k->ViewGet(id, key, value); });
}

const char *create_text(double x, double y, const char *id, const char *text, const char *v)
{
    return run([&](KobInterface *k) { return k->CreateText(x, y, id, text, v); });
}

const char *text2(double x1, double y1, double x2, double y2, const char *id, const char *text,
                  const char *v)
{
    return run([&](KobInterface *k) {
        return k->Text2(inclusive_rect(x1, y1, x2, y2), id, text, v);
    });
}

const char *text_align(const char *id, const char *align)
{
    return run([&](KobInterface *k) { return k->TextAlign(id, align); });
}

const char *option_label(const char *id, const char *option, const char *text)
{
    return run([&](KobInterface *k) { return k->SetOption(id, option, text); });
}

const char *option_color(const char *id, const char *option, int r, int g, int b)
{
    return run([&](KobInterface *k) { return k->SetOption(id, option, r, g, b); });
}

const char *option_resize(const char *id, const char *option)
{
    return run([&](KobInterface *k) { return k->SetOption(id, option); });
}

const char *option_state(const char *id, const char *option, int n)
{
    return run([&](KobInterface *k) { return k->SetOption(id, option, n); });
}

const char *option_geometry(const char *id, const char *option, double x, double y)
{
    return run([&](KobInterface *k) { return k->SetOption(id, option, x, y); });
}

const char *draw_text(double x, double y, const char *text, const char *target)
{
    return run([&](KobInterface *k) { return k->DrawText(x, y, text, target); });
}

const char *draw_line(double x1, double y1, double x2, double y2, const char *target)
{
    return run([&](KobInterface *k) { return k->DrawLine(x1, y1, x2, y2, target); });
}

const char *draw_rect(double x1, double y1, double x2, double y2, const char *target)
{
    return run([&](KobInterface *k) { return k->DrawRect(x1, y1, x2, y2, target); });
}

const char *draw_ellipse(double x, double y, double rx, double ry, const char *target)
{
    return run([&](KobInterface *k) { return k->DrawEllipse(x, y, rx, ry, target); });
}

const char *draw_curve(const double *xy, const char *target)
{
    return run([&](KobInterface *k) { return k->DrawCurve(xy, target); });
}

const char *draw_clear(const char *v, int quiet)
{
    return run([&](KobInterface *k) { return k->DrawClear(v, quiet != 0); });
}

const char *draw_set_font(const char *font, const char *target)
{
    return run([&](KobInterface *k) { return k->DrawSet1(font, target); });
}

const char *draw_set_fill(int outline, const char *pattern)
{
    return run([&](KobInterface *k) { return k->DrawSet2(outline != 0, pattern); });
}

const char *draw_set_number(const char *option, int n)
{
    return run([&](KobInterface *k) { return k->DrawSet3(option, n); });
}

const char *draw_set_rgb(const char *option, int r, int g, int b, const char *target)
{
    return run([&](KobInterface *k) { return k->WindowSet(option, r, g, b, target); });
}

const char *draw_set_named(const char *option, const char *colour, const char *target)
{
    return run([&](KobInterface *k) { return k->DrawSet(option, colour, target); });
}

const char *draw_get(const char *option, const char *text, const char *target, double *value)
{
    return run([&](KobInterface *k) { return k->DrawGet(option, text, target, value); });
}

const char *draw_get_text(const char *option, char **text)
{
    std::string s;
    on_gui([&] { s = iface()->DrawGet(option); });
    *text = strdup(s.c_str());
    return nullptr;
}

// ---- Controls --------------------------------------------------------------

const char *create_button(double x1, double y1, double x2, double y2, const char *id,
                          const char *label, const char *v)
{
    return run([&](KobInterface *k) {
        return k->CreateButton(inclusive_rect(x1, y1, x2, y2), id, label, v);
    });
}

const char *button_image(double x, double y, const char *id, const char *const *images,
                         const char *v)
{
    return run([&](KobInterface *k) {
        return k->ButtonImage(x, y, id, images[0], images[1], images[2], v);
    });
}

const char *create_check_box(double x, double y, const char *id, const char *label, int selected,
                             const char *v)
{
    return run([&](KobInterface *k) { return k->CreateCheckBox(x, y, id, label, selected, v); });
}

const char *check_box_image(double x, double y, const char *id, const char *const *images,
                            int selected, const char *v)
{
    return run([&](KobInterface *k) {
        return k->CheckboxImage(x, y, id, images[0], images[1], images[2], images[3], selected,
                                v);
    });
}

const char *check_box_set(const char *id, int selected)
{
    return run([&](KobInterface *k) { return k->CheckboxSet(id, selected); });
}

const char *create_radio_button(double x, double y, const char *id, const char *label,
                                int selected, const char *v)
{
    return run(
        [&](KobInterface *k) { return k->CreateRadioButton(x, y, id, label, selected, v); });
}

const char *radio_set(const char *id, int selected)
{
    return run([&](KobInterface *k) { return k->RadioSet(id, selected); });
}

const char *create_text_control(double x1, double y1, double x2, double y2, const char *id,
                                const char *label, const char *text, const char *v)
{
    return run([&](KobInterface *k) {
        return k->CreateTextControl(inclusive_rect(x1, y1, x2, y2), id, label, text, v);
    });
}

const char *text_control_set(const char *id, const char *text)
{
    return run([&](KobInterface *k) { return k->TextControl(id, text); });
}

const char *text_control_hide(const char *id, int hide)
{
    return run([&](KobInterface *k) { return k->TextControl(id, hide); });
}

const char *text_control_clear(const char *id)
{
    return run([&](KobInterface *k) { return k->TextControl(id); });
}

const char *text_control_get(const char *id, char **text)
{
    std::string s;
    const char *failure = run([&](KobInterface *k) { return k->TextControlGet(id, &s); });
    *text = strdup(s.c_str());
    return failure;
}

const char *slider(double x1, double y1, double x2, double y2, const char *id, const char *label,
                   int min, int max, const char *option, const char *v)
{
    return run([&](KobInterface *k) {
        return k->Slider(inclusive_rect(x1, y1, x2, y2), id, label, min, max, option, v);
    });
}

const char *slider_labels(const char *id, const char *min_label, const char *max_label)
{
    return run([&](KobInterface *k) { return k->SetSlider(id, min_label, max_label); });
}

const char *slider_hashes(const char *id, const char *location, int count)
{
    return run([&](KobInterface *k) { return k->SetSlider(id, location, count); });
}

const char *slider_color(const char *id, const char *part, int r, int g, int b)
{
    return run([&](KobInterface *k) { return k->SetSlider(id, part, r, g, b); });
}

const char *slider_set(const char *id, int value)
{
    return run([&](KobInterface *k) { return k->SetSlider(id, value); });
}

const char *slider_get(const char *id, int *value)
{
    return run([&](KobInterface *k) { return k->SliderGet(id, value); });
}

const char *color_control(double x, double y, const char *id, const char *v)
{
    return run([&](KobInterface *k) { return k->ColorControl(x, y, id, v); });
}

const char *color_control_set(const char *id, int r, int g, int b)
{
    return run([&](KobInterface *k) { return k->ColorControl(id, r, g, b); });
}

const char *color_control_get(const char *id, const char *channel, int *value)
{
    return run([&](KobInterface *k) { return k->ColorControlGet(id, channel, value); });
}

const char *spin_control(double x, double y, const char *id, const char *label, int min, int max,
                         int step, const char *v)
{
    return run(
        [&](KobInterface *k) { return k->SpinControl(x, y, id, label, min, max, step, v); });
}

const char *spin_control_set(const char *id, int value)
{
    return run([&](KobInterface *k) { return k->SpinControl(id, value); });
}

const char *spin_control_get(const char *id, int *value)
{
    return run([&](KobInterface *k) { return k->SpinControlGet(id, value); });
}

const char *status_bar(double x1, double y1, double x2, double y2, const char *id,
                       const char *label, const char *trailing, const char *v)
{
    return run([&](KobInterface *k) {
        return k->StatusBar(inclusive_rect(x1, y1, x2, y2), id, label, trailing, v);
    });
}

const char *status_bar_set(const char *id, const char *text, const char *trailing, double value)
{
    return run([&](KobInterface *k) { return k->StatusBarSet(id, text, trailing, value); });
}

const char *text_url(double x, double y, const char *id, const char *text, const char *url,
                     const char *v)
{
    return run([&](KobInterface *k) { return k->TextURL(x, y, id, text, url, v); });
}

const char *text_url_color(const char *id, const char *part, int r, int g, int b)
{
    return run([&](KobInterface *k) { return k->TextURL(id, part, r, g, b); });
}

const char *tool_tip(const char *id, const char *text)
{
    return run([&](KobInterface *k) { return k->ToolTips(id, text); });
}

const char *tool_tip_color(const char *part, int r, int g, int b)
{
    return run([&](KobInterface *k) { return k->ToolTipsColor(part, r, g, b); });
}

const ki_table table = {
    ki_table_version, run_application,    open_window,   close_window, window_set_command,
    window_set_value, window_set_xy, window_get,   set_layout,   window_clear,
    get_messages,     desktop_param, menu_height, tab_height,   count_windows,
    view,             box_view,      drop_zone,     view_get,      create_text,
    text2,            text_align,    option_label,  option_color,  option_resize,
    option_state,     option_geometry, draw_text,   draw_line,     draw_rect,
    draw_ellipse,     draw_curve,    draw_clear,    draw_set_font, draw_set_fill,
    draw_set_number,  draw_set_rgb,  draw_set_named, draw_get,     draw_get_text,
    create_button,    button_image,  create_check_box, check_box_image, check_box_set,
    create_radio_button, radio_set,  create_text_control, text_control_set, text_control_hide,
    text_control_clear, text_control_get, slider, slider_labels, slider_hashes,
    slider_color,     slider_set,    slider_get,    color_control, color_control_set,
    color_control_get, spin_control, spin_control_set, spin_control_get, status_bar,
    status_bar_set,   text_url,      text_url_color, tool_tip,     tool_tip_color,
};

} // namespace

bool in_closure() { return closure_depth > 0; }

} // namespace kob::gui

extern "C" const ki_table *kob_gui_table() { return &kob::gui::table; }
