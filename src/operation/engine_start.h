#pragma once
// The start road. The start of an engine: its 32 parameter registers are
// read from its board through the station's one transfer slot, listed in the
// read-settings window, the start registers copied, and only then is the
// start command let onto the wire (common/start_on_wire.h), with its history
// line. Every start the station orders goes through LectParamStamp; the
// collective start and the alarm-clearing road go through StartLERoutine.
//
// A start given while the board's phase is not known (its port closed, its
// frames out of step, silent or not yet agreeing) does not wait in a nested
// loop: it is kept as the engine's waiting start (`StartWaiting`) and the
// start road carries it out, read first, once the frames agree, however long
// that takes, unless a stop or a cancel withdrew it meanwhile. A start that
// cannot be made (the board in a stopping phase, the read failed, the login
// pane up after the wait of an operator's start) is said in the error list
// and the history, in a box too where the operator asked for it, and its
// start-selection row is shown not started. A board found running already is
// no failure: a standing order then counts as taken.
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

// Who asked for a start: a schedule (no box, made behind the login pane
// too), the operator for one engine (a box says a start that cannot be
// made), or the operator's collective start (said in the lists only). The
// operator's starts are not made while the login pane is up.
enum class StartBy : unsigned char { Schedule = 1, Operator = 2, Walk = 3 };

// LP_Active: the LE number 1..8, or 0 to put the Alarms menu captions back
// only. Clears the previous run's alarm marks and latches, loads the alarm
// windows, closes the read-settings window, then starts the engine.
void StartLERoutine(Station& st, int LP_Active, StartBy by = StartBy::Schedule);

// Starts engine index engineIndex (0..7) after reading its parameters.
// True when the start command was let onto the wire; false when the start
// waits for the board's frames to agree, was already under way, could not
// be made (said), or a stop came during the read (the stop wins).
bool LectParamStamp(Station& st, int engineIndex, StartBy by = StartBy::Schedule);

// A start asked from a timer that counts its own ticks (a Sym cycle's
// minutes): made as LectParamStamp makes it, but from the event loop once the
// handler has ended, so that the read's wait never delays the timer's ticks.
void StartAfterThisHandler(Station& st, int engineIndex, StartBy by = StartBy::Schedule);

// Engine i's waiting start, once its frames agree: read, then started, or
// said. Runs from the event loop, never inside a frame's handler.
void CarryOutWaitingStart(Station& st, int engineIndex);

// One line in the main window's error list (turned red) and the same line
// in the history: the engine's name "LE<n>", two blanks and the message, for
// a start that did not take place ("Settings not read, LE not started ").
void ReportEngineNotStarted(Station& st, int engineIndex, const std::string& message);

// Clears the alarm latches and the error-report flags of one engine, so that
// its alarms and board errors are reported again in its new run. Every start
// does it.
void ClearEngineLatches(SharedState& s, int engineIndex);

}  // namespace le
