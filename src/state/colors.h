#pragma once
// State colours shared by several windows (colour numbers r + 256 g + 65536 b).
// `ColorIdle` (button face) and `ColorPanel` are platform colours, in
// platform/color.h.
#include "platform/color.h"

namespace le {

constexpr Color ColorRunning = 65280;        // green: engine in phases 1..5, "Ready" yes
constexpr Color ColorStopping = 16776960;    // cyan: engine in phase 6
constexpr Color ColorSelected = 33023;       // orange: tile or row just selected / marked
constexpr Color ColorArmed = 8438015;        // &H80C0FF: QTH lamps switched on
constexpr Color ColorParamTarget = 65371;    // &HFF5B: engine chosen for a read or test
constexpr Color ColorStarted = 12648384;     // &HC0FFC0: start-selection row started

// Further colours that the operation, scheduler and day-bar windows share.
constexpr Color ColorActiveButton = 8454016; // &H80FF80: Start button of a lit engine
constexpr Color ColorBarIdle = 14737632;     // &HE0E0E0: idle day bar, idle buttons
constexpr Color ColorFlash = 8421631;        // &H8080FF: heartbeat and flashes
constexpr Color ColorCleared = 12632256;     // grey: cleared rest box, warning box

}  // namespace le
