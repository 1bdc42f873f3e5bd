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

// What the link knows of where a frame taken began: right after a pause of
// the line (its place certain), or right where the frame taken before it
// ended, with no pause between. A frame placed by content alone may, where
// the board cut or ran on a frame by whole slots on a line without pauses,
// be pieces of two frames that read in step; the same place then rarely
// reads in step twice in a row with the same phase, start/stop state and
// error code, so what a frame makes the station do beyond showing it waits
// for the next frame to agree there (ProcessStatusFrame).
struct FramePlace {
    bool afterPause = false;
    bool followsFrame = false;
};

// A frame of engine i found on the line (in step, or a bank reply), as its
// 160 characters and the values the framing converted them to: stored and
// taken into the shared state and the engine's row.
void TakeFrame(Station& st, int i, const FrameValues& values, const std::string& text, FramePlace place);

// A frame that converted whole, committed to FrameTable, LastReceivedFrame,
// LastWholeFrame and FrameValidMarker of engine i.
void CommitFrame(SharedState& s, int i, const FrameValues& v);

// A ParameterBankReply of engine i: the 32 registers into ParamTable and,
// when the parameter window names engine i or none, into the window; then
// the transfer notice.
void TakeParameterBankReply(Station& st, int i, const FrameValues& v);

}  // namespace le
