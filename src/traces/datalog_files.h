#pragma once
// The datalogger's files in the program folder: the channel ticks of each
// engine (LE<n>CochesDatalog2.ini, 27 lines, 1 ticked, 0 unticked) and the
// day files Stat\LE-<n>_<dd.mm.yyyy>.cvs (a header with the creation time and
// date, a line holding one blank, then one record a line, appended).
#include <optional>
#include <string>

#include "traces/datalog_channels.h"

namespace le {

struct SharedState;

// ProgramFolder\LE<n>CochesDatalog2.ini of engine index i.
std::string TickFilePath(const SharedState& s, int engineIndex);
// The ticks of a tick file: a line that reads as the number 1 is ticked; a
// line that is not the number 0 or 1 (no number, out of range, another
// number) or is missing from a short file is unticked and counted, and the
// first such line is named ("line 5: \"1E+309\"").
struct TickFileRead {
    ChannelTicks ticks{};
    int badLines = 0;
    std::string firstBad;
};
// Nothing when the file is missing or unreadable.
std::optional<TickFileRead> ReadTickFile(const SharedState& s, int engineIndex);
// Rewrites the file whole from the ticks. False when it cannot be written.
bool WriteTickFile(const SharedState& s, int engineIndex, const ChannelTicks& ticks);

// ProgramFolder\Stat and the day file of engine index i for the present
// date text.
std::string StatFolder(const SharedState& s);
std::string DayFilePath(const SharedState& s, int engineIndex);
// The two header lines of a new day file.
std::string DayFileHeader(const std::string& timeText, const std::string& dateText);

}  // namespace le
