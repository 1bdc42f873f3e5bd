#include "shell/installation_checks.h"

#include <map>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "common/error_log.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "service/counter_codes.h"
#include "shell/login.h"
#include "shell/password_defaults.h"
#include "station/station.h"

namespace le {

void RemoveInterruptedSaves(Station& st) {
    const std::string& folder = st.s.ProgramFolder;
    for (const std::string& winFolder : {folder, folder + "\\Img", folder + "\\Images_Traces", folder + "\\Stat",
                                         std::string("C:\\WINDOWS"), std::string("C:\\WINDOWS\\system32")}) {
        const fs::path host = hostPath(winFolder + "\\");
        if (host.empty()) continue;
        for (const fs::path& removed : removeLeftoverTempFiles(host))
            LogErrorToFile(st, {"Log", "StartupInitialiser",
                                winFolder + "\\" + outsideText(removed.filename().string()) +
                                    ": removed, the temporary file of a save that was interrupted"});
    }
}

namespace {

// A file of secrets that group or others may read or write, or a folder in
// its place, is named in the error log and the error list (its own line).
void checkOwnerOnly(Station& st, const fs::path& file, const std::string& holds) {
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    if (ec || !fs::exists(status)) return;
    const std::string kind = "StartupInitialiser " + file.string();
    if (fs::is_directory(status)) {
        LogError(st, {"Log", "StartupInitialiser",
                      file.string() + " is a folder, where the file that holds " + holds + " belongs: remove it"},
                 kind);
        return;
    }
    const fs::perms perms = status.permissions();
    const bool read = (perms & (fs::perms::group_read | fs::perms::others_read)) != fs::perms::none;
    const bool write = (perms & (fs::perms::group_write | fs::perms::others_write)) != fs::perms::none;
    if (!read && !write) return;
    const std::string may = read && write ? "read and written" : read ? "read" : "written";
    LogError(st, {"Log", "StartupInitialiser",
                  file.string() + " holds " + holds + " and can be " + may +
                      " by group or others: make it owner-only (chmod 600)"},
             kind);
}

}  // namespace

void CheckInstallationSettingsAccess(Station& st) {
    checkOwnerOnly(st, stationConfigPath(), "the default passwords");
    // A configuration that cannot be used gives no default password and no
    // access code: said here once (a folder in its place was just named).
    if (const std::string fault = stationConfigFault(); !fault.empty() && fault != "a folder stands in its place")
        LogError(st, {"Log", "StartupInitialiser",
                      stationConfigPath().string() + " cannot be used: " + fault +
                          "; no default password or access code is taken from it"},
                 "StartupInitialiser " + stationConfigPath().string() + " content");
    checkOwnerOnly(st, hostPath(PasswordFilePath), "the passwords");
    checkOwnerOnly(st, hostPath(CounterCodesFilePath), "the counter reset codes");
}

void FindCutLastLines(Station& st) {
    const std::string& folder = st.s.ProgramFolder;
    std::vector<std::string> logs = {folder + "\\Histo.txt", folder + "\\" + ErrorLogName};
    // Of the day files, the one each engine wrote last: the older ones were
    // whole when the station went on to the next.
    std::map<std::string, std::pair<fs::file_time_type, std::string>> newest;
    const std::string stat = folder + "\\Stat";
    for (const std::string& name : listFiles(stat, "LE-*.cvs")) {
        std::error_code ec;
        const fs::file_time_type written = fs::last_write_time(hostPath(stat + "\\" + name), ec);
        if (ec) continue;
        const std::string engine = name.substr(0, name.find('_'));
        auto it = newest.find(engine);
        if (it == newest.end() || written > it->second.first) newest[engine] = {written, name};
    }
    for (const auto& [engine, file] : newest) logs.push_back(stat + "\\" + file.second);
    // Every log is looked at before one is said: saying one appends to
    // Errors.log, which ends a cut last line of the log itself.
    std::vector<std::string> cut;
    for (const std::string& path : logs)
        if (lastLineCut(hostPath(path))) cut.push_back(path);
    for (const std::string& path : cut)
        LogError(st, {"Log", "StartupInitialiser",
                      outsideText(path) + ": its last line is cut short (the station ended while writing it); the "
                                          "next line written starts on a line of its own"},
                 "StartupInitialiser cut line " + path);
}

}  // namespace le
