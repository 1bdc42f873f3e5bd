#pragma once
// A whole station after its start-up, for the tests of the ports, the COM
// watchdog and the monitor tick: the user confirms the COM-port window as
// they would, and the COM ports are the fixture's in-memory lines.
#include <initializer_list>
#include <string>

#include "shell/configuration_rs232_form.h"
#include "shell/log_form.h"
#include "station/station_fixture.h"

namespace le {

struct PortsTest : StationFixture {
    // The main window opens; its start-up runs; "Connect/Disconnect" is
    // usable once startUp() has run.
    void startUp() {
        station().Log();
        advance(3500);
        handlerErrors.clear();  // only what happens from here on is ours
    }

    LogForm& log() { return station().Log(); }
    SharedState& s() { return station().s; }

    struct Row {
        int engine;         // LE index
        std::string port;   // as typed
        bool activated;
    };
    // "Connect/Disconnect", the rows typed in (the others as the window
    // loads them), "OK".
    void confirm(std::initializer_list<Row> rows) {
        log().ActiveDesactiveRS232.userClick();
        ConfigurationRS232Form& w = station().ConfigurationRS232();
        for (const Row& r : rows) {
            w.Text1[r.engine].setText(r.port);
            w.Check1[r.engine].setValue(r.activated ? 1 : 0);
        }
        w.Command1.userClick();
    }

    // The status list's lines.
    std::vector<std::string> statusList() { return log().List3.items(); }
};

}  // namespace le
