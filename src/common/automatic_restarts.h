#pragma once
// What a stop does to the schedules of its engine, in one list for every
// stop (common/stop_orders.h says which stop does which). A planned stop of
// a schedule is marked as such (NotePlannedStop). An operator's stop ends
// the restart supervision of every mode (EndRestartWatches); the trace
// menu's "Stop LE" also disarms the gate and the plan windows
// (EndAutomaticRestarts). A stop ordered for safety (the QTH, SHT and LFC
// alarms and Stop Alarm through the collective stop, a board error 3 to 6,
// the "Stop" of an engine's row menu) must moreover never be undone by the
// scheduler: the engine is held, so that no automatic start or restart, in
// any mode, runs it until the operator starts it or chooses its mode again
// (DisarmAutomaticRestarts).
namespace le {

struct SharedState;

// Records that the stop just ordered for engine index i is planned by a
// schedule: its supervision waits are cleared and the stop that follows is
// not taken for a stop of the board's own.
void NotePlannedStop(SharedState& s, int engineIndex);

// Engine index 0..7: the Normal, Sym, Asym and Plan supervision switched
// off, and what a supervision keeps between its ticks (the waits, the
// phase-6 mark) cleared, so that a supervision armed again later counts
// from a stop of its own, never from one before this. The schedules (the
// Sym cycle, the gate, the plan windows) stay armed.
void EndRestartWatches(SharedState& s, int engineIndex);

// EndRestartWatches, and the Asym gate and the Plan windows disarmed. The
// engine's Sym cycle is left as it is.
void EndAutomaticRestarts(SharedState& s, int engineIndex);

// EndAutomaticRestarts, and the engine held (RestartsDisarmed) so that no Sym
// day half, gate or window starts it again.
void DisarmAutomaticRestarts(SharedState& s, int engineIndex);

// The operator has started the engine or chosen its mode again: the hold is
// lifted. The supervision and the schedules come back as the operator arms
// them (list-mode entry, Start button).
void RearmAutomaticRestarts(SharedState& s, int engineIndex);

// True while no schedule may start the engine.
bool AutomaticRestartsDisarmed(const SharedState& s, int engineIndex);

}  // namespace le
