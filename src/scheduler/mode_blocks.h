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

}  // namespace le
