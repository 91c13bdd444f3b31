// What the containers share: the content views they make and register, how
// a new container takes its place in its view, and resizing hidden views.
#pragma once

#include <QRect>
#include <QWidget>
#include <string>

namespace kob::gui {

class KobView;

// A content view of a container, registered under name: it follows every
// resize of its container.
KobView *make_content_view(const QRect &frame, const std::string &name, QWidget *parent);

// A hidden widget gets no resize event from Qt until it shows, and then one
// without its old size: tell_resize gives it one now, from old_size to its
// size, so that the views and controls in it follow at once (hidden pages of
// tab and stack views, and what lies in them).
void tell_resize(QWidget *w, const QSize &old_size);
// Gives a widget its new frame, and tells it at once even when it is hidden.
void resize_now(QWidget *w, const QRect &frame);

// A new container takes the window's layout (or `fallback` without one), goes
// on top of its view's children and shows.
void place_container(QWidget *container, KobView *parent, int fallback);

} // namespace kob::gui
