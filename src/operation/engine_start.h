#pragma once
// The start road. The start of an engine: its 32 parameter registers are
// read from its board through the station's one transfer slot, listed in the
// read-settings window, the start registers copied, and only then is the
// start command let onto the wire. Every start the station orders goes
// through LectParamStamp; the collective start and the alarm-clearing road
// go through StartLERoutine. Each start's life, from its order to the board,
// its bounds and every end said, is held by common/start_life.h: a start
// given while the board's phase is not known waits there a bounded time for
// frames that agree, and the start road carries it out from the event loop
// once they do; a start that cannot be made is said.
//
// The read has a time limit: only a bank reply of the engine itself ends its
// wait; when the read fails (link/read_requests.h: no answer carried its
// request, or no reply came, within their bounds) the engine is not started
// and the station says so. Another engine's read in the slot goes first,
// within its own bounds. While it waits the station goes on running
// (answers, timers, user actions). A stop of the engine, or of every engine,
// during the wait wins: the start gives no start command
// (common/stop_orders.h); so do a Cancel, a list mode, a closed port and the
// login pane (an operator's start).
#include <string>

#include "common/start_life.h"

namespace le {

class Station;
struct SharedState;

// How long a start waits at most for the transfer slot (another engine's
// request leaves it within BankReplyWaitMs), for its engine's read to end
// (its request carried, then the reply, each within BankReplyWaitMs), and
// then for the transfer notice to close. The read's own bounds end it first.
inline constexpr int ReadSlotLimitMs = 6000;
inline constexpr int ReadReplyLimitMs = 11000;
inline constexpr int NoticeLimitMs = 5000;

// LP_Active: the LE number 1..8, or 0 to put the Alarms menu captions back
// only. Clears the previous run's alarm marks and latches, loads the alarm
// windows, closes the read-settings window, then starts the engine.
void StartLERoutine(Station& st, int LP_Active, StartBy by = StartBy::Schedule);

// Starts engine index engineIndex (0..7) after reading its parameters.
// True when the start command was let onto the wire; false when the start
// waits for the board's frames to agree, was already under way, could not
// be made (said), or ended during the read (a stop wins).
bool LectParamStamp(Station& st, int engineIndex, StartBy by = StartBy::Schedule);

// A start made as LectParamStamp makes it, but from the event loop once the
// handler that asks for it has ended: a timer that counts its own ticks (a
// Sym cycle's minutes) is never delayed by the read's wait, and a button
// that acts on whichever engine is selected (the hardware-test window's
// Start) takes its next click at once.
void StartAfterThisHandler(Station& st, int engineIndex, StartBy by = StartBy::Schedule);

// Engine i's waiting start, once its frames agree: read, then started, or
// said. Runs from the event loop, never inside a frame's handler.
void CarryOutWaitingStart(Station& st, int engineIndex);

// Clears the alarm latches and the error-report flags of one engine, so that
// its alarms and board errors are reported again in its new run. Every start
// does it.
void ClearEngineLatches(SharedState& s, int engineIndex);

}  // namespace le
