#pragma once
// The receive handler of every engine's serial control (Log.MSComm1..8,
// OnComm): reads one frame, stores it in the shared state and the engine's
// row, raises the alarms the frame reveals, and arms the engine's answer.
#include <string>

#include "link/frame_conversion.h"

namespace le {

class Station;

// OnComm of engine index i (0..7): reads what waits (at most 160
// characters) and hands it to the line's framing (link/line_framing.h),
// which takes every frame it completes through TakeFrame and owes its
// answer.
void OnCommEvent(Station& st, int i);

// A frame of engine i found on the line (in step, or a bank reply), as its
// 160 characters and the values the framing converted them to: stored and
// taken into the shared state and the engine's row.
void TakeFrame(Station& st, int i, const FrameValues& values, const std::string& text);

// A frame that converted whole, committed to FrameTable, LastReceivedFrame,
// LastWholeFrame and FrameValidMarker of engine i.
void CommitFrame(SharedState& s, int i, const FrameValues& v);

// A ParameterBankReply of engine i: the 32 registers into ParamTable and,
// when the parameter window names engine i or none, into the window; then
// the transfer notice.
void TakeParameterBankReply(Station& st, int i, const FrameValues& v);

}  // namespace le
