#pragma once
// The day-bar bitmaps in Images_Traces: one file per engine and day, named
// by the day in dotted form followed by "_02.bmp" (LE1) to "_09.bmp" (LE8).
// A bitmap that cannot be written or read never stops its caller: the error
// list of the main window gets one line naming the file.
#include <string>

#include "common/day_bar_date.h"  // DayBarDate, shared with the datalogger's day files

namespace le {

class Station;
struct SharedState;

// ProgramFolder\Images_Traces\<date>_02.bmp .. _09.bmp for engine index i.
std::string DayBarImagePath(const SharedState& s, const std::string& date, int i);

// Saves the eight day bars, LE1 first, as the files of the date given.
void SaveDayBars(Station& st, const std::string& date);

// SauvTraces: the eight bars saved as the files of today (CurrentDateText).
void SauvTraces(Station& st);

// Loads the file of the date given as the picture of engine i's bar.
void LoadDayBar(Station& st, const std::string& date, int i);

// The newest day (dd.mm.yyyy) of the LE1 files in Images_Traces, by year,
// month and day; "" when there is none. Names that do not carry such a date
// in their first ten characters are passed over.
std::string NewestDayBarDay(Station& st);

}  // namespace le
