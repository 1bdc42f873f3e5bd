#pragma once
// Real-time tests with one board on COM1: the station opens LE1's port by
// the user's road, and the simulator's output is counted.
#include <string>

#include "e2e/e2e_support.h"
#include "shell/configuration_rs232_form.h"
#include "shell/log_form.h"
#include "shell/software_settings_form.h"
#include "station/station.h"

namespace le::e2e {

inline int countOf(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// Once "Connect/Disconnect" is usable: LE1 alone ticked in the settings,
// "Connect/Disconnect", COM1 for LE1 in the COM-port window, "OK".
inline void openLe1ByTheUsersRoad(Station& st, RealLoop& real) {
    LogForm& log = st.Log();
    CommandButton& connect = log.ActiveDesactiveRS232;
    ASSERT_TRUE(real.waitFor([&] { return connect.enabled(); }, kPatienceMs));
    SoftwareSettingsForm& settings = st.SoftwareSettings();
    for (int i = 0; i < 8; ++i) settings.Check1[i].setValue(i == 0 ? 1 : 0);
    connect.userClick();
    ConfigurationRS232Form& w = st.ConfigurationRS232();
    for (int i = 0; i < 8; ++i) {
        w.Text1[i].setText(i == 0 ? "1" : "0");
        w.Check1[i].setValue(i == 0 ? 1 : 0);
    }
    w.Command1.userClick();
    ASSERT_TRUE(log.MSComm(0).portOpen()) << log.MSComm(0).lastOpenError();
}

}  // namespace le::e2e
