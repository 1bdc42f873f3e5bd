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
// Sym day half that was running when the midnight reset stopped it is
// started again with a plain start order, as a day half begins (no restart
// is used), and a history line says so. A row whose day half has ended,
// whose cycles were stopped or cancelled or whose mode changed meanwhile is
// left as it is; the note is dropped either way.
void ResumeSymDayHalfAfterMidnight(Station& st, int i);

}  // namespace le
