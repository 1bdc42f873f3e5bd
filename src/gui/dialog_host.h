#pragma once
// Shows the station's message boxes with Qt's dialogs.
#include "platform/dialogs.h"

namespace le::gui {

// Shows a box that waits and returns the answer.
int showBox(ShownBox& box);

// Shows a box that tells (OK only) and returns at once.
void showNotice(const ShownBox& box);

}  // namespace le::gui
