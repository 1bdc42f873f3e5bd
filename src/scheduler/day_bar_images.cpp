#include "scheduler/day_bar_images.h"

#include "platform/paths.h"
#include "scheduler/selection_start_form.h"
#include "shell/log_form.h"
#include "station/station.h"

namespace le {

namespace {

// One line in the error list, naming the file.
void reportFile(Station& st, const std::string& what, const std::string& path) {
    st.Log().List4.addItem(what + path);
}

}  // namespace

std::string DayBarImagePath(const SharedState& s, const std::string& date, int i) {
    return s.ProgramFolder + "\\Images_Traces\\" + date + "_0" + std::to_string(i + 2) + ".bmp";
}

void SaveDayBars(Station& st, const std::string& date) {
    SelectionStartForm& w = st.SelectionStart();
    for (int i = 0; i < EngineCount; ++i) {
        const std::string path = DayBarImagePath(st.s, date, i);
        if (!w.dayBar(i).savePicture(hostPath(path))) reportFile(st, "Day bar not saved: ", path);
    }
}

void SauvTraces(Station& st) { SaveDayBars(st, DayBarDate(st.s.CurrentDateText)); }

}  // namespace le
