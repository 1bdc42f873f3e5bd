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

// Shows a box that asks and returns at once; the box says the platform its
// answer when the user gives it (Dialogs::answer): the button clicked, or,
// closed without one, Cancel where there is one, else its only button.
// Once it has closed, the window that holds the input then (holder, when
// there is one) takes the keyboard, else the window that was active when it
// opened. Raised while a pop-up menu is open, it comes up once the menu has
// closed (the menu stays open and working meanwhile) and stands all the
// same: it is answered only by the user, once it is on the screen.
void showAsk(const ShownBox& box, const std::function<QWidget*()>& holder);

// Shows a box that tells (OK only) and returns at once; the box says the
// platform when it is closed (Dialogs::boxClosed). It comes up and gives
// the keyboard back as a box that asks.
void showNotice(const ShownBox& box, const std::function<QWidget*()>& holder);

// Takes every box on the screen down without a word (the renderer goes):
// no answer reaches what waited for one.
void takeDownBoxes();

// The box of this serial while it is on the screen, else null.
QWidget* standingBox(std::uint64_t serial);

}  // namespace le::gui
