/*
 * Clears an engine's scheduler flags in nested steps, the disarm running both milder ends first
 * and then setting a hold that the rearm lifts; an index out of range changes nothing.
 */
#include "common/automatic_restarts.h"

#include "state/shared_state.h"

namespace le {

namespace {

bool valid(int i) { return i >= 0 && i < EngineCount; }

}  // namespace

void NotePlannedStop(SharedState& s, int i) {
    if (!valid(i)) return;
    s.PlannedStop[i] = 1;
    s.PhaseSixSeen[i] = 0;
    // Otherwise TakeStoppingSeen could still report a stopping phase agreed before this stop was
    // ordered.
    s.BoardPhases[i].stoppingSeen = false;
    s.RestartWait[i] = 0;
    s.AsymRestartWait[i] = 0;
}

void EndRestartWatches(SharedState& s, int i) {
    if (!valid(i)) return;
    s.NormalRestartWatch[i] = 0;
    s.SymRestartWatch[i] = 0;
    s.AsymRestartWatch[i] = 0;
    s.PlanRestartWatch[i] = 0;
    s.RestartWait[i] = 0;
    s.AsymRestartWait[i] = 0;
    s.PhaseSixSeen[i] = 0;
}

void EndAutomaticRestarts(SharedState& s, int i) {
    if (!valid(i)) return;
    EndRestartWatches(s, i);
    s.AsymArmed[i] = 0;
    s.PlanArmed[i] = 0;
}

void DisarmAutomaticRestarts(SharedState& s, int i) {
    if (!valid(i)) return;
    EndAutomaticRestarts(s, i);
    s.RestartsDisarmed[i] = 1;
}

void RearmAutomaticRestarts(SharedState& s, int i) {
    if (!valid(i)) return;
    // Watches and armed flags that a disarm cleared stay 0.
    s.RestartsDisarmed[i] = 0;
}

bool AutomaticRestartsDisarmed(const SharedState& s, int i) { return valid(i) && s.RestartsDisarmed[i] != 0; }

}  // namespace le
