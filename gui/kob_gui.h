// The GUI layer on Qt: the application object with its view registry and
// message queue, windows and their main views. Everything here runs on the
// GUI thread (the process's main thread); the interpreter reaches it only
// through the closures of qt_bridge.cpp.
#pragma once

#include <QWidget>
#include <QPointer>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/bitmap.h"
#include "gui/canvas.h"
#include "gui/draw.h"
#include "gui/view.h"


struct ki_host;

namespace kob::gui {

// The resizing modes views and widgets follow when their parent is resized.
enum : int {
    FOLLOW_NONE = 0,
    FOLLOW_ALL = 0x1234,
    FOLLOW_LEFT = 0x0202,
    FOLLOW_RIGHT = 0x0404,
    FOLLOW_LEFT_RIGHT = 0x0204,
    FOLLOW_H_CENTER = 0x0505,
    FOLLOW_TOP = 0x1010,
    FOLLOW_BOTTOM = 0x3030,
    FOLLOW_TOP_BOTTOM = 0x1030,
    FOLLOW_V_CENTER = 0x5050,
};

// Window flags, looks and feels as programs name them.
enum : int {
    FLAG_NOT_MOVABLE = 0x1,
    FLAG_NOT_RESIZABLE = 0x2,
    FLAG_NOT_H_RESIZABLE = 0x4,
    FLAG_NOT_V_RESIZABLE = 0x8,
    FLAG_ACCEPT_FIRST_CLICK = 0x10,
    FLAG_NOT_CLOSABLE = 0x20,
    FLAG_NOT_ZOOMABLE = 0x40,
    FLAG_NO_WORKSPACE_ACTIVATION = 0x100,
    FLAG_NOT_MINIMIZABLE = 0x4000,
    FLAG_ASYNCHRONOUS_CONTROLS = 524288,
};
enum : int { LOOK_TITLED = 1, LOOK_MODAL = 3, LOOK_FLOATING = 7, LOOK_DOCUMENT = 11,
             LOOK_NO_BORDER = 19, LOOK_BORDERED = 20 };
enum : int { FEEL_NORMAL = 0, FEEL_MODAL_APP = 1, FEEL_MODAL_ALL = 3, FEEL_FLOATING_APP = 4,
             FEEL_FLOATING_ALL = 6 };
constexpr int VIEW_TYPE_VIEW = 1;

// Every number of a program that becomes an integer coordinate or size of
// the GUI passes here: far outside any screen, and small enough that sums and
// differences of a few coordinates stay within int.
constexpr double pixel_bound = 1.0e6;

// v clamped to +-pixel_bound and truncated toward zero; NaN is 0. Callers
// that round do so first (infinities and NaN pass any rounding unchanged).
inline int to_pixels(double v)
{
    if (std::isnan(v))
        return 0;
    return static_cast<int>(std::clamp(v, -pixel_bound, pixel_bound));
}

// The largest width or height of a window, view or control: about the
// largest surface common graphics hardware takes, and a bound on the memory
// behind a window and on the images a style paints a control through.
constexpr int size_bound = 16384;

// Whether `text` contains `word`, ignoring case: how option words are matched.
bool has_word(const char *text, const char *word);

// The inclusive rectangle x1,y1 TO x2,y2: it covers x2-x1+1 pixels, size_bound at most.
QRect inclusive_rect(double x1, double y1, double x2, double y2);

// True while a closure of the interpreter runs: what the program changes
// itself never produces queue entries.
bool in_closure();

// The main thread's event loop (the table's main_loop): builds the application
// object, reports through host->ready and runs until the interpreter quits.
int run_application(const ki_host *host, int *started);

// Moves or stretches child by the resizing mode when its parent grows by dw, dh.
void apply_follow(QWidget *child, int mode, int dw, int dh);

class KobWindow : public QWidget {
    Q_OBJECT
public:
    KobWindow(const QRect &frame, const QString &title, const std::string &id);

    int layoutMode = -1;
    int activationState = -1;
    std::string dropMessages;
    std::string windowMessages;
    std::string windowId;

    // What the program set; the GUI shows as much of it as Qt allows.
    int flags = FLAG_ASYNCHRONOUS_CONTROLS;
    int look = LOOK_TITLED;
    int feel = FEEL_NORMAL;
    unsigned workspaces = 0;
    double min_width = 10, max_width = 3000, min_height = 10, max_height = 3000;

    KobView *main_view = nullptr;

    // Makes the window the active one, or stops it being active, as the
    // window manager does; the change is reported like any other.
    void Activate();
    void Deactivate();
    void apply_limits();
    void apply_window_flags();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Qt shows the window anew when its flags change; of the activation
    // changes that brings only a lasting one is reported.
    void hold_activation();
    bool holding = false;
};

// The view registry: identifiers given by the program, in registration order.
class KobList {
public:
    void AddView(const std::string &name, QWidget *view, int type);
    int ViewNum(const char *name) const;
    QWidget *GetView(const char *name) const;
    int GetType(const char *name) const;
    int DelView(const char *name);
    // Removes the entry of exactly this view under this name.
    int DelView(const char *name, const QWidget *view);
    void DelAll();
    int CountItems() const { return static_cast<int>(names.size()); }
    QWidget *ItemAt(int i) const;
    const std::string &NameAt(int i) const { return names[static_cast<size_t>(i)]; }
    void PrintOut() const;

private:
    std::vector<std::string> names;
    std::vector<QWidget *> views;
    std::vector<int> types;
};

// A GUI error: empty when the method succeeded.
using result = std::string;

class KobInterface : public QObject {
    Q_OBJECT
public:
    explicit KobInterface(const char *signature);
    ~KobInterface() override;

    static KobInterface *instance();

    // Windows.
    result OpenWindow(const QRect &frame, const char *id, const char *title);
    result CloseWindow(const char *id, int *closed);
    result WindowSet(const char *command, const char *id);
    result WindowSet(const char *option, const char *value, const char *id);
    result WindowSet(const char *option, double x, double y, const char *id);
    result WindowGet(const char *id, const char *key, double *value);
    result SetLayout(const char *layout, const char *id);
    result WindowClear(const char *id);

    // Views, labels and the options of any named view.
    result View(const QRect &frame, const char *id, const char *view);
    result BoxView(const QRect &frame, const char *id, const char *label, int style,
                   const char *view);
    result DropZone(const char *view);
    result ViewGet(const char *id, const char *key, double *value);
    result CreateText(double x, double y, const char *id, const char *text, const char *view);
    result Text2(const QRect &frame, const char *id, const char *text, const char *view);
    result TextAlign(const char *id, const char *align);
    result SetOption(const char *id, const char *option, const char *text);
    result SetOption(const char *id, const char *option, int r, int g, int b);
    result SetOption(const char *id, const char *option);
    result SetOption(const char *id, const char *option, int n);
    result SetOption(const char *id, const char *option, double x, double y);

    // Drawing.
    result DrawText(double x, double y, const char *text, const char *target);
    result DrawDot(double x, double y, const char *target);
    result DrawLine(double x1, double y1, double x2, double y2, const char *target);
    result DrawRect(double x1, double y1, double x2, double y2, const char *target);
    result DrawCircle(double x, double y, double r, const char *target);
    result DrawEllipse(double x, double y, double rx, double ry, const char *target);
    result DrawCurve(const double *xy, const char *target); // x1,y1 .. x4,y4
    result DrawClear(const char *view, bool quiet);
    result DrawSet1(const char *font, const char *target);
    result DrawSet2(bool outline, const char *pattern);
    result DrawSet3(const char *option, int n);
    result WindowSet(const char *option, int r, int g, int b, const char *target);
    result DrawSet(const char *option, const char *colour, const char *target);
    result DrawGet(const char *option, const char *text, const char *target, double *value);
    std::string DrawGet(const char *option);
    // What a drawing statement's target name stands for now: 1 a view, 2 a
    // bitmap or canvas, 0 nothing it can draw into.
    int DrawTargetKind(const char *name);

    // Bitmaps, canvases, images and screenshots.
    result Bitmap(double w, double h, const char *id);
    result BitmapGet(double x1, double y1, double x2, double y2, const char *id,
                     const char *source);
    result BitmapGet(double size, const char *id, const char *file);
    result BitmapGetIcon(const char *id, const char *option, const char *name);
    result BitmapRemove(const char *id);
    result BitmapSave(const char *id, const char *file, const char *format, double *status);
    result Screenshot(double x1, double y1, double x2, double y2, const char *id);
    result Canvas(double x1, double y1, double x2, double y2, const char *id, const char *view);
    result BitmapDraw(double x, double y, const char *bitmap, const char *mode,
                      const char *target);
    result BitmapDraw(double x1, double y1, double x2, double y2, const char *bitmap,
                      const char *mode, const char *target);
    result CreateImage(double x, double y, const char *file, const char *target, double *status);
    result CreateImage(double x1, double y1, double x2, double y2, const char *file,
                       const char *target, double *status);
    // The first bitmap or canvas of that name, or null.
    KobBitmap *find_bitmap(const char *name);
    KobBitmapView *find_canvas(const char *name);
    // In creation order; a canvas leaves its list when its view goes.
    std::vector<std::unique_ptr<KobBitmap>> bitmapList;
    std::vector<QPointer<KobBitmapView>> canvasList;

    // Mouse, keyboard and shortcuts.
    result IsMouseIn(const char *view, double *in);
    result GetMouseMessages(const char *view, std::string *text);
    std::string GetMouseIn();
    result KeyboardMessages(const char *view, std::string *text);
    result ShortCut(const char *view, const char *shortcut, const char *text);
    result MouseSet(const char *option);
    std::string mouseMessage = std::string(63, ' ');
    std::string keyboardMessage;

    // Controls.
    result CreateButton(const QRect &frame, const char *id, const char *label, const char *view);
    result ButtonImage(double x, double y, const char *id, const char *pressed,
                       const char *normal, const char *disabled, const char *view);
    result CreateCheckBox(double x, double y, const char *id, const char *label, int selected,
                          const char *view);
    result CheckboxImage(double x, double y, const char *id, const char *on, const char *off,
                         const char *disabled_on, const char *disabled_off, int selected,
                         const char *view);
    result CheckboxSet(const char *id, int selected);
    result CreateRadioButton(double x, double y, const char *id, const char *label, int selected,
                             const char *view);
    result RadioSet(const char *id, int selected);
    result CreateTextControl(const QRect &frame, const char *id, const char *label,
                             const char *text, const char *view);
    result TextControl(const char *id, const char *text);
    result TextControl(const char *id, int hide);
    result TextControl(const char *id);
    result TextControlGet(const char *id, std::string *text);
    result Slider(const QRect &frame, const char *id, const char *label, int min, int max,
                  const char *option, const char *view);
    result SetSlider(const char *id, const char *min_label, const char *max_label);
    result SetSlider(const char *id, const char *location, int count);
    result SetSlider(const char *id, const char *part, int r, int g, int b);
    result SetSlider(const char *id, int value);
    result SliderGet(const char *id, int *value);
    result ColorControl(double x, double y, const char *id, const char *view);
    result ColorControl(const char *id, int r, int g, int b);
    result ColorControlGet(const char *id, const char *channel, int *value);
    result SpinControl(double x, double y, const char *id, const char *label, int min, int max,
                       int step, const char *view);
    result SpinControl(const char *id, int value);
    result SpinControlGet(const char *id, int *value);
    result StatusBar(const QRect &frame, const char *id, const char *label, const char *trailing,
                     const char *view);
    result StatusBarSet(const char *id, const char *text, const char *trailing, double value);
    result TextURL(double x, double y, const char *id, const char *text, const char *url,
                   const char *view);
    result TextURL(const char *id, const char *part, int r, int g, int b);
    result ToolTips(const char *id, const char *text);
    result ToolTipsColor(const char *part, int r, int g, int b);

    // List, drop, tree and column boxes.
    result CreateListBox(const QRect &frame, const char *id, int scrollbars, const char *view);
    result ListboxAdd(const char *id, const char *item);
    result ListboxAdd(const char *id, int position, const char *item);
    result ListboxRemove(const char *id, int position);
    result RemoveItem(const char *id, const char *item);
    result ClearItems(const char *id);
    result ListboxSelect(const char *id, int position);
    result ListSort(const char *id);
    result ListboxGet(const char *id, int position, std::string *item);
    result ListboxCount(const char *id, int *count);
    result ListboxGetNum(const char *id, int *position);
    result CreateDropBox(const QRect &frame, const char *id, const char *label, const char *view);
    result CreateItem(const char *id, const char *item);
    result DropBoxSelect(const char *id, int position);
    result DropBoxRemove(const char *id, int position);
    result DropBoxClear(const char *id);
    result DropBoxGet(const char *id, int position, std::string *item);
    result DropBoxCount(const char *id, int *count);
    result DropboxGetNum(const char *id, int *index);
    result TreeBox1(const QRect &frame, const char *id, int scrollbars, const char *view);
    result TreeBox2(const char *id, const char *item);
    result TreeBox3(const char *id, const char *head, const char *item, int expanded);
    result TreeBox12(const char *id, const char *item, int position);
    result TreeBox5(const char *id, const char *item);
    result TreeBox8(const char *id, int position);
    result TreeBox9(const char *id, const char *head, const char *item);
    result TreeBox4(const char *id);
    result TreeBox7(const char *id, int position);
    result TreeBox10(const char *id, const char *item);
    result TreeBox11(const char *id, const char *item);
    result TreeSort(const char *id);
    result TreeboxGet(const char *id, int position, std::string *item);
    result TreeboxCount(const char *id, int *count);
    result TreeboxGetNum(const char *id, int *position);
    result FileBox(const QRect &frame, const char *id, bool hscrollbar, const char *options,
                   const char *view);
    result FileBoxAdd(const char *id, const char *title, int position, double maxwidth,
                      double minwidth, double width, const char *align);
    result ColumnBoxAdd(const char *id, int column, int row, double height, const char *item);
    result ColumnBoxRemove(const char *id, int row);
    result FileBoxClear(const char *id);
    result ColumnBoxSelect(const char *id, int row);
    result ColumnBoxColor(const char *id, const char *part, int r, int g, int b);
    result ColumnBoxGet(const char *id, int column, int row, std::string *item);
    result ColumnBoxCount(const char *id, int *count);
    result ColumnboxGetNum(const char *id, int *row);
    // The number of columns of the column box id; 0 when there is none.
    int ColumnCount(const char *id);

    // Menus.
    result CreateMenu(const char *head, const char *item, const char *shortcut, const char *view);
    result Menu(const char *head, int radio, const char *view);
    result Menu3(const char *head, const char *item, const char *option, const char *view);
    result SubMenu(const char *head, const char *item, const char *subitem, const char *shortcut,
                   const char *view);
    result SubMenu(const char *head, const char *item, int radio, const char *view);
    result SubMenu3(const char *head, const char *item, const char *subitem, const char *option,
                    const char *view);
    // Opens the pop-up menu without waiting; its answer, the label chosen ("" when
    // none), comes as a dialog's does (DialogAnswer).
    result PopUpMenu(double x, double y, const char *items, const char *view);

    // The editor widget.
    result TextEdit(const QRect &frame, const char *id, int scrollbars, const char *view);
    result TextAdd(const char *id, const char *text);
    result TextSet(const char *id, const char *command);
    result TextSet(const char *id, const char *option, int n);
    result TextSet(const char *id, const char *option, const char *value);
    result TextColor(const char *id, const char *list, const char *word);
    result TextColor(const char *id, const char *target, int r, int g, int b);
    result TextClear(const char *id);
    result TextGet(const char *id, std::string *text);
    result TextGet(const char *id, int line, std::string *text);
    result TextGet(const char *id, const char *option, int *value);
    result TextGet(const char *id, const char *option, int line, int *value);
    result TextGet(const char *id, const char *option, const char *text, int *value);

    // The widget search: the first view named `name` below (or being) a
    // registered view in a KobWindow, registry entries in order, that `fits`.
    QWidget *FindWidget(const char *name, const std::function<bool(QWidget *)> &fits = {});

    // The drawing defaults every target shares.
    bool drawOutline = false;
    int drawAlpha = 255;
    Pattern drawPattern = SOLID_HIGH;

    // The message queue.
    std::string GetMessageString();
    void QuitRequested(); // the application is asked to quit
    void AppendAppMessage(const std::string &entry) { appMessages += entry; }

    // Desktop metrics.
    int DesktopParam(bool width);
    int MenuHeight();
    int TabHeight();

    // Containers: tab, split and stack views, and scroll bars around a view.
    result Tab(const QRect &frame, const char *id, const char *position, const char *view);
    result TabAdd(const char *id, const char *label);
    result TabSet(const char *id, int n);
    result TabDel(const char *id, int n);
    result TabViewGet(const char *id, double *n);
    result SplitView(const QRect &frame, const char *id, int vertical, int thick,
                     const char *view);
    result SplitView(const char *id, const char *option, int position);
    result SplitView(const char *id, const char *option, int min1, int min2);
    result SplitViewGet(const char *id, const char *option, double *value);
    result StackViews(const QRect &frame, const char *id, int count, const char *view);
    result StackViews(const char *id, int n);
    result StackViewGet(const char *id, double *n);
    result Scrollbar(const char *id, int kind, const char *target);
    result ScrollbarSet(const char *id, const char *which, double value);
    result ScrollbarSet(const char *id, const char *which, double a, double b);
    result ScrollbarGet(const char *id, const char *which, double *value);
    // The message$ entries of the tab views whose shown tab changed.
    std::string TabChanges();
    // Removes view with everything in it; no registry entry inside is left.
    void DeleteView(QWidget *view);

    // Dialogs and printing. Each opens its dialog and returns; DialogAnswer
    // tells whether it has been answered yet, and with what.
    result CreateAlert(const char *text, const char *button, const char *type);
    result NewAlert(const char *text, const char *button1, const char *button2,
                    const char *button3, const char *type);
    result LoadFilePanel(const char *mode, const char *title, const char *directory);
    result SaveFilePanel(const char *mode, const char *title, const char *directory,
                         const char *filename);
    result PrinterConfig(const char *file);
    result Printer(const char *job, const char *setup_file, const char *view);
    void DialogAnswer(bool *answered, double *number, std::string *text);

    // The clipboard.
    void ClipboardCopy(const char *text);
    std::string ClipboardPaste();

    // Ends the program: closes every window.
    void CloseAll();

    KobList registry;
    std::vector<KobWindow *> windows; // in opening order
    // The scripting socket of this program.
    std::string socket_path() const;

    static result Error(const char *text, const char *kind);
    static result ErrorGen(const char *message) { return message; }

private:
    // Finds the window holding the view registered as id.
    result find_window(const char *id, KobView **view, KobWindow **window);
    // Finds what a drawing statement names: a view, else a bitmap (unless
    // bitmaps is false), else a canvas; kind is the word of the error when
    // nothing has that name.
    result find_target(const char *name, const char *kind, Target *t, bool bitmaps = true);
    result add_shape(const char *target, DrawRecord r);
    result set_colour(const Target &t, const char *option, const QColor &c);
    // Bitmaps and images.
    void add_bitmap(const char *id, QImage pixels);
    result add_icon_bitmap(const char *id, int size, const QImage &icon);
    result draw_picture(const QImage &picture, const QRect &dest, bool at_point, bool copy,
                        const char *target);
    result draw_decoded(const QImage &picture, double x1, double y1, double x2, double y2,
                        bool at_point, const char *target);
    result create_image(double x1, double y1, double x2, double y2, bool at_point,
                        const char *name, const char *target, double *status);
    // The view or canvas a mouse query names, or an error.
    result mouse_view(const char *view, bool canvases, QWidget **found);
    void RemoveView(QWidget *view);
    void unregister(QWidget *view);

    bool quitFlag = false;
    std::string appMessages;
    std::string signature;
};

} // namespace kob::gui
