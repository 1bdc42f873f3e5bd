#pragma once
// What the scheduler tick draws and keeps on the day bars: the green
// occupation of an engine while it starts or runs (Normal rows here, Asym
// and Plan rows in their own steps), a cyan mark for each minute a Normal
// engine spends stopping (and all bars saved then), the archive at the
// change of date and the midnight reset.
//
// A bar shows only what ran: a fill starts no earlier than the run it
// shows (00:00 for a run that goes on from the day before), nor than the
// opening of a gate or window, and never reaches past the present minute.
// A run is seen only while its board talks (common/board_silence.h): a
// silent board's bar stops filling at its last frame, and a new run begins
// when frames come back.
// What was drawn or loaded for today stays on the bars until the change of
// date saves them under their day and clears them; any other save writes
// what is drawn and clears nothing.
#include <string>

namespace le {

class Station;
class PictureBox;
struct SharedState;

// Every tick, before the minute's bookkeeping: the run of each engine (the
// tick sees its board report phases 1 to 5) and the minute it began.
void NoteRuns(Station& st);

// The bar x a fill of engine index i may start from: its run's start, and
// no earlier than notBefore.
long RunFillFrom(const SharedState& s, int i, long notBefore);

// A green fill from..to on the bar, both bar x; nothing when from lies past to.
void FillRun(PictureBox& bar, long from, long to);

// Per-minute occupation of engine index i, whose row reads "Normal".
void NormalOccupationStep(Station& st, int i);

// Every tick, unless LE1's LFC-2 probe box of the settings window is ticked:
// the archive when the date has changed (the bars saved under the day they
// hold, once, and cleared), then, on each tick of the minute 00:00, the
// midnight reset: the daily counters reset and every engine ordered to stop
// (a Sym row stopped in its day half is noted, to start again after the
// stop minute). Each engine the stop stops (a start on its way, a board
// starting or running) is said once, in the error list and the history
// (MidnightStopLine), and the timed runs it ends are ended.
void DailyArchiveAndMidnight(Station& st);

// "LE3  Stop LE (midnight)" for engine number 3.
std::string MidnightStopLine(int engineNumber);

}  // namespace le
