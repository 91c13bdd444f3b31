// The actions on widget kinds this build does not have yet. Each is one
// function: the issue that builds the kind replaces its body (here, or in a
// file of the kind's actions) with the real action, built from the Step's
// lookups (widget, window, wait, fail) and click_at of pointer.cpp.
#include "gui/actions/handlers.h"

namespace kob::gui::actions {

namespace {

Outcome not_built(Step &s, const char *kind)
{
    return s.fail(std::string("this build has no ") + kind + " yet");
}

} // namespace

Outcome click_row(Step &s) { return not_built(s, "list, tree or column boxes"); }
Outcome double_click_row(Step &s) { return not_built(s, "list, tree or column boxes"); }
Outcome choose(Step &s) { return not_built(s, "drop boxes"); }
Outcome menu(Step &s) { return not_built(s, "menus"); }
Outcome menu_prop(Step &s) { return not_built(s, "menus"); }
Outcome popup(Step &s) { return not_built(s, "pop-up menus"); }
Outcome popup_dismiss(Step &s) { return not_built(s, "pop-up menus"); }

} // namespace kob::gui::actions
