// The registration of the built-in functions and the stand-ins for the GUI
// functions.
#include "builtins/functions.h"

#include <cstdio>

#include "core/command.h"
#include "core/diag.h"
#include "core/stack.h"

namespace kob {

static void unknown_function(command *) { error(ERR, "function called but not implemented"); }

// ---------------------------------------------------------------------------
// GUI functions. Until the graphical user interface is there, each of them
// stops the run with a message that names it; the GUI bridge installs the real
// implementations over these.

namespace {

struct gui_function {
    int code;
    const char *name;
    bool gives_string;
};

const gui_function gui_functions[] = {
    {FN_GETMESSAGES, "message$", true},
    {FN_NUMWINDOWS, "window count", false},
    {FN_CLIPBOARDPASTE, "clipboard paste$", true},
    {FN_ISCOMPUTERON, "iscomputeron", false},
    {FN_GETMOUSEIN, "mousemove$", true},
    {FN_GETTRANSLATION, "translate$", true},
    {FN_GETMOUSEMESSAGES, "mouse message$", true},
    {FN_ISMOUSEIN, "ismousein", false},
    {FN_TEXTCONTROLGET, "textcontrol get$", true},
    {FN_KEYBOARDMESSAGES, "keyboard message$", true},
    {FN_COLUMNBOXCOUNT, "columnbox count", false},
    {FN_CALENDAR2, "calendar get$", true},
    {FN_LISTBOXCOUNT, "listbox count", false},
    {FN_TREEBOXCOUNT, "treebox count", false},
    {FN_STACKVIEWGET, "stackview get", false},
    {FN_SPINCONTROLGET, "spincontrol get", false},
    {FN_DROPBOXCOUNT, "dropbox count", false},
    {FN_SLIDERGET, "slider get", false},
    {FN_TEXTGET, "textedit get$", true},
    {FN_DRAWGET3, "draw get$", true},
    {FN_TABVIEWGET, "tabview get", false},
    {FN_LISTBOXGETNUM, "listbox get", false},
    {FN_DROPBOXGETNUM, "dropbox get", false},
    {FN_COLUMNBOXGETNUM, "columnbox get", false},
    {FN_TREEBOXGETNUM, "treebox get", false},
    {FN_SOUND, "sound play", false},
    {FN_WINDOWGETNUM, "window get", false},
    {FN_VIEWGETNUM, "view get", false},
    {FN_LISTBOXGET, "listbox get$", true},
    {FN_TREEBOXGET, "treebox get$", true},
    {FN_SCROLLBARGET, "scrollbar get", false},
    {FN_SPLITVIEWGET, "splitview get", false},
    {FN_DROPBOXGET, "dropbox get$", true},
    {FN_COLORCONTROLGET, "colorcontrol get", false},
    {FN_TEXTGET2, "textedit get", false},
    {FN_DRAWGET2, "draw get", false},
    {FN_TEXTGET3, "textedit get$", true},
    {FN_MESSAGESEND, "message send", false},
    {FN_THREADKILL, "thread remove", false},
    {FN_THREADGET, "thread get", false},
    {FN_COLUMNBOXGET, "columnbox get$", true},
    {FN_DRAWGET1, "draw get", false},
    {FN_TEXTGET4, "textedit get", false},
    {FN_TEXTGET5, "textedit get", false},
    {FN_PRINTER, "printer", false},
    {FN_GETLOADFILEPANEL, "filepanel", true},
    {FN_TREEBOXGETOPT, "treebox get", false},
    {FN_BITMAPSAVE, "bitmap save", false},
    {FN_CREATEIMAGE, "draw image", false},
    {FN_POPUPMENU, "popupmenu", true},
    {FN_GETSAVEFILEPANEL, "filepanel", true},
    {FN_DRAWGET4, "draw get", false},
    {FN_NEWALERT, "alert", false},
    {FN_CREATESVG, "svg", false},
    {FN_CREATEIMAGE2, "draw image", false},
};

const gui_function *find_gui_function(int code)
{
    for (const auto &f : gui_functions)
        if (f.code == code)
            return &f;
    return nullptr;
}

void gui_unavailable(command *cmd)
{
    const gui_function *f = find_gui_function(cmd->args);
    if (!f) {
        unknown_function(cmd);
        return;
    }
    for (int i = function_arg_count(f->code); i > 0; i--)
        pop(STK_STRING_OR_NUMBER);
    errorf(ERR, "function '%s' needs the graphical user interface, which is not available yet",
           f->name);
    if (f->gives_string)
        push_string("");
    else
        push_number(0);
}

} // namespace

void register_builtin_handlers()
{
    set_handler(FUNCTION, function_command);
    for (const auto &f : gui_functions)
        set_function(f.code, gui_unavailable);
    register_math_functions();
    register_text_functions();
    register_format_functions();
}

} // namespace kob
