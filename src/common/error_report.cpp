#include "common/error_report.h"

#include "platform/numbers.h"
#include "common/board_phase.h"
#include "common/history.h"
#include "shell/log_form.h"
#include "state/colors.h"
#include "station/station.h"

namespace le {

namespace {

constexpr int LastKnownCode = 20;
constexpr int CodeEndOfStart = 18;  // reported in orange with the time

// The report flag of a code for an engine; codes above 20 have their own
// table, so that an unknown code is reported once instead of failing.
Byte& reportedFlag(SharedState& s, int numError, int selIndice) {
    if (numError > LastKnownCode) return s.UnknownErrorReportedFlags(numError, selIndice);
    return s.ErrorReportedFlags(numError, selIndice);
}

std::string reportMessage(const SharedState& s, int numError) {
    if (numError > LastKnownCode) return "Unknown error code " + std::to_string(numError);
    return s.ErrorMessages[numError];
}

}  // namespace

void EcrireCodeErreur(Station& st, int numError, int selIndice) {
    SharedState& s = st.s;
    // A board off as its frames agree has no error to report: one frame
    // whose phase digit a fault wrote writes none.
    if (AgreedOrLastPhase(s, selIndice) == 0) return;
    if (numError < 0) numError = 0;  // a board byte is never negative
    Byte& flag = reportedFlag(s, numError, selIndice);
    if (flag == 0) {
        s.HistoLine = "LE" + std::to_string(selIndice + 1) + "  " + reportMessage(s, numError);
        s.HistoCode = std::to_string(numError);
        ListBox& list = st.Log().List4;
        // One text colour for the whole list: each report recolours it.
        list.setForeColor(numError == CodeEndOfStart ? ColorSelected : ColorRed);
        if (numError == CodeEndOfStart) {
            const std::string& t = s.CurrentTimeText;
            std::string hours = t.substr(0, 2);
            std::string minutes = t.size() > 3 ? t.substr(3, 2) : std::string();
            list.addItem(" ------> " + s.HistoLine + "  (" + hours + "h" + minutes + ")");
        } else {
            list.addItem(" Error " + s.HistoLine);
        }
        WriteHisto(st);
        s.HistoCode = "0";
    }
    flag = 1;
}

void ClearErrorReports(SharedState& s, int selIndice) {
    for (int code = 0; code <= LastKnownCode; ++code) s.ErrorReportedFlags(code, selIndice) = 0;
    for (int code = LastKnownCode + 1; code <= 255; ++code) s.UnknownErrorReportedFlags(code, selIndice) = 0;
}

void Dec_Bin(std::uint8_t b, std::string& vSortie) {
    vSortie.clear();
    int value = b;
    for (int mask = 128; mask >= 1; mask /= 2) {
        if (value < mask) {
            vSortie += '0';
        } else {
            value -= mask;
            vSortie += '1';
        }
    }
}

}  // namespace le
