// The handlers of the actions, by the file that holds them.
#pragma once

#include <string>

#include "gui/actions/step.h"

namespace kob::gui::actions {

// pointer.cpp: the mouse, as a user moves and clicks it.
Outcome click(Step &s);
Outcome double_click(Step &s);
Outcome press(Step &s);
Outcome release(Step &s);
Outcome move(Step &s);
// A button word of the actions: left, right or middle.
bool parse_button(const std::string &word, Qt::MouseButton *button);
// Clicks (count 2: double-clicks) at point p of w as the pointer actions do;
// for the actions of later widget kinds that click a row, a tab or an item.
Outcome click_at(Step &s, QWidget *w, QPoint p, int count);

// keyboard.cpp: the keyboard focus and typing.
Outcome focus(Step &s);
Outcome focus_away(Step &s);
Outcome select_all(Step &s);
Outcome type_text(Step &s);
Outcome key(Step &s);
Outcome key_down(Step &s);
Outcome key_up(Step &s);
// Whether a key is written as the key actions take it (Return, ctrl+S...).
bool valid_key(const std::string &word);

// window_actions.cpp: windows as the window manager handles them.
Outcome wait_title(Step &s);
Outcome close_window(Step &s);
Outcome activate_window(Step &s);

// checks.cpp: what the program shows.
Outcome expect_prop(Step &s);
Outcome expect_pixel(Step &s);
Outcome shot(Step &s);

// desktop.cpp: files dropped from the desktop, the scripting channel, time.
Outcome drop(Step &s);
Outcome send(Step &s);
Outcome sleep(Step &s);

// box_actions.cpp: rows of list, tree and column boxes, items of drop boxes.
Outcome click_row(Step &s);
Outcome double_click_row(Step &s);
Outcome choose(Step &s);

// menu_actions.cpp: menus and pop-up menus.
Outcome menu(Step &s);
Outcome menu_prop(Step &s);
Outcome popup(Step &s);
Outcome popup_dismiss(Step &s);

// tab_actions.cpp: tab views.
Outcome tab(Step &s);

// dialog_actions.cpp: the dialogs the program waits for.
Outcome alert(Step &s);
Outcome panel_accept(Step &s);
Outcome panel_cancel(Step &s);

} // namespace kob::gui::actions
