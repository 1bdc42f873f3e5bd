#pragma once
// The engines' ports opened as a user does it: "Connect/Disconnect" on the
// main window, then in the COM-port window engine i on COM i+1 activated for
// each i given, the others not, and "OK"; then time for the frames to get in
// step, until the phase the boards' frames agree on is known (the start road
// reads it).
#include <functional>
#include <string>
#include <vector>

#include "common/board_phase.h"
#include "shell/configuration_rs232_form.h"
#include "shell/log_form.h"
#include "station/station.h"

namespace le {

inline void ConnectEngines(Station& st, const std::vector<int>& engines,
                           const std::function<void(long long ms)>& advance,
                           const std::function<bool(int port)>& hasBoard) {
    st.Log().ActiveDesactiveRS232.userClick();
    ConfigurationRS232Form& w = st.ConfigurationRS232();
    for (int i = 0; i < EngineCount; ++i) {
        bool on = false;
        for (int e : engines) on = on || e == i;
        w.Text1[i].setText(std::to_string(i + 1));
        w.Check1[i].setValue(on ? 1 : 0);
    }
    w.Command1.userClick();
    advance(1500);
    for (int k = 0; k < 40; ++k) {
        bool agreed = true;
        for (int e : engines) agreed = agreed && (!hasBoard(e + 1) || KnownPhase(st.s, e) != NoKnownPhase);
        if (agreed) break;
        advance(100);
    }
}

}  // namespace le
