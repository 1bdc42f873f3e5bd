#pragma once
// A started station with its main window shown, for the tests of the main
// window's refresh, menus, buttons and dialogs.
#include <functional>
#include <string>

#include "link/port_activation.h"
#include "platform/form.h"
#include "shell/log_form.h"
#include "shell/software_settings_form.h"
#include "station/station_fixture.h"

namespace le {

struct MainWindowTest : StationFixture {
    // Opens the main window and lets the start-up run.
    LogForm& start() {
        LogForm& log = station().Log();
        log.show();
        advance(200);
        return log;
    }
    LogForm& log() { return st->Log(); }
    SharedState& s() { return st->s; }
    SoftwareSettingsForm& settings() { return st->SoftwareSettings(); }

    // Engine i's port opened on COM port i + 1 as the COM-port window's OK
    // does (a board is attached when asked).
    void openPort(int i, bool withBoard = false) {
        if (withBoard)
            addBoard(i + 1);
        else
            link(i + 1);
        s().ComPortNumbers[i] = std::to_string(i + 1);
        s().ComPortEnabled[i] = "1";
        ActivationCOM(*st);
    }

    // Acts on the next window shown modally, as it shows (the show returns
    // at once; the act runs before it does).
    void onModal(std::function<void(Form&)> act) {
        Form::hooks().modal = [act = std::move(act)](Form& f) {
            auto once = act;  // the hook (and this closure) goes away next
            Form::hooks().modal = nullptr;
            once(f);
        };
    }
};

}  // namespace le
