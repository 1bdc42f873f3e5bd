#pragma once
// The scheduler tick, SelectionStart.Timer25: every second, whether the
// start-selection window is shown or not, and never inside itself (a tick
// that waits in a pump or a read holds the next one back).
namespace le {

class Station;

// One tick, its fifteen steps in order:
//   1 LFC-3 dialog's clock read-out; 2 hour and minute texts;
//   3 TimeCursorX; 4 time box; 5 heartbeat; 6 LFC-3 dialog's phase read-out;
//   7 per-minute bookkeeping (scale redraw request, timed-operation
//     countdowns, Normal occupation bars); 8 daily archive and midnight
//     reset; 9 LFC-3 threshold frames; 10-13 the Asym, Plan, Normal and Sym
//     blocks of LE1 to LE8; 14 Start-button colours; 15 one event pump.
void SchedulerTick(Station& st);

// WriteLog: one history line with StartLogMessage as its message and
// HistoCode as its code (neither is changed).
void WriteLog(Station& st);

}  // namespace le
