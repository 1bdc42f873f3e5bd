#pragma once
// The day-bar bitmaps in Images_Traces: one file per engine and day, named
// by the day in dotted form followed by "_02.bmp" (LE1) to "_09.bmp" (LE8).
// A bitmap that cannot be written never stops its caller: the error log and
// the error list of the main window name the file and the reason, once until
// it is written again; the exit asks before it ends without it. The start-up loads today's
// files into the bars (shell/startup_files.cpp).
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

}  // namespace le
