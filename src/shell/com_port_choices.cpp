#include "shell/com_port_choices.h"

#include <array>
#include <string>

#include "common/save_failure.h"
#include "link/port_activation.h"
#include "shell/com_settings_file.h"
#include "shell/configuration_rs232_form.h"
#include "station/station.h"

namespace le {

void ShowComPortChoices(ConfigurationRS232Form& w) {
    SharedState& s = w.station().s;
    auto rows = readComSettings(s.ProgramFolder);
    for (int i = 0; i < 8; ++i) {
        if (rows[i].portNumber) s.LoadedPortNumbers[i] = *rows[i].portNumber;
        if (rows[i].enabled) s.LoadedPortEnabled[i] = *rows[i].enabled;
        w.Text1[i].setText(s.LoadedPortNumbers[i]);
        w.Check1[i].setValue(s.LoadedPortEnabled[i] == "1" ? 1 : 0);
    }
}

void ConfirmComPortChoices(ConfigurationRS232Form& w) {
    Station& st = w.station();
    SharedState& s = st.s;
    // The COM watchdog watches each link from this confirmation on: only a
    // frame taken after it shows that a board talks.
    for (int i = 0; i < 8; ++i) {
        s.FrameValidMarker[i] = 0;
        s.Framing[i].framesSeenByComWatchdog = s.Framing[i].framesTaken;
    }
    std::array<ComPortRow, ComSettingsRows> rows;
    for (int i = 0; i < 8; ++i) {
        s.ComPortNumbers[i] = w.Text1[i].text();
        s.ComPortEnabled[i] = std::to_string(w.Check1[i].value());
        rows[i] = ComPortRow{s.ComPortNumbers[i], s.ComPortEnabled[i]};
    }
    const bool saved = writeComSettings(s.ProgramFolder, rows);
    ActivationCOM(st);
    if (!saved) {
        // The ports follow the choices all the same; the window stays with
        // them, since its next loading would show the file's older rows.
        ReportFilesNotWritten(st, "ConfigurationRS232", "Command1_Click", {comSettingsPath(s.ProgramFolder)},
                              "The ports are set as chosen, for this run only.");
        return;
    }
    w.unloadMe();
}

}  // namespace le
