#pragma once
// The sending side towards the boards: each engine's answer timer (30 ms
// after a received frame) and Ready-reset timer, and the two timers that
// show and close the transfer notice.
namespace le {

class Station;

// The answer owed to the frame engine i has just taken (in step): it goes
// out AnswerDelayMs after the frame's last character came (from now, less
// what the port handed it over late on purpose: receivedLateMs), with that
// frame's echo. One answer is owed at a time: a newer frame taken before it
// went out takes its place (and its delay counts from the newer frame), so
// that frames whose time is past (taken together after a busy spell) are
// not answered.
void OweAnswer(Station& st, int i);

// A whole frame that failed to convert right after one in step: answered
// AnswerDelayMs from now with the last good frame's echo, unless more
// characters came after it (`end`, its place on the line): then it was no
// whole frame.
void OweFailedFrameAnswer(Station& st, int i, long long end);

// Answer timer of engine index i: sends the answer owed, when the port is
// open (the parameter write bound to this engine in place of the answer to
// a frame in step). Only an answer really written shows "yes" in the Ready
// cell, is copied into LastSentFrame and ends the transfer request it
// carried; an answer carrying a read request makes the engine's bank reply
// awaited. Then it arms the Ready-reset timer and disarms itself.
void AnswerTick(Station& st, int i);

// Ready-reset timer of engine index i: "no" on the button face, once.
void ReadyResetTick(Station& st, int i);

// Log.Timer44: opens the transfer notice (modal) and arms its closing.
void TransferNoticeTick(Station& st);
// Log.Timer45: closes the notice; the transfer is done (TransferDone = 1).
void TransferDoneTick(Station& st);

}  // namespace le
