// The login pane, the curtain and "Start in Mode (Password)".
#include "shell/log_form.h"
#include "station/wiring.h"
#include "shell/login.h"

namespace le {

void wireLogin(LogForm& log) {
    Station& st = log.station();
    log.Timer2.onTimer = [&st] { OpenLoginPane(st); };
    // Focus to the password box, whatever error that raises (the window may
    // not be active yet).
    log.Timer13.onTimer = [&log] {
        resumeNext([&log] { log.Text1.setFocus(); });
        log.Timer13.setEnabled(false);
    };
    // Enter in the password box presses "Validation", the pane's default
    // button.
    log.OkStart.onClick = [&st] { ValidateLogin(st); };
    // The hidden spot of the pane grants nothing: service mode needs the
    // service password, so a click there has no handler.
    log.mnuStartperatorMode.onClick = [&st] { StartInPasswordMode(st); };
}

}  // namespace le
