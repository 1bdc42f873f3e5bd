#pragma once
// The day-bar bitmaps in Images_Traces: one file per engine and day, named
// by the day in dotted form followed by "_02.bmp" (LE1) to "_09.bmp" (LE8).
// A bitmap that cannot be written never stops its caller: the error log and
// the error list of the main window name the file and the reason, once until
// it is written again; the exit asks before it ends without it. The start-up loads today's
// files into the bars (shell/startup_files.cpp).
//
// The midnight archive clears the bars after it has saved them: a picture
// the disk does not take then (a full disk) is kept in memory under the day
// it belongs to, and written under that day's name as soon as the disk takes
// it (the scheduler tick tries again a few times a minute; the exit too),
// however many days go by meanwhile.
#include <string>
#include <vector>

#include "common/save_failure.h"

#include "common/day_bar_date.h"  // DayBarDate, shared with the datalogger's day files

namespace le {

class Station;
struct SharedState;

// ProgramFolder\Images_Traces\<date>_02.bmp .. _09.bmp for engine index i.
std::string DayBarImagePath(const SharedState& s, const std::string& date, int i);

// Saves the eight day bars, LE1 first, as the files of the date given, and
// gives the files it could not write with the reason. Says nothing.
std::vector<FileNotSaved> SaveDayBarFiles(Station& st, const std::string& date);

// The same, and a bar that cannot be saved is said once (the error log and
// the error list, naming the file and the reason), until it is saved again.
void SaveDayBars(Station& st, const std::string& date);

// SauvTraces: the eight bars saved as the files of today (CurrentDateText).
void SauvTraces(Station& st);

// The midnight archive's save of the day `date` that the bars hold, before
// they are cleared: as SaveDayBars, and each picture not written is kept
// (replacing one kept for the same file) until WriteHeldDayBars writes it.
void ArchiveDayBars(Station& st, const std::string& date);

// Every scheduler tick: the pictures kept, tried again every
// HeldDayBarsRetryTicks ticks, oldest first; each written is named in the
// error log as saved late, and its failure may be said again later. A
// failure of a try is not said again.
inline constexpr int HeldDayBarsRetryTicks = 15;
void WriteHeldDayBars(Station& st);

// The exit: the pictures kept, tried once now; those still not written, with
// the reason. Says nothing.
std::vector<FileNotSaved> WriteHeldDayBarFiles(Station& st);

}  // namespace le
