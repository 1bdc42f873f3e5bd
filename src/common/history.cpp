#include "common/history.h"

#include "platform/paths.h"
#include "station/station.h"

namespace le {

namespace {

// The code field: the last three characters of "000" followed by the code,
// so "" and "0" give "000", "7" gives "007", "18" gives "018".
std::string codeField(const std::string& code) {
    std::string padded = "000" + code;
    return padded.substr(padded.size() - 3);
}

}  // namespace

std::string HistoryLine(const std::string& timeText, const std::string& dateText,
                        const std::string& code, const std::string& message) {
    return "  " + timeText + "    " + dateText + "    " + codeField(code) + "    " + message;
}

void AppendHistoryLine(Station& st, const std::string& message) {
    const SharedState& s = st.s;
    std::string line = HistoryLine(s.CurrentTimeText, s.CurrentDateText, s.HistoCode, message) + "\r\n";
    // The history has no error reporting of its own: a line that cannot be
    // appended is passed over (the start-up makes sure the file exists).
    appendFileBytes(hostPath(s.ProgramFolder + "\\Histo.txt"), line);
}

void WriteHisto(Station& st) { AppendHistoryLine(st, st.s.HistoLine); }

}  // namespace le
