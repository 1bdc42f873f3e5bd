#pragma once
// The sending side towards the boards: each engine's answer timer (30 ms
// after a received frame) and Ready-reset timer, and the two timers that
// show and close the transfer notice.
namespace le {

class Station;

// Answer timer of engine index i. While the engine's frames are not in step
// (FrameValidMarker not 123, unless one failed frame is still owed its
// answer), or while a frame is still coming in, it does nothing and stays
// armed, so it tries again every 30 ms. Otherwise it sends the engine's
// answer, or (in step only) the pending parameter write bound to this
// engine, when the port is open; only an
// answer really written shows "yes" in the Ready cell, is copied into
// LastSentFrame and ends the transfer request it carried. Then it arms the
// Ready-reset timer and disarms itself.
void AnswerTick(Station& st, int i);

// Ready-reset timer of engine index i: "no" on the button face, once.
void ReadyResetTick(Station& st, int i);

// Log.Timer44: opens the transfer notice (modal) and arms its closing.
void TransferNoticeTick(Station& st);
// Log.Timer45: closes the notice; the transfer is done (TransferDone = 1).
void TransferDoneTick(Station& st);

}  // namespace le
