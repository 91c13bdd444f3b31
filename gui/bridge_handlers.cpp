// The GUI statements and functions as the run loop sees them: one table row
// per form gives its command type (or function code), its name, the kinds of
// its arguments and what it calls. A handler pops the arguments (last first),
// records the line for error messages and calls the form's ki_ entry point.
#include <cstring>

#include "core/functions.h"
#include "core/command.h"
#include "core/diag.h"
#include "core/host.h"
#include "core/library.h"
#include "gui/ki.h"
#include "core/stack.h"

namespace kob {

namespace {

constexpr int max_gui_args = 10;

struct gui_arg {
    double n = 0;
    const char *s = "";
};

using statement_impl = void (*)(const gui_arg *a);
using number_impl = double (*)(const gui_arg *a);
using text_impl = char *(*)(const gui_arg *a); // returns a my_malloc'd text

struct statement_form {
    unsigned type;
    const char *name; // the statement, for the messages of forms not built yet
    const char *kinds; // 'n' a number, 's' a string, in source order
    statement_impl impl; // null: not built yet
};

struct function_form {
    int code;
    const char *name;
    const char *kinds;
    number_impl number; // exactly one of number and text is set for built forms
    text_impl text;
    bool is_text;
};

// The window counter behind WINDOW COUNT; the driver reads it at the end.
int window_count = 0;

ki_app *app() { return ki_application(); }

[[noreturn]] void not_built(const char *name)
{
    char text[200];
    bformat(text, sizeof text, "%s is not implemented yet", name);
    ki_ErrorGen(text);
}

void not_compiled(const gui_arg *) { ki_ErrorGen("kob was not compiled with this command!"); }
void no_effect(const gui_arg *) {}

// Windows.
void openwin(const gui_arg *a)
{
    ki_OpenWindow(a[0].n, a[1].n, a[2].n, a[3].n, a[4].s, a[5].s, app());
    window_count++;
}
void closewin(const gui_arg *a)
{
    if (ki_CloseWindow(a[0].s, app()) == 1)
        window_count--;
}
void setlayout(const gui_arg *a) { ki_SetLayout(a[0].s, a[1].s, app()); }
// The WINDOW SET methods take the option first and the window last.
void winset1(const gui_arg *a) { ki_WindowSet(a[1].s, a[2].s, a[0].s, app()); }
void winset3(const gui_arg *a) { ki_WindowSet(a[1].s, a[2].n, a[3].n, a[0].s, app()); }
void winset4(const gui_arg *a) { ki_WindowSet(a[1].s, a[0].s, app()); }
void winclear(const gui_arg *a) { ki_WindowClear(a[0].s, app()); }

// Views, text labels and the options.
void view(const gui_arg *a) { ki_View(a[0].n, a[1].n, a[2].n, a[3].n, a[4].s, a[5].s, app()); }
void boxview(const gui_arg *a)
{
    ki_BoxView(a[0].n, a[1].n, a[2].n, a[3].n, a[4].s, a[5].s, to_int(a[6].n), a[7].s, app());
}
void dropzone(const gui_arg *a) { ki_DropZone(a[0].s, app()); }
void createtext(const gui_arg *a) { ki_CreateText(a[0].n, a[1].n, a[2].s, a[3].s, a[4].s, app()); }
void text2(const gui_arg *a)
{
    ki_Text2(a[0].n, a[1].n, a[2].n, a[3].n, a[4].s, a[5].s, a[6].s, app());
}
void textalign(const gui_arg *a) { ki_TextAlign(a[0].s, a[1].s, app()); }
void option1(const gui_arg *a) { ki_SetOption(a[0].s, a[1].s, a[2].s, app()); }
void option2(const gui_arg *a)
{
    ki_SetOption(a[0].s, a[1].s, to_int(a[2].n), to_int(a[3].n), to_int(a[4].n), app());
}
void option3(const gui_arg *a) { ki_SetOption(a[0].s, a[1].s, a[2].n, a[3].n, app()); }
void option4(const gui_arg *a) { ki_SetOption(a[0].s, a[1].s, app()); }
void option5(const gui_arg *a) { ki_SetOption(a[0].s, a[1].s, to_int(a[2].n), app()); }

// Drawing.
void drawtext(const gui_arg *a) { ki_DrawText(a[0].n, a[1].n, a[2].s, a[3].s, app()); }
void drawdot(const gui_arg *a) { ki_DrawDot(a[0].n, a[1].n, a[2].s, app()); }
void drawline(const gui_arg *a) { ki_DrawLine(a[0].n, a[1].n, a[2].n, a[3].n, a[4].s, app()); }
void drawrect(const gui_arg *a) { ki_DrawRect(a[0].n, a[1].n, a[2].n, a[3].n, a[4].s, app()); }
void drawcircle(const gui_arg *a) { ki_DrawCircle(a[0].n, a[1].n, a[2].n, a[3].s, app()); }
void drawellipse(const gui_arg *a)
{
    ki_DrawEllipse(a[0].n, a[1].n, a[2].n, a[3].n, a[4].s, app());
}
void drawcurve(const gui_arg *a)
{
    ki_DrawCurve(a[0].n, a[1].n, a[2].n, a[3].n, a[4].n, a[5].n, a[6].n, a[7].n, a[8].s, app());
}
void drawclear(const gui_arg *a) { ki_DrawClear(a[0].s, false, app()); }
void drawset1(const gui_arg *a) { ki_DrawSet1(a[0].s, a[1].s, app()); }
void drawset2(const gui_arg *a) { ki_DrawSet2(a[0].n != 0, a[1].s, app()); }
void drawset3(const gui_arg *a) { ki_DrawSet3(a[0].s, to_int(a[1].n), app()); }
void drawset4(const gui_arg *a) { ki_DrawSet(a[0].s, a[1].s, a[2].s, app()); }
void winset2(const gui_arg *a)
{
    ki_WindowSet(a[0].s, to_int(a[1].n), to_int(a[2].n), to_int(a[3].n), a[4].s, app());
}

// Controls.
int num(const gui_arg &a) { return to_int(a.n); }
void createbutton(const gui_arg *a)
{
    ki_CreateButton(a[0].n, a[1].n, a[2].n, a[3].n, a[4].s, a[5].s, a[6].s, app());
}
void buttonimage(const gui_arg *a)
{
    ki_ButtonImage(a[0].n, a[1].n, a[2].s, a[3].s, a[4].s, a[5].s, a[6].s, app());
}
void createcheckbox(const gui_arg *a)
{
    ki_CreateCheckBox(a[0].n, a[1].n, a[2].s, a[3].s, num(a[4]), a[5].s, app());
}
void checkboximage(const gui_arg *a)
{
    ki_CheckboxImage(a[0].n, a[1].n, a[2].s, a[3].s, a[4].s, a[5].s, a[6].s, num(a[7]), a[8].s,
                     app());
}
void checkboxset(const gui_arg *a) { ki_CheckboxSet(a[0].s, num(a[1]), app()); }
void createradiobutton(const gui_arg *a)
{
    ki_CreateRadioButton(a[0].n, a[1].n, a[2].s, a[3].s, num(a[4]), a[5].s, app());
}
void radioset(const gui_arg *a) { ki_RadioSet(a[0].s, num(a[1]), app()); }
void createtextcontrol(const gui_arg *a)
{
    ki_CreateTextControl(a[0].n, a[1].n, a[2].n, a[3].n, a[4].s, a[5].s, a[6].s, a[7].s, app());
}
void textcontrol2(const gui_arg *a) { ki_TextControl(a[0].s, a[1].s, app()); }
void textcontrol3(const gui_arg *a) { ki_TextControl(a[0].s, num(a[1]), app()); }
void textcontrol4(const gui_arg *a) { ki_TextControl(a[0].s, app()); }
void slider1(const gui_arg *a)
{
    ki_Slider(a[0].n, a[1].n, a[2].n, a[3].n, a[4].s, a[5].s, num(a[6]), num(a[7]), a[8].s, app());
}
void slider2(const gui_arg *a)
{
    ki_Slider(a[0].n, a[1].n, a[2].n, a[3].n, a[4].s, a[5].s, num(a[6]), num(a[7]), a[8].s,
              a[9].s, app());
}
void slider3(const gui_arg *a) { ki_SetSlider(a[0].s, a[1].s, a[2].s, app()); }
void slider4(const gui_arg *a) { ki_SetSlider(a[0].s, a[1].s, num(a[2]), app()); }
void slider5(const gui_arg *a)
{
    ki_SetSlider(a[0].s, a[1].s, num(a[2]), num(a[3]), num(a[4]), app());
}
void slider6(const gui_arg *a) { ki_SetSlider(a[0].s, num(a[1]), app()); }
void colorcontrol1(const gui_arg *a) { ki_ColorControl(a[0].n, a[1].n, a[2].s, a[3].s, app()); }
void colorcontrol2(const gui_arg *a)
{
    ki_ColorControl(a[0].s, num(a[1]), num(a[2]), num(a[3]), app());
}
void spincontrol1(const gui_arg *a)
{
    ki_SpinControl(a[0].n, a[1].n, a[2].s, a[3].s, num(a[4]), num(a[5]), num(a[6]), a[7].s,
                   app());
}
void spincontrol2(const gui_arg *a) { ki_SpinControl(a[0].s, num(a[1]), app()); }
void statusbar(const gui_arg *a)
{
    ki_StatusBar(a[0].n, a[1].n, a[2].n, a[3].n, a[4].s, a[5].s, a[6].s, a[7].s, app());
}
void statusbarset(const gui_arg *a) { ki_StatusBarSet(a[0].s, a[1].s, a[2].s, a[3].n, app()); }
void texturl1(const gui_arg *a)
{
    ki_TextURL(a[0].n, a[1].n, a[2].s, a[3].s, a[4].s, a[5].s, app());
}
void texturl2(const gui_arg *a)
{
    ki_TextURL(a[0].s, a[1].s, num(a[2]), num(a[3]), num(a[4]), app());
}
void tooltip(const gui_arg *a) { ki_ToolTips(a[0].s, a[1].s, app()); }
void tooltipcolor(const gui_arg *a)
{
    ki_ToolTipsColor(a[0].s, num(a[1]), num(a[2]), num(a[3]), app());
}

const statement_form statements[] = {
    {cmd_openwin, "WINDOW OPEN", "nnnnss", openwin},
    {cmd_closewin, "WINDOW CLOSE", "s", closewin},
    {cmd_setlayout, "LAYOUT", "ss", setlayout},
    {cmd_winset1, "WINDOW SET", "sss", winset1},
    {cmd_winset2, "DRAW SET", "snnns", winset2},
    {cmd_winset3, "WINDOW SET", "ssnn", winset3},
    {cmd_winset4, "WINDOW SET", "ss", winset4},
    {cmd_createbutton, "BUTTON", "nnnnsss", createbutton},
    {cmd_createalert, "ALERT", "sss", nullptr},
    {cmd_createmenu, "MENU", "ssss", nullptr},
    {cmd_createtextcontrol, "TEXTCONTROL", "nnnnssss", createtextcontrol},
    {cmd_createcheckbox, "CHECKBOX", "nnssns", createcheckbox},
    {cmd_createradiobutton, "RADIOBUTTON", "nnssns", createradiobutton},
    {cmd_winclear, "VIEW REMOVE", "s", winclear},
    {cmd_createlistbox, "LISTBOX", "nnnnsns", nullptr},
    {cmd_createdropbox, "DROPBOX", "nnnnsss", nullptr},
    {cmd_createitem, "DROPBOX ADD", "ss", nullptr},
    {cmd_removeitem, "LISTBOX REMOVE", "ss", nullptr},
    {cmd_clearitems, "LISTBOX CLEAR", "s", nullptr},
    {cmd_localize, "LOCALIZE", "", nullptr},
    {cmd_localize2, "LOCALIZE", "s", nullptr},
    {cmd_createtext, "TEXT", "nnsss", createtext},
    {cmd_text2, "TEXT", "nnnnsss", text2},
    {cmd_textalign, "TEXT SET", "ss", textalign},
    {cmd_textedit, "TEXTEDIT", "nnnnsns", nullptr},
    {cmd_textadd, "TEXTEDIT ADD", "ss", nullptr},
    {cmd_textset, "TEXTEDIT SET", "ss", nullptr},
    {cmd_textset2, "TEXTEDIT SET", "ssn", nullptr},
    {cmd_textcolor1, "TEXTEDIT COLOR", "sss", nullptr},
    {cmd_textcolor2, "TEXTEDIT COLOR", "ssnnn", nullptr},
    {cmd_textset3, "TEXTEDIT SET", "sss", nullptr},
    {cmd_textclear, "TEXTEDIT CLEAR", "s", nullptr},
    {cmd_view, "VIEW", "nnnnss", view},
    {cmd_boxview, "BOXVIEW", "nnnnssns", boxview},
    {cmd_tab, "TABVIEW", "nnnnsss", nullptr},
    {cmd_slider1, "SLIDER", "nnnnssnns", slider1},
    {cmd_slider2, "SLIDER", "nnnnssnnss", slider2},
    {cmd_slider3, "SLIDER LABEL", "sss", slider3},
    {cmd_slider4, "SLIDER SET", "ssn", slider4},
    {cmd_slider5, "SLIDER COLOR", "ssnnn", slider5},
    {cmd_slider6, "SLIDER SET", "sn", slider6},
    {cmd_option1, "OPTION SET", "sss", option1},
    {cmd_option2, "OPTION COLOR", "ssnnn", option2},
    {cmd_option3, "OPTION SET", "ssnn", option3},
    {cmd_dropzone, "VIEW DROPZONE", "s", dropzone},
    {cmd_textcontrol2, "TEXTCONTROL SET", "ss", textcontrol2},
    {cmd_textcontrol3, "TEXTCONTROL SET", "sn", textcontrol3},
    {cmd_textcontrol4, "TEXTCONTROL CLEAR", "s", textcontrol4},
    {cmd_colorcontrol1, "COLORCONTROL", "nnss", colorcontrol1},
    {cmd_colorcontrol2, "COLORCONTROL SET", "snnn", colorcontrol2},
    {cmd_treebox1, "TREEBOX", "nnnnsns", nullptr},
    {cmd_treebox2, "TREEBOX ADD", "ss", nullptr},
    {cmd_treebox3, "TREEBOX ADD", "sssn", nullptr},
    {cmd_treebox4, "TREEBOX CLEAR", "s", nullptr},
    {cmd_treebox5, "TREEBOX REMOVE", "ss", nullptr},
    {cmd_buttonimage, "BUTTON IMAGE", "nnsssss", buttonimage},
    {cmd_checkboximage, "CHECKBOX IMAGE", "nnsssssns", checkboximage},
    {cmd_checkboxset, "CHECKBOX SET", "sn", checkboxset},
    {cmd_radioset, "RADIOBUTTON SET", "sn", radioset},
    {cmd_tooltip, "TOOLTIP", "ss", tooltip},
    {cmd_tooltipcolor, "TOOLTIP COLOR", "snnn", tooltipcolor},
    {cmd_treesort, "TREEBOX SORT", "s", nullptr},
    {cmd_listsort, "LISTBOX SORT", "s", nullptr},
    {cmd_filebox, "COLUMNBOX", "nnnnsnss", nullptr},
    {cmd_fileboxadd2, "COLUMNBOX COLUMN", "ssnnnns", nullptr},
    {cmd_fileboxclear, "COLUMNBOX CLEAR", "s", nullptr},
    {cmd_columnboxremove, "COLUMNBOX REMOVE", "sn", nullptr},
    {cmd_columnboxselect, "COLUMNBOX SELECT", "sn", nullptr},
    {cmd_columnboxadd, "COLUMNBOX ADD", "snnns", nullptr},
    {cmd_dropboxselect, "DROPBOX SELECT", "sn", nullptr},
    {cmd_menu2, "MENU SET", "sns", nullptr},
    {cmd_submenu1, "SUBMENU", "sssss", nullptr},
    {cmd_submenu2, "SUBMENU SET", "ssns", nullptr},
    {cmd_clipboardcopy, "CLIPBOARD COPY", "s", nullptr},
    {cmd_columnboxcolor, "COLUMNBOX COLOR", "ssnnn", nullptr},
    {cmd_printerconfig, "PRINTER SETUP", "s", nullptr},
    {cmd_calendar1, "CALENDAR", "nnssss", not_compiled},
    {cmd_listboxselect, "LISTBOX SELECT", "sn", nullptr},
    {cmd_listboxadd1, "LISTBOX ADD", "ss", nullptr},
    {cmd_listboxadd2, "LISTBOX ADD", "sns", nullptr},
    {cmd_listboxremove, "LISTBOX REMOVE", "sn", nullptr},
    {cmd_scrollbar, "SCROLLBAR", "sns", nullptr},
    {cmd_scrollbarset1, "SCROLLBAR SET", "ssn", nullptr},
    {cmd_scrollbarset2, "SCROLLBAR SET", "ssnn", nullptr},
    {cmd_treebox7, "TREEBOX SELECT", "sn", nullptr},
    {cmd_treebox8, "TREEBOX REMOVE", "sn", nullptr},
    {cmd_treebox9, "TREEBOX REMOVE", "sss", nullptr},
    {cmd_treebox10, "TREEBOX EXPAND", "ss", nullptr},
    {cmd_treebox11, "TREEBOX COLLAPSE", "ss", nullptr},
    {cmd_splitview1, "SPLITVIEW", "nnnnsnns", nullptr},
    {cmd_splitview2, "SPLITVIEW SET", "ssn", nullptr},
    {cmd_splitview3, "SPLITVIEW SET", "ssnn", nullptr},
    {cmd_stackview1, "STACKVIEW", "nnnnsns", nullptr},
    {cmd_stackview2, "STACKVIEW SET", "sn", nullptr},
    {cmd_texturl1, "TEXTURL", "nnssss", texturl1},
    {cmd_texturl2, "TEXTURL COLOR", "ssnnn", texturl2},
    {cmd_drawset3, "DRAW SET", "sn", drawset3},
    {cmd_spincontrol1, "SPINCONTROL", "nnssnnns", spincontrol1},
    {cmd_tabset, "TABVIEW SET", "sn", nullptr},
    {cmd_tabdel, "TABVIEW REMOVE", "sn", no_effect},
    {cmd_tabadd, "TABVIEW ADD", "ss", nullptr},
    {cmd_spincontrol2, "SPINCONTROL SET", "sn", spincontrol2},
    {cmd_dropboxremove, "DROPBOX REMOVE", "sn", nullptr},
    {cmd_dropboxclear, "DROPBOX CLEAR", "s", nullptr},
    {cmd_submenu3, "SUBMENU SET", "sssss", nullptr},
    {cmd_menu3, "MENU SET", "ssss", nullptr},
    {cmd_calendar3, "CALENDAR SET", "ss", not_compiled},
    {cmd_drawdot, "DRAW DOT", "nns", drawdot},
    {cmd_drawline, "DRAW LINE", "nnnns", drawline},
    {cmd_drawcircle, "DRAW CIRCLE", "nnns", drawcircle},
    {cmd_drawtext, "DRAW TEXT", "nnss", drawtext},
    {cmd_drawrect, "DRAW RECT", "nnnns", drawrect},
    {cmd_treebox12, "TREEBOX ADD", "ssn", nullptr},
    {cmd_option4, "OPTION SET", "ss", option4},
    {cmd_option5, "OPTION SET", "ssn", option5},
    {cmd_drawclear, "DRAW FLUSH", "s", drawclear},
    {cmd_drawset1, "DRAW SET", "ss", drawset1},
    {cmd_drawset2, "DRAW SET", "ns", drawset2},
    {cmd_drawellipse, "DRAW ELLIPSE", "nnnns", drawellipse},
    {cmd_drawcurve, "DRAW CURVE", "nnnnnnnns", drawcurve},
    {cmd_bitmap, "BITMAP", "nns", nullptr},
    {cmd_bitmapdraw, "DRAW BITMAP", "nnsss", nullptr},
    {cmd_bitmapdraw2, "DRAW BITMAP", "nnnnsss", nullptr},
    {cmd_bitmapget, "BITMAP GET", "nnnnss", nullptr},
    {cmd_bitmapget2, "BITMAP GET", "nss", nullptr},
    {cmd_bitmapgeticon, "BITMAP GET", "sss", nullptr},
    {cmd_bitmapdrag, "BITMAP DRAG", "s", no_effect},
    {cmd_bitmapremove, "BITMAP REMOVE", "s", nullptr},
    {cmd_canvas, "CANVAS", "nnnnss", nullptr},
    {cmd_soundstop, "SOUND STOP", "n", not_compiled},
    {cmd_soundwait, "SOUND WAIT", "n", not_compiled},
    {cmd_treebox13, "TREEBOX ADD", "ssnnn", no_effect},
    {cmd_drawset4, "DRAW SET", "sss", drawset4},
    {cmd_shortcut, "SHORTCUT", "sss", nullptr},
    {cmd_mouseset, "MOUSE SET", "s", nullptr},
    {cmd_screenshot, "SCREENSHOT", "nnnns", nullptr},
    {cmd_statusbar, "STATUSBAR", "nnnnssss", statusbar},
    {cmd_statusbarset, "STATUSBAR SET", "sssn", statusbarset},
};

// Functions.
char *getmessages(const gui_arg *) { return ki_GetMessageString(app()); }
double numwindows(const gui_arg *) { return window_count; }
double windowgetnum(const gui_arg *a) { return ki_WindowGet(a[0].s, a[1].s, app()); }
double messagesend(const gui_arg *a) { return ki_MessageSend(a[0].s, a[1].s, app()); }
double stops_number(const gui_arg *) { ki_ErrorGen("kob was not compiled with this command!"); }
char *stops_text(const gui_arg *) { ki_ErrorGen("kob was not compiled with this command!"); }
double viewgetnum(const gui_arg *a) { return ki_ViewGet(a[0].s, a[1].s, app()); }
double drawget1(const gui_arg *a) { return ki_DrawGet(a[0].s, a[1].s, a[2].s, app()); }
double drawget2(const gui_arg *a) { return ki_DrawGet(a[0].s, "", a[1].s, app()); }
double drawget4(const gui_arg *a) { return ki_DrawGet(a[0].n, a[1].n, a[2].s, a[3].s, app()); }
char *drawget3(const gui_arg *a) { return ki_DrawGet(a[0].s, app()); }
double svg_result(const gui_arg *) { return 2; } // nothing is drawn
double zero_result(const gui_arg *) { return 0; }

char *textcontrolget(const gui_arg *a) { return ki_TextControlGet(a[0].s, app()); }
double sliderget(const gui_arg *a) { return ki_SliderGet(a[0].s, app()); }
double spincontrolget(const gui_arg *a) { return ki_SpinControlGet(a[0].s, app()); }
double colorcontrolget(const gui_arg *a) { return ki_ColorControlGet(a[0].s, a[1].s, app()); }

#define NUM(code, name, kinds, fn) {code, name, kinds, fn, nullptr, false}
#define TXT(code, name, kinds, fn) {code, name, kinds, nullptr, fn, true}

const function_form functions[] = {
    TXT(FN_GETMESSAGES, "MESSAGE$", "", getmessages),
    NUM(FN_NUMWINDOWS, "WINDOW COUNT", "", numwindows),
    TXT(FN_CLIPBOARDPASTE, "CLIPBOARD PASTE$", "", nullptr),
    NUM(FN_ISCOMPUTERON, "ISCOMPUTERON", "", nullptr),
    TXT(FN_GETMOUSEIN, "MOUSEMOVE$", "", nullptr),
    TXT(FN_GETTRANSLATION, "TRANSLATE$", "s", nullptr),
    TXT(FN_GETMOUSEMESSAGES, "MOUSE MESSAGE$", "s", nullptr),
    NUM(FN_ISMOUSEIN, "ISMOUSEIN", "s", nullptr),
    TXT(FN_TEXTCONTROLGET, "TEXTCONTROL GET$", "s", textcontrolget),
    TXT(FN_KEYBOARDMESSAGES, "KEYBOARD MESSAGE$", "s", nullptr),
    NUM(FN_COLUMNBOXCOUNT, "COLUMNBOX COUNT", "s", nullptr),
    TXT(FN_CALENDAR2, "CALENDAR GET$", "s", stops_text),
    NUM(FN_LISTBOXCOUNT, "LISTBOX COUNT", "s", nullptr),
    NUM(FN_TREEBOXCOUNT, "TREEBOX COUNT", "s", nullptr),
    NUM(FN_STACKVIEWGET, "STACKVIEW GET", "s", nullptr),
    NUM(FN_SPINCONTROLGET, "SPINCONTROL GET", "s", spincontrolget),
    NUM(FN_DROPBOXCOUNT, "DROPBOX COUNT", "s", nullptr),
    NUM(FN_SLIDERGET, "SLIDER GET", "s", sliderget),
    TXT(FN_TEXTGET, "TEXTEDIT GET$", "s", nullptr),
    TXT(FN_DRAWGET3, "DRAW GET$", "s", drawget3),
    NUM(FN_TABVIEWGET, "TABVIEW GET", "s", nullptr),
    NUM(FN_LISTBOXGETNUM, "LISTBOX GET", "s", nullptr),
    NUM(FN_DROPBOXGETNUM, "DROPBOX GET", "s", nullptr),
    NUM(FN_COLUMNBOXGETNUM, "COLUMNBOX GET", "s", nullptr),
    NUM(FN_TREEBOXGETNUM, "TREEBOX GET", "s", nullptr),
    NUM(FN_SOUND, "SOUND PLAY", "s", stops_number),
    NUM(FN_WINDOWGETNUM, "WINDOW GET", "ss", windowgetnum),
    NUM(FN_VIEWGETNUM, "VIEW GET", "ss", viewgetnum),
    TXT(FN_LISTBOXGET, "LISTBOX GET$", "sn", nullptr),
    TXT(FN_TREEBOXGET, "TREEBOX GET$", "sn", nullptr),
    NUM(FN_SCROLLBARGET, "SCROLLBAR GET", "ss", nullptr),
    NUM(FN_SPLITVIEWGET, "SPLITVIEW GET", "ss", nullptr),
    TXT(FN_DROPBOXGET, "DROPBOX GET$", "sn", nullptr),
    NUM(FN_COLORCONTROLGET, "COLORCONTROL GET", "ss", colorcontrolget),
    NUM(FN_TEXTGET2, "TEXTEDIT GET", "ss", nullptr),
    NUM(FN_DRAWGET2, "DRAW GET", "ss", drawget2),
    TXT(FN_TEXTGET3, "TEXTEDIT GET$", "sn", nullptr),
    NUM(FN_MESSAGESEND, "MESSAGE SEND", "ss", messagesend),
    NUM(FN_THREADKILL, "THREAD REMOVE", "sn", nullptr),
    NUM(FN_THREADGET, "THREAD GET", "ss", nullptr),
    TXT(FN_COLUMNBOXGET, "COLUMNBOX GET$", "snn", nullptr),
    NUM(FN_DRAWGET1, "DRAW GET", "sss", drawget1),
    NUM(FN_TEXTGET4, "TEXTEDIT GET", "ssn", nullptr),
    NUM(FN_TEXTGET5, "TEXTEDIT GET", "sss", nullptr),
    NUM(FN_PRINTER, "PRINTER", "sss", nullptr),
    TXT(FN_GETLOADFILEPANEL, "FILEPANEL", "sss", nullptr),
    NUM(FN_TREEBOXGETOPT, "TREEBOX GET", "ssn", zero_result),
    NUM(FN_BITMAPSAVE, "BITMAP SAVE", "sss", nullptr),
    NUM(FN_CREATEIMAGE, "DRAW IMAGE", "nnss", nullptr),
    TXT(FN_POPUPMENU, "POPUPMENU", "nnss", nullptr),
    TXT(FN_GETSAVEFILEPANEL, "FILEPANEL", "ssss", nullptr),
    NUM(FN_DRAWGET4, "DRAW GET", "nnss", drawget4),
    NUM(FN_NEWALERT, "ALERT", "sssss", nullptr),
    NUM(FN_CREATESVG, "SVG", "nnnnss", svg_result),
    NUM(FN_CREATEIMAGE2, "DRAW IMAGE", "nnnnss", nullptr),
};

#undef NUM
#undef TXT

const statement_form *statement_by_type[command_type_count];
const function_form *function_by_code[120];

// Pops the arguments named by kinds, last first. False when a value of the
// wrong kind stopped the program.
bool pop_args(const char *kinds, gui_arg *a)
{
    int n = static_cast<int>(std::strlen(kinds));
    for (int i = n - 1; i >= 0; i--) {
        if (kinds[i] == 'n') {
            a[i].n = pop(STK_NUMBER)->value;
        } else {
            stack_entry *e = pop(STK_STRING);
            a[i].s = e->kind == STK_STRING && e->pointer ? static_cast<char *>(e->pointer) : "";
        }
    }
    return endreason == END_NONE && errorlevel > ERR;
}

void record_line(const command *cmd)
{
    const char *library = cmd->lib && cmd->lib->short_name ? cmd->lib->short_name : "main";
    ki_SetCurrentLineNumber(cmd->line, library, app());
}

void statement_handler(command *cmd)
{
    const statement_form *form = statement_by_type[cmd->type];
    if (!form)
        return;
    gui_arg a[max_gui_args];
    if (!pop_args(form->kinds, a))
        return;
    // SHORTCUT reports with the line of the GUI command before it, and
    // LOCALIZE without argument has nothing to report.
    if (cmd->type != cmd_shortcut && cmd->type != cmd_localize)
        record_line(cmd);
    if (!form->impl)
        not_built(form->name);
    form->impl(a);
}

void function_handler(command *cmd)
{
    const function_form *form = cmd->args >= 0 && cmd->args < 120 ? function_by_code[cmd->args]
                                                                  : nullptr;
    if (!form)
        return;
    gui_arg a[max_gui_args];
    if (!pop_args(form->kinds, a)) {
        if (form->is_text)
            push_string("");
        else
            push_number(0);
        return;
    }
    record_line(cmd);
    if (form->is_text) {
        if (!form->text)
            not_built(form->name);
        push_string_owned(form->text(a));
    } else {
        if (!form->number)
            not_built(form->name);
        push_number(form->number(a));
    }
}

int count_open_windows() { return window_count; }

} // namespace

void register_gui_handlers()
{
    for (const statement_form &f : statements) {
        statement_by_type[f.type] = &f;
        set_handler(f.type, statement_handler);
    }
    for (const function_form &f : functions) {
        function_by_code[f.code] = &f;
        set_function(f.code, function_handler);
    }
    window_count = 0;
    open_window_count = count_open_windows;
}

} // namespace kob
