#include "shell/installation_checks.h"

#include <string>
#include <system_error>

#include "common/error_log.h"
#include "platform/paths.h"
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
                                winFolder + "\\" + removed.filename().string() +
                                    ": removed, the temporary file of a save that was interrupted"});
    }
}

void CheckInstallationSettingsAccess(Station& st) {
    const fs::path conf = stationConfigPath();
    std::error_code ec;
    const fs::perms perms = fs::status(conf, ec).permissions();
    if (ec || !fs::exists(conf, ec)) return;
    if ((perms & (fs::perms::group_read | fs::perms::others_read)) == fs::perms::none) return;
    LogError(st, {"Log", "StartupInitialiser",
                  conf.string() + " holds the default passwords and can be read by group or others: "
                                  "make it owner-only (chmod 600)"});
}

}  // namespace le
