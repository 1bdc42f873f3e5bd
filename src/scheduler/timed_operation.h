#pragma once
// Timed operation: one engine, or all engines together, run for a number of
// whole hours. The dialog OperationDuration takes the hours and starts the
// run; the scheduler tick counts the hours once a minute (OpDurationCountdown)
// and stops what the run started when they are reached. The end of a run
// gives back what its start took: the all-engine run's "Start All LE" and
// the day bars.
//
// Entries: 0..7 one engine (LE1..LE8), 8 all engines. Every engine entry
// that START arms is counted and ended, not only LE1's.
#include <string>

namespace le {

class Station;

// Countdown text: hours as four digits, " h ", minutes as two ("0001 h 05").
std::string CountdownText(long elapsedHours, int minutes);

// The dialog: its one-shot after the load (clear box, engine caption,
// position), START and CANCEL.
void OperationDurationOpening(Station& st);
void OperationDurationStart(Station& st);
void OperationDurationCancel(Station& st);

// The midnight reset has stopped every engine: every timed run under way is
// over (its rows idle, its entry disarmed; the all-engine run gives "Start
// All LE" and the day bars back, as its own end does), unless the
// all-engine run has not been started yet (its dialog still asks for the
// hours) or its walk still starts engines.
void EndTimedRunsAtMidnight(Station& st);

// Engine index i's start ended unmade, or its start said not confirmed was
// not taken back: a timed run of that engine whose engine does not run is
// over, and leaves no end armed that would stop a later start.
void TimedStartNotMade(Station& st, int engineIndex);

// The per-minute countdown of entry e (0..8); the tick runs it for entry 8
// while OpDurationLE is 8, and for an engine inside its Normal row's step.
void OpDurationCountdown(Station& st, int e);

}  // namespace le
