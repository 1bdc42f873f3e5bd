#pragma once
// Stop orders, which always win over starts still in progress.
//
// A stop of an engine ends its start under way, whatever its stage
// (common/start_life.h): a start waiting for its board's frames or for its
// parameter read never gives its start command, and one on the wire leaves
// it. An order to stop every engine ends every start under way and the walk
// of a collective start. Every writer of a stop command goes through these
// routines, the scheduler's too.
namespace le {

class Station;

// The stop command of engine index 0..7 (answer slot 2 = 2), and its start
// under way ended.
void OrderEngineStop(Station& st, int engineIndex);

// Every engine is about to be stopped ("Stop All LE", an alarm): every start
// under way ends and a collective start ends its walk. Sets no command
// itself.
void DisarmAllStarts(Station& st);

// An alarm's stop of every engine: DisarmAllStarts, then the collective stop
// (Log.Timer16, one engine a second) is enabled. A walk already running goes
// on from the engine it has reached.
void StartCollectiveStop(Station& st);

}  // namespace le
