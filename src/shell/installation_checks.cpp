#include "shell/installation_checks.h"

#include <sys/stat.h>

#include <map>
#include <optional>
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

namespace {

// When an entry was last written, for the choice of the newest day file
// (seconds and nanoseconds): a link to nothing by the link's own time.
std::optional<std::pair<long long, long>> writtenAt(const fs::path& p) {
    struct stat entry {};
    if (::stat(p.c_str(), &entry) != 0 && ::lstat(p.c_str(), &entry) != 0) return std::nullopt;
    return std::pair<long long, long>(entry.st_mtim.tv_sec, entry.st_mtim.tv_nsec);
}

}  // namespace

void CheckAppendedLogs(Station& st) {
    const std::string& folder = st.s.ProgramFolder;
    std::vector<std::string> logs = {folder + "\\Histo.txt", folder + "\\" + ErrorLogName};
    // Of the day files, the one each engine wrote last: the older ones were
    // whole when the station went on to the next. Whatever stands under a
    // day file's name counts: the recorder would append to it.
    std::map<std::string, std::pair<std::pair<long long, long>, std::string>> newest;
    const std::string statFolder = folder + "\\Stat";
    for (const std::string& name : listEntries(statFolder, "LE-*.cvs")) {
        const auto written = writtenAt(hostPath(statFolder + "\\" + name));
        if (!written) continue;
        const std::string engine = name.substr(0, name.find('_'));
        auto it = newest.find(engine);
        if (it == newest.end() || *written > it->second.first) newest[engine] = {*written, name};
    }
    for (const auto& [engine, file] : newest) logs.push_back(statFolder + "\\" + file.second);
    // Every log is looked at before one is said: saying one appends to
    // Errors.log, which ends a cut last line of the log itself.
    std::vector<std::pair<std::string, LogEnd>> found;
    for (const std::string& path : logs)
        if (LogEnd end = logEnd(hostPath(path)); end.state != LogEnd::State::Whole) found.emplace_back(path, end);
    for (const auto& [path, end] : found) {
        if (end.state == LogEnd::State::Unreadable) {
            // The file the station would fail to append to, named before
            // its first line is lost.
            LogError(st,
                     {"Log", "StartupInitialiser",
                      outsideText(path) + " cannot be read (" + end.why + "): " +
                          (end.takesLines ? "its last line cannot be checked; lines are appended to it all the same"
                                          : "the lines the station appends to it cannot be written")},
                     "StartupInitialiser unreadable log " + path);
            continue;
        }
        LogError(st, {"Log", "StartupInitialiser",
                      outsideText(path) + ": its last line is cut short (the station ended while writing it); the "
                                          "next line written starts on a line of its own"},
                 "StartupInitialiser cut line " + path);
        // Said once: ended now, the cut text stays a line of its own and
        // the file is whole at the next start, whether a line comes to it
        // meanwhile or not. A file that does not take the line end stays
        // cut, and is said again.
        endCutLastLine(hostPath(path));
    }
}

}  // namespace le
