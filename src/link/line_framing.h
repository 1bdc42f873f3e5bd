#pragma once
// Each engine's line, framed by its content (link/frame_finder.h tells how
// and why that never takes a shifted frame).
//
// The receive handler hands over what it reads; a frame is taken the moment
// its 160th character is in and the 160 make a frame, however the line
// delivered them. Meanwhile the characters wait in the port: its receive
// threshold is the number still missing for the next decision, so that one
// read of 160 characters is one frame while the board is in step (one
// receive event a frame), and a frame that came in pieces is taken with its
// last piece.
//
// The line's pauses (nothing for LinePauseMs) end what the board was
// sending: a pause is known when the first characters after a silence come
// and the device can tell when they came, or when the pause timer finds the
// port silent (having asked the device for what it holds, so that a station
// that was busy takes no late characters for a pause).
//
// Characters that make no frame are dropped; FrameValidMarker drops to 0 for
// them, so nothing is answered, "Ready" turns "no", and the lost-link and
// COM watchdogs see a board out of step as a silent one.
//
//   characters arrive    NoteArrival     counted, a pause before them noted,
//                                        the pause timer restarted
//   receive event        FrameTheLine    frames taken, the rest looked into
//   pause timer tick     LinePauseTick   the port silent: a pause
#include <string>

namespace le {

class Station;

// Characters that have just come into engine i's receive buffer, the first
// of them at `firstMs` at the earliest (-1: unknown).
void NoteArrival(Station& st, int i, int count, long long firstMs);

// What the receive handler of engine i has just read: the frames it
// completes are taken (and their answers owed), the rest kept or dropped.
void FrameTheLine(Station& st, int i, const std::string& read);

// Characters of engine i's line were lost (receive buffer overflow): what
// was kept is dropped, and the link looks for the step again.
void NoteLostCharacters(Station& st, int i);

// The line-pause timer of engine i: the line has been silent LinePauseMs.
void LinePauseTick(Station& st, int i);

// Engine i's port has been opened or closed: nothing kept, nothing owed.
void ResetLineFraming(Station& st, int i);

}  // namespace le
