// The GUI statements and functions as the run loop sees them. Every row of
// gui/ki_ops.def becomes a form here: the kinds of its arguments and what
// runs it, both derived from the row's type. One handler serves every
// statement and one every function: it pops the arguments (last first),
// records the line for error messages and runs the form.
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <string>
#include <type_traits>
#include <utility>

#include "core/command.h"
#include "core/diag.h"
#include "core/functions.h"
#include "core/host.h"
#include "core/library.h"
#include "core/stack.h"
#include "gui/bridge_localize.h"
#include "gui/ki.h"

namespace kob {

namespace {

constexpr int max_gui_args = 10;

struct gui_arg {
    double n = 0;
    const char *s = "";
};

// A form: what the messages call it, its arguments ('n' a number, 's' a
// string, in source order) and what runs it with them (null: not built yet).
// A function's run pushes its result.
struct gui_form {
    int code; // command type of a statement, function code of a function
    const char *name;
    const char *kinds;
    void (*run)(const gui_arg *a);
    bool gives_text;
    unsigned translated; // bit i: argument i+1 is a label translated while localising
};

// The labels each form translates, by its glue name (gui/ki_ops.def).
enum class glue_name {
#define KI_STATEMENT(g, how, method, type) g,
#define KI_FUNCTION(g, code, form, how, method, type) g,
#include "gui/ki_ops.def"
};

constexpr unsigned positions(std::initializer_list<int> list)
{
    unsigned bits = 0;
    for (int p : list)
        bits |= 1u << (p - 1);
    return bits;
}

template <glue_name> constexpr unsigned translated_args = 0;
#define KI_TRANSLATED(g, ...)                                                                     \
    template <> constexpr unsigned translated_args<glue_name::g> = positions({__VA_ARGS__});
#include "gui/ki_ops.def"

template <class T> T arg_as(const gui_arg &a)
{
    if constexpr (std::is_same_v<T, const char *>)
        return a.s;
    else if constexpr (std::is_same_v<T, double>)
        return a.n;
    else if constexpr (std::is_same_v<T, int>)
        return to_int(a.n); // toward zero, clamped
    else if constexpr (std::is_same_v<T, bool>)
        return a.n != 0;
    else
        static_assert(sizeof(T) == 0, "a GUI argument is a double, an int, a bool or a text");
}

void push_result(double value) { push_number(value); }
void push_result(char *text) { push_string_owned(text); }

// What a row's type says about its form.
template <class F> struct form_of;
template <class R, class... A> struct form_of<R(A...)> {
    static_assert(sizeof...(A) <= max_gui_args);
    static constexpr char kinds[] = {(std::is_same_v<A, const char *> ? 's' : 'n')..., '\0'};
    static constexpr bool gives_text = std::is_same_v<R, char *>;

    // Calls the entry point with the popped arguments; a statement drops the
    // entry point's result, a function pushes it.
    template <auto entry, bool statement> static void run(const gui_arg *a)
    {
        run_with<entry, statement>(a, std::index_sequence_for<A...>{});
    }
    template <auto entry, bool statement, std::size_t... I>
    static void run_with(const gui_arg *a, std::index_sequence<I...>)
    {
        if constexpr (statement || std::is_void_v<R>)
            entry(arg_as<A>(a[I])..., ki_application());
        else
            push_result(entry(arg_as<A>(a[I])..., ki_application()));
    }
};

void no_effect(const gui_arg *) {}
void not_compiled(const gui_arg *) { ki_ErrorGen("kob was not compiled with this command!"); }

[[noreturn]] void not_built(const char *name)
{
    char text[200];
    bformat(text, sizeof text, "%s is not implemented yet", name);
    ki_ErrorGen(text);
}

// What runs a row, by its how.
#define KI_RUN_GUI(glue, type, statement) &form_of<type>::run<ki_##glue, statement>
#define KI_RUN_OWN KI_RUN_GUI
#define KI_RUN_LOCAL KI_RUN_GUI
#define KI_RUN_NO_EFFECT(glue, type, statement) &no_effect
#define KI_RUN_NOT_COMPILED(glue, type, statement) &not_compiled
#define KI_RUN_NOT_BUILT(glue, type, statement) nullptr

// The statements name their forms in the command table.
constexpr const char *statement_names[] = {
#define GUICMD(glue, number, diag, statement) statement,
#include "core/gui_commands.def"
#undef GUICMD
};

constexpr const char *statement_name(unsigned type) { return statement_names[type - cmd_openwin]; }

constexpr gui_form statements[] = {
#define KI_STATEMENT(glue, how, method, type)                                                     \
    {cmd_##glue, statement_name(cmd_##glue), form_of<type>::kinds,                               \
     KI_RUN_##how(glue, type, true), false, translated_args<glue_name::glue>},
#include "gui/ki_ops.def"
};

constexpr gui_form functions[] = {
#define KI_FUNCTION(glue, code, form, how, method, type)                                          \
    {code, form, form_of<type>::kinds, KI_RUN_##how(glue, type, false), form_of<type>::gives_text, \
     translated_args<glue_name::glue>},
#include "gui/ki_ops.def"
};

// Each command type and each function code has one form at most.
template <std::size_t N> constexpr bool each_once(const gui_form (&forms)[N])
{
    for (std::size_t i = 0; i < N; i++)
        for (std::size_t k = i + 1; k < N; k++)
            if (forms[i].code == forms[k].code)
                return false;
    return true;
}
// Only texts are translated.
template <std::size_t N> constexpr bool translates_texts(const gui_form (&forms)[N])
{
    for (const gui_form &f : forms) {
        const std::size_t n = std::char_traits<char>::length(f.kinds);
        for (std::size_t i = 0; i < max_gui_args; i++)
            if ((f.translated >> i & 1) && (i >= n || f.kinds[i] != 's'))
                return false;
    }
    return true;
}
static_assert(each_once(statements) && each_once(functions));
static_assert(translates_texts(statements) && translates_texts(functions),
              "KI_TRANSLATED marks only text arguments");
static_assert(std::size(statements) == cmd_statusbarset - cmd_openwin + 1,
              "every GUI command type has its row in gui/ki_ops.def");

const gui_form *statement_by_type[command_type_count];
const gui_form *function_by_code[FN_CODE_COUNT];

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

// The translations of the labels of the form running now. They live outside
// the handlers' frames: an error ends the interpreter thread by unwinding
// them, which must find nothing to destroy.
std::string translated_labels[max_gui_args];

// While localising, the form's labels are replaced by their translations.
void translate_labels(const gui_form *form, gui_arg *a)
{
    if (!form->translated || !localizing())
        return;
    for (int i = 0; i < max_gui_args; i++) {
        if (form->translated >> i & 1) {
            translated_labels[i] = translated(a[i].s);
            a[i].s = translated_labels[i].c_str();
        }
    }
}

void record_line(const command *cmd)
{
    const char *library = cmd->lib && cmd->lib->short_name ? cmd->lib->short_name : "main";
    ki_SetCurrentLineNumber(cmd->line, library, ki_application());
}

void statement_handler(command *cmd)
{
    const gui_form *form = statement_by_type[cmd->type];
    if (!form)
        return;
    gui_arg a[max_gui_args];
    if (!pop_args(form->kinds, a))
        return;
    // SHORTCUT reports with the line of the GUI command before it, and
    // LOCALIZE without argument has nothing to report.
    if (cmd->type != cmd_shortcut && cmd->type != cmd_localize)
        record_line(cmd);
    if (!form->run)
        not_built(form->name);
    translate_labels(form, a);
    form->run(a);
}

void function_handler(command *cmd)
{
    const gui_form *form = cmd->args >= 0 && cmd->args < FN_CODE_COUNT
                               ? function_by_code[cmd->args]
                               : nullptr;
    if (!form)
        return;
    gui_arg a[max_gui_args];
    if (!pop_args(form->kinds, a)) {
        if (form->gives_text)
            push_string("");
        else
            push_number(0);
        return;
    }
    record_line(cmd);
    if (!form->run)
        not_built(form->name);
    translate_labels(form, a);
    form->run(a);
}

int count_open_windows() { return static_cast<int>(ki_numwindows(ki_application())); }

} // namespace

void register_gui_handlers()
{
    for (const gui_form &f : statements) {
        statement_by_type[f.code] = &f;
        set_handler(static_cast<unsigned>(f.code), statement_handler);
    }
    for (const gui_form &f : functions) {
        function_by_code[f.code] = &f;
        set_function(f.code, function_handler);
    }
    open_window_count = count_open_windows;
}

} // namespace kob
