#pragma once
// A top-level window's frame as the window manager has really placed it,
// asked of the X server: Qt's own idea of where a window stands can be
// wrong for a window mapped before the window manager had told its frame's
// size (Qt then takes the frame for none). Elsewhere than on X11 nothing is
// known and nothing is done.
#include <optional>

#include <QMargins>
#include <QPoint>
#include <QWidget>

namespace le::gui {

// The top-left corner of the window's frame on the screen, in pixels;
// nothing until the window manager has told the frame (_NET_FRAME_EXTENTS).
std::optional<QPoint> frameTopLeftOnScreen(QWidget* window);

// The frame's borders and title bar around the window's inner area, in
// pixels; nothing until the window manager has told them.
std::optional<QMargins> frameMargins(QWidget* window);

// Asks the window manager to activate the window and bring it to the front
// as the user's own request (a choice in a menu, a press of a button): a
// window manager that keeps a program from taking the activation from the
// window the user last clicked grants it then. False when it could not be
// asked.
bool activateForUser(QWidget* window);

// Asks the window manager to put the window right below `sibling` in its
// stacking order (the request a pager makes: granted whatever the window
// manager's rules for a program that stacks its own windows). False when it
// could not be asked.
bool stackBelow(QWidget* window, QWidget* sibling);

// Asks the window manager to put the frame's top-left corner at p (the
// request read by the window's gravity, as Qt set it). False when it could
// not be asked.
bool moveFrameTo(QWidget* window, QPoint p);

}  // namespace le::gui
