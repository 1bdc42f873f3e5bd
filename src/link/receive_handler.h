#pragma once
// The receive handler of every engine's serial control (Log.MSComm1..8,
// OnComm): reads one frame, stores it in the shared state and the engine's
// row, raises the alarms the frame reveals, and arms the engine's answer.
#include <string>

#include "link/frame_conversion.h"

namespace le {

class Station;

// OnComm of engine index i (0..7): reads what waits (at most one frame)
// and arms the answer; the read becomes a frame only when the line's pause
// after it shows it whole (link/line_framing.h), then TakeFrame runs.
void OnCommEvent(Station& st, int i);

// A whole transmission of engine i, as read: converted and, when it is in
// step, stored and taken into the shared state and the engine's row. A
// frame that does not convert or is out of step is not taken at all; it
// drops FrameValidMarker to 0.
void TakeFrame(Station& st, int i, const std::string& text);

// A frame that converted whole, committed to FrameTable, LastReceivedFrame,
// LastWholeFrame and FrameValidMarker of engine i.
void CommitFrame(SharedState& s, int i, const FrameValues& v);

// A ParameterBankReply of engine i: the 32 registers into ParamTable and,
// when the parameter window names engine i or none, into the window; then
// the transfer notice.
void TakeParameterBankReply(Station& st, int i, const FrameValues& v);

}  // namespace le
