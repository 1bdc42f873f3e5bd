#pragma once
// What an alarm stop does to the schedules of its engine. A stop ordered for
// safety (the QTH, SHT and LFC alarms and Stop Alarm through the collective
// stop, a board error 3 to 6, the "Stop" of an engine's row menu) must never
// be undone by the scheduler: every automatic start and restart of that
// engine, in every mode, is disarmed until the operator starts the engine or
// chooses its mode again.
namespace le {

struct SharedState;

// Engine index 0..7: the Normal, Sym, Asym and Plan supervision switched
// off, the Asym gate and the Plan windows disarmed, the waits cleared, and
// the engine held (RestartsDisarmed) so that no Sym day half, gate or window
// starts it again.
void DisarmAutomaticRestarts(SharedState& s, int engineIndex);

// The operator has started the engine or chosen its mode again: the hold is
// lifted. The supervision and the schedules come back as the operator arms
// them (list-mode entry, Start button).
void RearmAutomaticRestarts(SharedState& s, int engineIndex);

// True while no schedule may start the engine.
bool AutomaticRestartsDisarmed(const SharedState& s, int engineIndex);

}  // namespace le
