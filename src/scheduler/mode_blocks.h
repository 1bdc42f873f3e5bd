#pragma once
// The mode blocks of the scheduler tick, run for LE1 to LE8 in this order,
// all blocks of one mode before those of the next: the Asym daily gate, the
// Plan windows, the Normal-mode supervision and the Sym day-half
// supervision; then the colours of the eight Start buttons. Each block
// opens with the test of its engine's mode caption. Defined in
// asym_gate.cpp, plan_windows.cpp, normal_supervision.cpp and
// start_button_colours.cpp.
namespace le {

class Station;

void AsymGateStep(Station& st, int i);           // tick step 10
void PlanWindowStep(Station& st, int i);         // tick step 11
void NormalSupervisionStep(Station& st, int i);  // tick step 12
void SymSupervisionStep(Station& st, int i);     // tick step 13
void StartButtonColours(Station& st);            // tick step 14

// Whether engine index i's block will start it again by itself, should it
// be found back in phase 0 now: its Asym gate or a Plan window is armed,
// open and has restarts left (a board reset there is started anew), or its
// Normal or Sym supervision saw it stop on its own and has restarts left.
bool AsymGateRestarts(Station& st, int i);
bool PlanWindowRestarts(Station& st, int i);
bool SupervisionRestarts(Station& st, int i);
inline bool ScheduleRestarts(Station& st, int i) {
    return AsymGateRestarts(st, i) || PlanWindowRestarts(st, i) || SupervisionRestarts(st, i);
}

}  // namespace le
