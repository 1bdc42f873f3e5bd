#pragma once
// Shows the station's message boxes and input boxes with Qt's dialogs.
#include "platform/dialogs.h"

namespace le::gui {

// Shows the box and returns the answer (for an input box: fills box.input,
// nullopt when cancelled).
int showBox(ShownBox& box);

}  // namespace le::gui
