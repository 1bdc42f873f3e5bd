#pragma once
// Stop orders, which always win over starts still in progress.
//
// A start waits for its engine's parameter read before it gives the start
// command (operation/engine_start.h); a stop of that engine ordered during
// the wait disarms it, so the start command never follows. A start waiting
// for its board's frames to agree is withdrawn. An order to stop
// every engine disarms every waiting start and ends the walk of a collective
// start. Every writer of a stop command goes through these routines, the
// scheduler's too.
namespace le {

class Station;
struct SharedState;

// The stop command of engine index 0..7 (answer slot 2 = 2), and its waiting
// start disarmed or withdrawn.
void OrderEngineStop(SharedState& s, int engineIndex);

// Every engine is about to be stopped ("Stop All LE", an alarm): every
// waiting start is disarmed and a collective start ends its walk. Sets no
// command itself.
void DisarmAllStarts(SharedState& s);

// An alarm's stop of every engine: DisarmAllStarts, then the collective stop
// (Log.Timer16, one engine a second) is enabled. A walk already running goes
// on from the engine it has reached.
void StartCollectiveStop(Station& st);

}  // namespace le
