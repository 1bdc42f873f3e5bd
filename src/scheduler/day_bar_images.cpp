#include "scheduler/day_bar_images.h"

#include <cctype>
#include <filesystem>
#include <system_error>

#include "platform/paths.h"
#include "scheduler/selection_start_form.h"
#include "shell/log_form.h"
#include "station/station.h"

namespace le {

namespace {

std::string part(const std::string& text, std::size_t start, std::size_t length) {
    return start < text.size() ? text.substr(start, length) : std::string();
}

// One line in the error list, naming the file.
void reportFile(Station& st, const std::string& what, const std::string& path) {
    st.Log().List4.addItem(what + path);
}

// dd.mm.yyyy: digits with the two points where they belong.
bool isDottedDate(const std::string& d) {
    if (d.size() != 10 || d[2] != '.' || d[5] != '.') return false;
    for (std::size_t k : {0, 1, 3, 4, 6, 7, 8, 9})
        if (!std::isdigit(static_cast<unsigned char>(d[k]))) return false;
    return true;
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

void LoadDayBar(Station& st, const std::string& date, int i) {
    const std::string path = DayBarImagePath(st.s, date, i);
    if (!st.SelectionStart().dayBar(i).loadPicture(hostPath(path))) reportFile(st, "Day bar not loaded: ", path);
}

std::string NewestDayBarDay(Station& st) {
    std::string newestKey;
    std::error_code ec;
    const std::filesystem::path folder = hostPath(st.s.ProgramFolder + "\\Images_Traces");
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() < 4 || name.substr(name.size() - 4) != ".bmp") continue;
        if (part(name, 11, 2) != "02") continue;
        const std::string day = part(name, 0, 10);
        if (!isDottedDate(day)) continue;
        const std::string key = day.substr(6, 4) + "." + day.substr(3, 2) + "." + day.substr(0, 2);
        if (key > newestKey) newestKey = key;
    }
    if (newestKey.empty()) return "";
    return newestKey.substr(8, 2) + "." + newestKey.substr(5, 2) + "." + newestKey.substr(0, 4);
}

}  // namespace le
