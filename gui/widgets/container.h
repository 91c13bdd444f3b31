// What the containers share: the content views they make and register, and
// how a new container takes its place in its view.
#pragma once

#include <QRect>
#include <QWidget>
#include <string>

namespace kob::gui {

class KobView;

// A content view of a container, registered under name: it follows every
// resize of its container.
KobView *make_content_view(const QRect &frame, const std::string &name, QWidget *parent);

// Gives a content view its new frame. A hidden view gets no resize event
// from Qt until it shows, and then one without its old size: its widgets
// follow the new size now all the same.
void resize_content_view(QWidget *view, const QRect &frame);

// A new container takes the window's layout (or `fallback` without one), goes
// on top of its view's children and shows.
void place_container(QWidget *container, KobView *parent, int fallback);

} // namespace kob::gui
