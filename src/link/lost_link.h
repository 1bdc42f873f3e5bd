#pragma once
// The lost-link watchdog, second job of the monitor tick (Log.Timer12), only
// while the COM alarm option of the settings window (SoftwareSettings.Check3)
// is ticked: it counts, for each activated engine, the 500 ms ticks at which
// the engine's "Ready" cell shows the button face (no answer for about a
// second). The 26th such tick in a row declares the link lost: the row's
// values show "---", the loss is written once to the error list and the
// history, and the warning box is shown at that tick and every later one. A
// green "Ready" cell starts the count again. What is said depends on the
// line: a board that sends nothing has no communication; one whose
// characters keep coming has frames that are never in step, and is told so.
#include "common/board_silence.h"  // LostLinkTicks

namespace le {

class Station;

inline constexpr const char* LostLinkMessage = "No communication with machine System!";
inline constexpr const char* OutOfStepMessage = "Frames out of step with machine System!";

void WatchLostLinks(Station& st);

}  // namespace le
