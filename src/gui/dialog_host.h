#pragma once
// Shows the station's message boxes with Qt's dialogs.
#include "platform/dialogs.h"

namespace le::gui {

// Shows the box and returns the answer.
int showBox(ShownBox& box);

}  // namespace le::gui
