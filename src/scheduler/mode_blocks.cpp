// The schedule modes' blocks of the tick. They do nothing yet: the daily
// gate, the Plan windows, the automatic restarts of Normal and Sym rows and
// the blinking Start buttons come with the schedule modes.
#include "scheduler/mode_blocks.h"

namespace le {

void AsymGateStep(Station&, int) {}
void PlanWindowStep(Station&, int) {}
void NormalSupervisionStep(Station&, int) {}
void SymSupervisionStep(Station&, int) {}
void StartButtonColours(Station&) {}

}  // namespace le
