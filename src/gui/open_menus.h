#pragma once
// The pop-up menus open on the screen. Qt takes every open menu down when
// it shows a window, and a window that takes the activation takes it down
// under the user's pointer: what would come up or take the activation while
// a menu is open waits until the menus have closed.
#include <functional>

class QObject;

namespace le::gui {

// Whether a pop-up menu of the application is open.
bool menuOpen();

// Runs `act` at once when no pop-up menu is open, else once the last one
// has closed; never once `context` is gone.
void onceNoMenuOpen(QObject* context, const std::function<void()>& act);

// Takes every open pop-up menu down, the innermost first, as a press
// outside them does.
void closeMenus();

}  // namespace le::gui
