// The table of the scripted actions: a new action is a new row here, with
// its handler in the file of its widget kind (handlers.h).
#include "gui/actions/handlers.h"

namespace kob::gui::actions {

namespace {

// Ties each action name to the pattern of its words, the usage text shown when they don't fit, and
// its handler. The pattern leaves out the action name: w is any word, i a whole number, b a
// button, k a key; what follows | may be left out as a whole, and a final + repeats. Handlers
// fetch words by position, so a changed pattern needs its handler changed too: "wiiiii|i" lets
// expect_pixel read word 6 only after checking the count.
const ActionKind kinds[] = {
    {"wait-title", "ww", "wait-title W T", wait_title},
    {"click", "w|ii", "click N [x y]", click},
    {"dclick", "w|ii", "dclick N [x y]", double_click},
    {"press", "wii|b", "press N x y [left|right|middle]", press},
    {"release", "wii|b", "release N x y [left|right|middle]", release},
    {"move", "wii", "move N x y", move},
    {"focus", "w", "focus N", focus},
    {"focus-away", "w", "focus-away N", focus_away},
    {"select-all", "w", "select-all N", select_all},
    {"type", "ww", "type N \"text\"", type_text},
    {"key", "wk", "key N K", key},
    {"keydown", "wk", "keydown N K", key_down},
    {"keyup", "wk", "keyup N K", key_up},
    {"close", "w", "close W", close_window},
    {"activate", "w", "activate W", activate_window},
    {"click-row", "wi", "click-row N n", click_row},
    {"dclick-row", "wi", "dclick-row N n", double_click_row},
    {"choose", "wi", "choose N n", choose},
    {"menu", "www|w", "menu V head item [sub]", menu},
    {"menu-prop", "wwwww|w", "menu-prop V head item [sub] P value", menu_prop},
    {"popup", "w", "popup LABEL", popup},
    {"popup-dismiss", "", "popup-dismiss", popup_dismiss},
    {"tab", "wi", "tab N n", tab},
    {"drop", "w+", "drop N path...", drop},
    {"alert", "i", "alert n", alert},
    {"panel-accept", "|w", "panel-accept [path]", panel_accept},
    {"panel-cancel", "", "panel-cancel", panel_cancel},
    {"send", "w", "send TEXT", send},
    {"expect-prop", "www", "expect-prop N P value", expect_prop},
    {"expect-pixel", "wiiiii|i", "expect-pixel N x y r g b [tol]", expect_pixel},
    {"shot", "ww", "shot N file.png", shot},
    {"sleep", "i", "sleep ms", sleep},
};

} // namespace

// Names must match exactly, including case. The result points into the static table, so callers
// may keep it and must not free it.
const ActionKind *find_action(const std::string &name)
{
    for (const ActionKind &k : kinds)
        if (name == k.name)
            return &k;
    return nullptr;
}

// Quotes inside the name are not escaped; the result is for messages.
std::string quoted(const std::string &name) { return "\"" + name + "\""; }

} // namespace kob::gui::actions
