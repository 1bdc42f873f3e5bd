/*
 * Opens settings files and, for each reading, counts the items passed over, so that one bad file
 * gives one log entry instead of one per item. Failed items add to the count, and the destructor
 * makes the entry from it unless takeReport was called first.
 */
#include "common/settings_items.h"

#include "common/error_log.h"

namespace le {

std::optional<LineItemReader> OpenSettingsFile(Station& st, const std::string& window, const std::string& routine,
                                               const std::string& file, const std::string& path) {
    auto r = LineItemReader::open(path);
    // The empty result still goes back, so the caller must test it before reading.
    if (!r) LogError(st, {window, routine, file + ": can't be read, passed over"}, routine + " " + file);
    return r;
}

// oncePlace_ stays empty here, which makes the destructor use LogError rather than ReportOnce.
SettingsItems::SettingsItems(Station& st, std::string window, std::string routine, std::string file)
    : st_(st), window_(std::move(window)), routine_(std::move(routine)), file_(std::move(file)) {}

SettingsItems::SettingsItems(Station& st, std::string window, std::string routine, std::string file,
                             std::string oncePlace)
    : st_(st),
      window_(std::move(window)),
      routine_(std::move(routine)),
      file_(std::move(file)),
      oncePlace_(std::move(oncePlace)) {}

void SettingsItems::passedOver(const std::string& why) {
    if (++passedOver_ == 1) first_ = why;
}

std::string SettingsItems::takeReport() {
    taken_ = true;
    if (passedOver_ == 0) return {};
    return passedOver_ == 1 ? "an item passed over (" + first_ + ")"
                            : std::to_string(passedOver_) + " items passed over (the first: " + first_ + ")";
}

// Uses st_, so the Station must outlive this object.
SettingsItems::~SettingsItems() {
    // Tested before takeReport below, which sets taken_ itself.
    if (taken_) return;
    const std::string what = takeReport();
    if (what.empty()) {
        if (!oncePlace_.empty()) FaultCleared(st_, oncePlace_);
        return;
    }
    if (!oncePlace_.empty())
        ReportOnce(st_, oncePlace_, {window_, routine_, file_ + ": " + what});
    else
        LogError(st_, {window_, routine_, file_ + ": " + what}, routine_ + " " + file_);
}

}  // namespace le
