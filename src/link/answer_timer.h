#pragma once
// The sending side towards the boards: each engine's answer timer (30 ms
// after a received frame) and Ready-reset timer, and the two timers that
// show and close the transfer notice.
namespace le {

class Station;

// The answer owed to the frame engine i has just taken (in step): it goes
// out AnswerDelayMs from now, with that frame's echo, however many frames
// are taken meanwhile (each gets its own answer).
void OweAnswer(Station& st, int i);

// A whole frame that failed to convert right after one in step: answered
// AnswerDelayMs from now with the last good frame's echo, unless more
// characters came after it (`end`, its place on the line): then it was no
// whole frame.
void OweFailedFrameAnswer(Station& st, int i, long long end);

// Arms engine i's answer timer with nothing owed: while the engine is not
// in step it tries again every AnswerDelayMs.
void ArmAnswerTimer(Station& st, int i);

// Answer timer of engine index i. It sends every answer that is due, in
// the order of their frames (a pending parameter write bound to this
// engine in place of the first, for a frame in step), when the port is
// open; only an answer really written shows "yes" in the Ready cell, is
// copied into LastSentFrame and ends the transfer request it carried. With
// answers still owed it waits for the next; with none owed while the
// engine is not in step it does nothing and stays armed, so it tries again
// every 30 ms. Otherwise it arms the Ready-reset timer and disarms itself.
void AnswerTick(Station& st, int i);

// Ready-reset timer of engine index i: "no" on the button face, once.
void ReadyResetTick(Station& st, int i);

// Log.Timer44: opens the transfer notice (modal) and arms its closing.
void TransferNoticeTick(Station& st);
// Log.Timer45: closes the notice; the transfer is done (TransferDone = 1).
void TransferDoneTick(Station& st);

}  // namespace le
