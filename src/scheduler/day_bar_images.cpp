#include "scheduler/day_bar_images.h"

#include "common/error_log.h"
#include "platform/paths.h"
#include "scheduler/selection_start_form.h"
#include "shell/log_form.h"
#include "station/station.h"

namespace le {

std::string DayBarImagePath(const SharedState& s, const std::string& date, int i) {
    return s.ProgramFolder + "\\Images_Traces\\" + date + "_0" + std::to_string(i + 2) + ".bmp";
}

std::vector<FileNotSaved> SaveDayBarFiles(Station& st, const std::string& date) {
    SelectionStartForm& w = st.SelectionStart();
    std::vector<FileNotSaved> failed;
    for (int i = 0; i < EngineCount; ++i) {
        const std::string path = DayBarImagePath(st.s, date, i);
        if (w.dayBar(i).savePicture(hostPath(path))) {
            FaultCleared(st, "Day bar " + path);
            continue;
        }
        const std::string reason = lastFileError();
        failed.push_back({path, reason.empty() ? "the picture could not be made" : reason});
    }
    return failed;
}

void SaveDayBars(Station& st, const std::string& date) {
    // Said once for each file: a bar saved at every minute of a stop would
    // otherwise fill the list.
    for (const FileNotSaved& f : SaveDayBarFiles(st, date)) {
        if (!st.s.FaultsReported.insert("Day bar " + f.path).second) continue;
        const std::string text = "Day bar not saved: " + f.path + " (" + f.reason + ")";
        st.Log().List4.addItem(text);
        LogErrorToFile(st, {"SelectionStart", "SauvTraces", text});
    }
}

void SauvTraces(Station& st) { SaveDayBars(st, DayBarDate(st.s.CurrentDateText)); }

}  // namespace le
