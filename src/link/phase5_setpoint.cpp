#include "link/phase5_setpoint.h"

#include "platform/errors.h"
#include "platform/line_item_file.h"
#include "platform/numbers.h"
#include "shell/log_form.h"
#include "station/station.h"

namespace le {

std::optional<std::array<int, 8>> readPhase5Setpoints(const std::string& programFolder) {
    auto file = LineItemReader::open(programFolder + "\\ConsignePW2.ini");
    if (!file) return std::nullopt;
    std::array<int, 8> items{};
    try {
        for (int& item : items) item = cbyte(file->readNumber());
    } catch (const RuntimeError&) {
        return std::nullopt;
    }
    return items;
}

void LoadPhase5Setpoint(Station& st, int i) {
    SharedState& s = st.s;
    const auto items = readPhase5Setpoints(s.ProgramFolder);
    if (!items) return;
    for (int j = 0; j < 8; ++j) s.PowerSetpoint[j] = (*items)[static_cast<std::size_t>(j)];
    const int own = (*items)[static_cast<std::size_t>(i)];
    resumeNext([&] { st.Log().Label15[i].setCaption(cstr(own * 10)); });
    s.PowerCommand[i] = own;
    s.SetpointLoaded[i] = 1;
}

}  // namespace le
