#pragma once
// The stop of an engine: one act, the same from every control and every
// rule, that wins over everything that would undo it.
//
// Every stop, whoever gives it (the row menu's "Stop", the trace menu's
// "Stop LE", the hardware-test "Stop", "Stop All LE" for each engine it
// stops, the end of a timed run, midnight, a Sym night half, a gate or plan
// window closing, the light regulation, an alarm, a board's error or its
// own stop request), goes through StopEngine, which always:
//  - sets the stop order (answer slot 2 = 2): it goes to the board with
//    every answer until a new start, also on a port closed now, where it
//    stands until the port opens again;
//  - ends the engine's start under way, whatever its stage
//    (common/start_life.h), and the watch of a start said not confirmed
//    (common/start_on_wire.h): nothing takes back a start a stop ended;
//  - takes the engine out of a collective start's walk that has not
//    reached it yet (EngineStopOrders);
//  - ends the automatic restarts that would undo it, as its giver asks
//    (StopBy): no stop but the board's own is ever taken by a supervision
//    for a stop of the board's own.
// What differs between the controls (a history line or none, the QTH lamps,
// the tile, a Sym cycle kept or ended, the list mode) stays with them.
namespace le {

class Station;
struct SharedState;

// Who gives a stop, and so what becomes of the engine's automatic restarts.
enum class StopBy : unsigned char {
    // The board asked for it (its stop request): the supervision of its
    // mode restarts it as after any stop of its own, when the run was one
    // the station ordered; a run it gave no order for is not restarted.
    Board,
    // A schedule's planned stop (a timed run's end, midnight, a Sym night
    // half, a gate or plan window closing, the light regulation): the
    // schedule stays armed, the stop is never taken for one of the board's
    // own.
    Schedule,
    // The operator's stop of a run ("Stop All LE", the hardware-test
    // "Stop"): the restart supervision of every mode ends; the schedules
    // stay armed.
    Operator,
    // The trace menu's "Stop LE": the supervision ends, and the gate and
    // the plan windows are disarmed too.
    OperatorEndsSchedules,
    // A stop for safety (an alarm, a board's fan error) or the row menu's
    // "Stop": no schedule starts the engine again until the operator does.
    Held,
};

// Engine index 0..7 stopped, as above.
void StopEngine(Station& st, int engineIndex, StopBy by);

// Whether engine i's board may run: an order to run stands, a start is
// under way or said not confirmed, or its frames do not agree (nor last
// agreed) that it is off. An engine already ordered to stop whose board
// is not known to run has been stopped already.
bool EngineMayRun(Station& st, int engineIndex);

// Every engine is about to be stopped ("Stop All LE", an alarm): every
// start under way ends, every start said not confirmed is no longer
// watched, and a collective start ends its walk. Sets no command itself.
void DisarmAllStarts(Station& st);

// An alarm's stop of every engine: DisarmAllStarts, every engine's automatic
// restarts held at once (until the operator starts it or chooses its mode),
// then the collective stop (Log.Timer16, one engine a second) is enabled. A walk already running goes
// on from the engine it has reached.
void StartCollectiveStop(Station& st);

}  // namespace le
