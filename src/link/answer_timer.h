#pragma once
// The sending side towards the boards: each engine's answer timer (30 ms
// after a received frame) and Ready-reset timer, and the two timers that
// show and close the transfer notice.
namespace le {

class Station;

// The answer owed to the frame engine i has just taken (in step), which
// ends at place `end` of the line, `tail` more characters possibly its own
// (a frame read early: link/frame_finder.h). It goes out AnswerDelayMs after
// the latest moment the frame's last character can have come (from now,
// less how long before now the port says the characters it handed over
// had come: receivedLateMs), and never sooner after the last of those
// `tail` characters that come before it goes. It echoes that frame. One
// answer is owed at a time, for the newest frame: a newer frame taken
// before it went out takes its place, so that frames taken together after
// a busy spell are answered once, for the newest. An answer late goes all
// the same, however late, as long as the board still waits on its frame:
// it is dropped only once a newer frame's worth of characters has come
// after that frame (counted from `lead` characters before `end`: its window
// may have taken the next frame's first blanks), read or still held by the
// port, or will have come by the time the answer's 34 bytes have reached
// the board: that newer frame is whole, and it is read and answered.
void OweAnswer(Station& st, int i, long long end, int tail, int lead);

// A whole frame that failed to convert right after one in step: answered
// AnswerDelayMs after its last character with the last good frame's echo,
// unless more characters came after it (`end`, its place on the line):
// then it was no whole frame.
void OweFailedFrameAnswer(Station& st, int i, long long end);

// Engine i's line has brought the characters up to place `upTo` (the
// receive buffer's newest): those that may be the last of the frame whose
// answer is owed put the answer off to AnswerDelayMs after them.
void AnswerLineArrived(Station& st, int i, long long upTo);

// Answer timer of engine index i: sends the answer owed, when the port is
// open (the parameter write bound to this engine in place of the answer to
// a frame in step). Characters the port holds that may be the frame's last
// put it off once more; an answer whose frame a newer one has followed
// whole is dropped. Only an answer really written shows "yes" in the Ready
// cell, is copied into LastSentFrame, ends the transfer request it carried
// and counts the Ready-reset timer's interval afresh (so "yes" stands while
// answers go out, and the lost-link watchdog counts from the last one); an
// answer carrying a read request makes the engine's bank reply awaited.
// Then it arms the Ready-reset timer and disarms itself.
void AnswerTick(Station& st, int i);

// Ready-reset timer of engine index i: "no" on the button face, once.
void ReadyResetTick(Station& st, int i);

// Log.Timer44: opens the transfer notice (modal: it stands in front, and
// nothing waits for it) and arms its closing.
void TransferNoticeTick(Station& st);
// Log.Timer45: closes the notice; the transfer is done (TransferDone = 1).
void TransferDoneTick(Station& st);

}  // namespace le
