#include "scheduler/day_bar_images.h"

#include <algorithm>
#include <optional>

#include "common/error_log.h"
#include "platform/bitmap_file.h"
#include "platform/paths.h"
#include "scheduler/selection_start_form.h"
#include "shell/log_form.h"
#include "station/station.h"

namespace le {

namespace {

std::string faultPlace(const std::string& path) { return "Day bar " + path; }

std::string reasonOrDefault(const std::string& reason) {
    return reason.empty() ? "the picture could not be made" : reason;
}

// Said once for each file: a bar saved at every minute of a stop, or a kept
// picture tried every few seconds, would otherwise fill the list.
void sayNotSaved(Station& st, const FileNotSaved& f) {
    if (!st.s.FaultsReported.insert(faultPlace(f.path)).second) return;
    const std::string text = "Day bar not saved: " + f.path + " (" + f.reason + ")";
    // The path holds the program folder's name, a name from outside.
    st.Log().List4.addItem(outsideText(text));
    LogErrorToFile(st, {"SelectionStart", "SauvTraces", text});
}

void dropHeld(SharedState& s, const std::string& path) {
    auto& held = s.HeldDayBars;
    held.erase(std::remove_if(held.begin(), held.end(), [&](const auto& h) { return h.path == path; }), held.end());
}

// Writes bar i's picture as the file of `date`. A file written supersedes a
// picture kept for it. When it cannot be written: why, and the picture's
// bytes in `keep` when asked (none when no picture could be made).
std::optional<FileNotSaved> saveBar(Station& st, const std::string& date, int i, std::string* keep = nullptr) {
    const std::string path = DayBarImagePath(st.s, date, i);
    const QImage& image = st.SelectionStart().dayBar(i).canvas().image();
    if (image.isNull() || image.width() <= 0 || image.height() <= 0) return FileNotSaved{path, reasonOrDefault({})};
    std::string bytes = encodeBmp24(image);
    if (writeFileAtomic(hostPath(path), bytes)) {
        FaultCleared(st, faultPlace(path));
        dropHeld(st.s, path);
        return std::nullopt;
    }
    const std::string why = reasonOrDefault(lastFileError());
    if (keep) *keep = std::move(bytes);
    return FileNotSaved{path, why};
}

}  // namespace

std::string DayBarImagePath(const SharedState& s, const std::string& date, int i) {
    return s.ProgramFolder + "\\Images_Traces\\" + date + "_0" + std::to_string(i + 2) + ".bmp";
}

std::vector<FileNotSaved> SaveDayBarFiles(Station& st, const std::string& date) {
    std::vector<FileNotSaved> failed;
    for (int i = 0; i < EngineCount; ++i)
        if (auto f = saveBar(st, date, i)) failed.push_back(*f);
    return failed;
}

void SaveDayBars(Station& st, const std::string& date) {
    for (const FileNotSaved& f : SaveDayBarFiles(st, date)) sayNotSaved(st, f);
}

void SauvTraces(Station& st) { SaveDayBars(st, DayBarDate(st.s.CurrentDateText)); }

void ArchiveDayBars(Station& st, const std::string& date) {
    SharedState& s = st.s;
    for (int i = 0; i < EngineCount; ++i) {
        std::string bytes;
        const std::optional<FileNotSaved> f = saveBar(st, date, i, &bytes);
        if (!f) continue;
        sayNotSaved(st, *f);
        if (bytes.empty()) continue;
        dropHeld(s, f->path);
        s.HeldDayBars.push_back({f->path, std::move(bytes)});
    }
    s.HeldDayBarsWait = HeldDayBarsRetryTicks;
}

std::vector<FileNotSaved> WriteHeldDayBarFiles(Station& st) {
    std::vector<FileNotSaved> failed;
    auto& held = st.s.HeldDayBars;
    for (auto it = held.begin(); it != held.end();) {
        if (!writeFileAtomic(hostPath(it->path), it->bytes)) {
            failed.push_back({it->path, reasonOrDefault(lastFileError())});
            ++it;
            continue;
        }
        FaultCleared(st, faultPlace(it->path));
        LogErrorToFile(st, {"SelectionStart", "SauvTraces", "Day bar saved late: " + it->path});
        it = held.erase(it);
    }
    return failed;
}

void WriteHeldDayBars(Station& st) {
    SharedState& s = st.s;
    if (s.HeldDayBars.empty() || --s.HeldDayBarsWait > 0) return;
    s.HeldDayBarsWait = HeldDayBarsRetryTicks;
    for (const FileNotSaved& f : WriteHeldDayBarFiles(st)) sayNotSaved(st, f);
}

}  // namespace le
