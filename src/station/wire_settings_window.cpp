// The settings window SoftwareSettings: the boxes and options that act on
// the station, "hidden program ", the read of its file when it loads and the
// save when it closes.
#include "shell/settings_window.h"
#include "shell/software_settings_form.h"
#include "station/wiring.h"

namespace le {

void wireSoftwareSettings(SoftwareSettingsForm& w) {
    for (int i = 0; i < 8; ++i) {
        w.Check1[i].onClick = [&w, i] { SettingsEngineInUseClick(w, i); };
        w.Check7[i].onClick = [&w, i] { SettingsSulphurClick(w, i); };
        w.Check4[i].onClick = [&w, i] { SettingsProbeClick(w, i); };
    }
    for (int k = 0; k <= 6; ++k) w.Option1[k].onClick = [&w, k] { SettingsShtOptionClick(w, k); };
    w.Check18.onClick = [&w] { SettingsPasswordClick(w); };
    w.HidenProgram.onClick = [&w] { SettingsHideProgram(w); };
    w.onLoad = [&w] { SettingsWindowLoad(w); };
    w.onQueryUnload = [&w](int /*mode*/) { return SettingsWindowQueryUnload(w); };
}

}  // namespace le
