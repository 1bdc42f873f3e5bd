#pragma once
// Taking the items of one settings file, one statement per item, as every
// reader of the station's settings files does: an item that cannot be taken
// (missing from a short file, not a number, out of its control's range)
// leaves its target as it was, and the reading goes on with the next item.
// What was passed over is written once to the error log when the reading
// ends: the file, how many items were passed over and why the first was.
//
//     SettingsItems item(st, "Log", "StartupInitialiser", "ConsignePW2.ini");
//     item([&] { s.PowerSetpoint[0] = cint(r.readNumber()); });
#include <optional>
#include <string>
#include <utility>

#include "platform/errors.h"
#include "platform/line_item_file.h"

namespace le {

class Station;

// Opens a settings file that exists for reading; when it cannot be read, the
// reading is passed over and written to the error log (window, routine, the
// file's name).
std::optional<LineItemReader> OpenSettingsFile(Station& st, const std::string& window, const std::string& routine,
                                               const std::string& file, const std::string& path);

class SettingsItems {
public:
    // The window whose settings the file holds (or whose routine reads it),
    // the reading routine, and the file's name.
    SettingsItems(Station& st, std::string window, std::string routine, std::string file);
    // A file read again during the run (a window's own reading after the
    // start-up's): what was passed over is said once for the place, until
    // a reading takes every item again (common/error_log.h: ReportOnce).
    SettingsItems(Station& st, std::string window, std::string routine, std::string file, std::string oncePlace);
    ~SettingsItems();
    SettingsItems(const SettingsItems&) = delete;
    SettingsItems& operator=(const SettingsItems&) = delete;

    // Runs the statement that takes the next item; false when a run-time
    // error passed it over.
    template <class F>
    bool operator()(F&& statement) {
        try {
            std::forward<F>(statement)();
            return true;
        } catch (const RuntimeError& e) {
            passedOver(e.what());
            return false;
        }
    }

    // What was passed over so far, as the error log says it after the
    // file's name ("3 items passed over (the first: ...)"), empty when
    // nothing was; taken by a caller that says it itself, with more: the end
    // of the reading then says nothing (nor clears its place).
    std::string takeReport();

private:
    void passedOver(const std::string& why);

    Station& st_;
    std::string window_, routine_, file_;
    std::string oncePlace_;
    int passedOver_ = 0;
    std::string first_;
    bool taken_ = false;
};

}  // namespace le
