#pragma once
// A window whose controls stand at fixed places, on a screen smaller than the window: its
// controls keep their places, sizes, stacking and tab order inside a client area that scrolls
// wherever the window is smaller than its design size, and the window opens no larger than the
// screen's free area (without the task bar). Where everything fits, nothing of this shows.

#include <QMargins>
#include <QSize>

#include <functional>

class QScrollArea;
class QWidget;

// Moves every child control of window into a client area at least design large, inside a
// scroll area without frame that always fills the window. onResize runs whenever the client
// area changes size (it is as large as the window wherever that is larger than design).
// From the window's first showing on, the window fits the free area of its screen.
// Returns the client area, the new parent of the controls.
QWidget* scrollClientArea(QWidget& window, QSize design, std::function<void()> onResize);

// The scroll area round a window's client area made by scrollClientArea; none for another
// window.
QScrollArea* clientScrollArea(const QWidget& window);

// The client size a window of this design size opens with where room is the free area less
// the window's frame: the design size where it fits, else as much of it as fits, with room
// for the scroll bars (bar pixels each) it then needs.
QSize fittedClientSize(QSize design, QSize room, int bar);
