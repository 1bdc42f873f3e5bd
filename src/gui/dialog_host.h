#pragma once
// Shows the station's message boxes with Qt's dialogs. No box uses Qt's own
// modality: a box stands in front (kept on top, activated) and the input
// gate keeps every window from taking the user's input while it stands,
// except on the controls marked reachable under a modal (InputGate).
#include <cstdint>
#include <functional>

#include "platform/dialogs.h"

class QWidget;

namespace le::gui {

// Shows a box that waits, in a nested loop, and returns the answer.
// Raised while a pop-up menu is open, it comes up once the menu has closed
// (the menu stays open and working meanwhile).
int showBox(ShownBox& box);

// Shows a box that tells (OK only) and returns at once; the box says the
// platform when it is closed (Dialogs::boxClosed). Once it has closed, the
// window that holds the input then (holder, when there is one) takes the
// keyboard, else the window that was active when it opened. Raised while a
// pop-up menu is open, it comes up once the menu has closed, as a box that
// waits.
void showNotice(const ShownBox& box, const std::function<QWidget*()>& holder);

// The box of this serial while it is on the screen, else null.
QWidget* standingBox(std::uint64_t serial);

}  // namespace le::gui
