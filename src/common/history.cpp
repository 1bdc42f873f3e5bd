#include "common/history.h"

#include "common/appended_lines.h"
#include "shell/log_form.h"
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
    // Whole or not at all; a line the file does not take waits for the disk
    // and the failure is said once (common/appended_lines.h).
    AppendLine(st, HistoryFilePath(s), line, {"Log", "WriteHisto", "History lines"});
}

std::string HistoryFilePath(const SharedState& s) { return s.ProgramFolder + "\\Histo.txt"; }

void WriteHisto(Station& st) { AppendHistoryLine(st, st.s.HistoLine); }

void ListAndHistoryLine(Station& st, Color colour, const std::string& line) {
    SharedState& s = st.s;
    LogForm& log = st.Log();
    s.HistoLine = line;
    log.List4.setForeColor(colour);
    log.List4.addItem(s.HistoLine);
    WriteHisto(st);
    s.HistoCode = "0";
}

}  // namespace le
