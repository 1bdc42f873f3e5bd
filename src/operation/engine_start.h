#pragma once
// The start of an engine: its 32 parameter registers are read from its board
// through the station's one transfer slot, listed in the read-settings
// window, the start registers copied, and only then is the start command
// given. Every start the station orders goes through LectParamStamp; the
// collective start and the alarm-clearing road go through StartLERoutine.
//
// The read has a time limit: only a bank reply of the engine itself ends its
// wait; when the read fails (link/read_requests.h: no answer carried its
// request, or no reply came, within their bounds) the engine is not started
// and the station says so in the error list and the history. Another
// engine's read in the slot goes first, within its own bounds. While it waits the station goes on running (answers,
// timers, user actions). A stop of the engine, or of every engine, ordered
// during the wait wins: the start gives no start command
// (common/stop_orders.h).
#include <string>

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
void StartLERoutine(Station& st, int LP_Active);

// Starts engine index engineIndex (0..7) after reading its parameters.
// Returns at once, changing nothing, unless its port is open, its frames are
// in step and it is in phase 0. True when the start command was given; false
// when the read failed or a stop came during it.
bool LectParamStamp(Station& st, int engineIndex);

// One line in the main window's error list (turned red) and the same line
// in the history: the engine's name "LE<n>", two blanks and the message, for
// a start that did not take place ("Settings not read, LE not started ").
void ReportEngineNotStarted(Station& st, int engineIndex, const std::string& message);

// Clears the alarm latches and the error-report flags of one engine, so that
// its alarms and board errors are reported again in its new run. Every start
// does it.
void ClearEngineLatches(SharedState& s, int engineIndex);

}  // namespace le
