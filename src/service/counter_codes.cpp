#include "service/counter_codes.h"

#include <filesystem>

#include "common/error_log.h"
#include "common/secret_file.h"
#include "common/station_config.h"
#include "platform/line_item_file.h"
#include "platform/paths.h"
#include "service/usures_form.h"
#include "station/station.h"

namespace le {

const std::array<const char*, 3> CounterCodeKeys{"s_lamp_reset_code", "h_lamp_reset_code", "magnetron_reset_code"};
const std::array<const char*, 3> CounterNames{"S-Lamp", "H-Lamp", "Magnetron"};

bool CreateCounterCodesFile() {
    // Nothing replaces what stands in its place (a folder, a link to nothing).
    if (fileExists(CounterCodesFilePath) || dirExists(CounterCodesFilePath) ||
        !strangeEntry(CounterCodesFilePath).empty())
        return false;
    const auto config = readStationConfig();
    LineItemWriter w;
    for (const char* key : CounterCodeKeys) {
        const auto it = config.find(key);
        if (it == config.end() || !usableSecret(it->second)) return false;
        w.quoted(it->second);
    }
    // The system folders may not exist on this drive C:.
    std::error_code ec;
    std::filesystem::create_directories(hostPath("C:\\WINDOWS\\system32"), ec);
    return w.save(CounterCodesFilePath, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

void ReadCounterCodesTick(Station& st) {
    SharedState& s = st.s;
    for (int k = 0; k < 3; ++k) s.CounterResetCodes[k].clear();
    s.CounterCodesFault.clear();
    CreateCounterCodesFile();
    const SecretFile file = ReadSecretFile(CounterCodesFilePath, 3);
    if (file.fault.empty()) {
        for (int k = 0; k < 3; ++k) s.CounterResetCodes[k] = file.items[static_cast<std::size_t>(k)];
        FaultCleared(st, "access-code file");
    } else if (fileExists(CounterCodesFilePath) || dirExists(CounterCodesFilePath) ||
               !strangeEntry(CounterCodesFilePath).empty()) {
        // A missing file is the configuration's matter (said at the press);
        // a damaged one is said here, once, and at every press.
        s.CounterCodesFault = file.fault;
        ReportOnce(st, "access-code file",
                   {"Usures", "Timer1.Timer",
                    std::string(CounterCodesFilePath) + " cannot be read: " + file.fault + "; no counter can be reset"});
    }
    st.Usures().Timer1.setEnabled(false);
}

}  // namespace le
