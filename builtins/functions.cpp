// The registration of the built-in functions and the stand-ins for the GUI
// functions.
#include "builtins/functions.h"

#include <cctype>
#include <cstdio>
#include <string>
#include <type_traits>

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
    const char *name; // as the GUI names it: "MESSAGE$"
    bool gives_string;
};

template <class F> struct gives_text;
template <class R, class... A> struct gives_text<R(A...)> {
    static constexpr bool value = std::is_same_v<R, char *>;
};

const gui_function gui_functions[] = {
#define KI_FUNCTION(glue, code, form, how, method, type) {code, form, gives_text<type>::value},
#include "gui/ki_ops.def"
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
    std::string name = f->name;
    for (char &c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    errorf(ERR, "function '%s' needs the graphical user interface, which is not available yet",
           name.c_str());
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
