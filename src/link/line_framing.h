#pragma once
// Frame boundaries on each engine's line.
//
// A board sends each frame of 160 characters in one transmission (83 ms at
// 19200 baud) and then pauses until its next frame. The serial control
// raises its receive event whenever 160 characters wait, whatever they are,
// so on its own it loses step for good after one added or lost character:
// every later read holds the end of one frame and the start of the next.
//
// The link therefore cuts the line into transmissions at its pauses (no
// character for the line-pause timer's interval, 25 ms: far longer than the
// gaps inside a frame, far shorter than the pause between frames) and takes
// a read as a frame only when the pause after it shows that its
// transmission held exactly those characters: it began after a pause or the
// port's opening, reached 160 characters at the read and nothing followed.
//
// Anything else (an added, lost or broken character, line noise, a
// fragment, a long frame, a port opened inside a frame, characters lost to
// an overflow) is thrown away at the next pause and counts as a frame out of
// step: FrameValidMarker drops to 0, so no answer goes out, "Ready" turns
// "no", and the lost-link and COM watchdogs see the engine as a silent one.
// The next whole frame is taken as usual.
//
//   characters arrive    NoteArrival     count them, start the pause timer
//   receive event        HoldRead        the handler's 160 characters kept
//   pause timer tick     LinePauseTick   take the kept frame, or discard
#include <string>

#include "state/shared_state.h"

namespace le {

class Station;

// Characters that have just come into engine i's receive buffer.
void NoteArrival(Station& st, int i, int count);

// The text the receive handler of engine i has just read, kept until the
// pause after it shows whether it was a whole transmission.
void HoldRead(Station& st, int i, const std::string& text);

// Characters of engine i's line were lost (receive buffer overflow): the
// transmission under way is out of step.
void NoteLostCharacters(Station& st, int i);

// The line-pause timer of engine i: the transmission has ended.
void LinePauseTick(Station& st, int i);

// Engine i's port has been opened or closed: what was under way is gone.
void ResetLineFraming(Station& st, int i);

// True while a transmission of engine i is under way or waits for the
// pause that ends it; its frame, if it is one, is not taken yet.
bool FrameUnderWay(const SharedState& s, int i);

}  // namespace le
