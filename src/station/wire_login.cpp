// The login pane, the curtain and "Start in Mode (Password)".
#include "shell/log_form.h"
#include "station/wiring.h"
#include "shell/login.h"

namespace le {

void wireLogin(LogForm& log) {
    Station& st = log.station();
    log.Timer2.onTimer = [&st] { OpenLoginPane(st); };
    // Focus goes to the password box; the platform keeps no focus of its own,
    // so the tick only ends itself.
    log.Timer13.onTimer = [&log] { log.Timer13.setEnabled(false); };
    log.OkStart.onClick = [&st] { ValidateLogin(st); };
    // Enter in the password box presses "Validation".
    log.Text1.onKeyPress = [&log](int& keyAscii) {
        if (keyAscii != 13) return;
        keyAscii = 0;
        log.OkStart.setValue(true);
    };
    // The hidden spot of the pane grants nothing: service mode needs the
    // service password, so a click there has no handler.
    log.mnuStartperatorMode.onClick = [&st] { StartInPasswordMode(st); };
}

}  // namespace le
