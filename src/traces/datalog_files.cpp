/*
 * Names the recorder's files, reads and writes the tick files and makes the header of a day file.
 * Line k + 1 of a tick file belongs to channel k, an order the reader and the writer must share.
 */
#include "traces/datalog_files.h"

#include "common/day_bar_date.h"
#include "platform/errors.h"
#include "platform/line_item_file.h"
#include "platform/numbers.h"
#include "state/shared_state.h"

namespace le {

std::string TickFilePath(const SharedState& s, int engineIndex) {
    return s.ProgramFolder + "\\LE" + std::to_string(engineIndex + 1) + "CochesDatalog2.ini";
}

std::optional<TickFileRead> ReadTickFile(const SharedState& s, int engineIndex) {
    auto in = LineItemReader::open(TickFilePath(s, engineIndex));
    if (!in) return std::nullopt;
    TickFileRead read;
    for (int k = 0; k < DataloggerChannelCount; ++k) {
        const std::optional<std::string> line = in->atEnd() ? std::nullopt : std::optional(in->readLine());
        const std::optional<double> v = line ? toNumber(*line) : std::nullopt;
        // An empty optional never equals 1.0, so a missing or unreadable line comes out unticked.
        read.ticks[k] = v == 1.0;
        if (v == 1.0 || v == 0.0) continue;
        if (read.badLines++ == 0)
            read.firstBad = "line " + std::to_string(k + 1) + ": " + (line ? quotedItem(*line) : std::string("missing"));
    }
    return read;
}

bool WriteTickFile(const SharedState& s, int engineIndex, const ChannelTicks& ticks) {
    LineItemWriter out;
    for (bool t : ticks) out.number(t ? 1 : 0);
    return out.save(TickFilePath(s, engineIndex));
}

std::string StatFolder(const SharedState& s) { return s.ProgramFolder + "\\Stat"; }

// The name follows CurrentDateText, so a new date leads to a new file. The folder is not created
// here.
std::string DayFilePath(const SharedState& s, int engineIndex) {
    return StatFolder(s) + "\\LE-" + std::to_string(engineIndex + 1) + "_" + DayBarDate(s.CurrentDateText) + ".cvs";
}

std::string DayFileHeader(const std::string& timeText, const std::string& dateText) {
    // The recorder's isHeader recognises a waiting header by this exact ending, so the two must
    // change together.
    return WithoutCommas(timeText) + "," + WithoutCommas(dateText) + "\r\n \r\n";
}

}  // namespace le
