#pragma once
// Each engine's line, framed by its content (link/frame_finder.h tells how
// and why that never takes a shifted frame).
//
// The receive handler hands over what it reads; a frame is taken the moment
// its 160th character is in and the 160 convert as a frame in step, however
// the line delivered them and whatever pauses fell inside. Meanwhile the
// characters wait in the port: its receive threshold is the number still
// missing for the next decision, so that one read of 160 characters is one
// frame while the board is in step (one receive event a frame), and a frame
// that came in pieces across reads is taken with its last piece.
//
// Characters that make no frame are dropped while the link looks for the
// next place a frame can begin; FrameValidMarker drops to 0 for them, so
// nothing is answered, "Ready" turns "no", and the lost-link and COM
// watchdogs see a board out of step as a silent one. Time counts only where
// the line pauses (LinePauseMs): the next character may begin a frame.
//
//   characters arrive    NoteArrival     counted, the pause timer restarted
//   receive event        FrameTheLine    frames taken, the rest looked into
//   pause timer tick     LinePauseTick   the next character may begin a frame
#include <string>

namespace le {

class Station;

// Characters that have just come into engine i's receive buffer.
void NoteArrival(Station& st, int i, int count);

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
