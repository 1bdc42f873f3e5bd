#pragma once
// What the scheduler tick draws and keeps on the day bars: the green
// occupation of an engine in Normal mode while it starts or runs, a cyan
// mark for each minute it spends stopping (and all bars saved then), the
// daily archive that saves and clears the bars, and the midnight reset.
namespace le {

class Station;

// Per-minute occupation of engine index i, whose row reads "Normal".
void NormalOccupationStep(Station& st, int i);

// Every tick, unless LE1's LFC-2 probe box of the settings window is ticked:
// the archive when BarsArchived is 0 (bars saved under today's date and
// cleared), then, on each tick of the minute 00:00, the midnight reset: the
// bars of the day that ended saved under that day and cleared, once; the
// daily counters reset and every engine ordered to stop.
void DailyArchiveAndMidnight(Station& st);

}  // namespace le
