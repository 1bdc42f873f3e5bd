#pragma once
// The receive handler of every engine's serial control (Log.MSComm1..8,
// OnComm): reads one frame, stores it in the shared state and the engine's
// row, raises the alarms the frame reveals, and arms the engine's answer.
#include "link/frame_conversion.h"

namespace le {

class Station;

// OnComm of engine index i (0..7).
void OnCommEvent(Station& st, int i);

// A frame that converted whole, committed to FrameTable, LastReceivedFrame,
// LastWholeFrame and FrameValidMarker of engine i.
void CommitFrame(SharedState& s, int i, const FrameValues& v);

// A ParameterBankReply of engine i: the 32 registers into ParamTable and,
// when the parameter window names engine i or none, into the window; then
// the transfer notice.
void TakeParameterBankReply(Station& st, int i, const FrameValues& v);

}  // namespace le
