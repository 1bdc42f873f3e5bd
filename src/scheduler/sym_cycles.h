#pragma once
// The symmetric day/night cycles: each engine's cycle timer on the
// start-selection window (Timer4..Timer9, Timer16, Timer17; one step a
// minute, every 2 seconds in the minutes test mode) counts the steps of the
// half cycle, stops the engine at the end of a day half, starts it again at
// the end of a night half until the cycles asked for are done, writes one
// history line per cycle and draws the cycle's progress on the day bar one
// step late.
namespace le {

class Station;

// One step of the cycle timer of engine index i.
void SymCycleStep(Station& st, int i);

// Every tick, for every engine: once the midnight stop minute is over, a
// Sym day half whose board was running (as frames agreed) when the midnight
// reset stopped it is started again, as every start the station orders,
// with its parameter read, once frames agree its board is back in phase 0
// (no restart is used). A row whose day half has ended, whose cycles were
// stopped or cancelled or whose mode changed meanwhile, or whose board runs
// already, is left as it is, and the note is dropped.
void ResumeSymDayHalfAfterMidnight(Station& st, int i);

}  // namespace le
