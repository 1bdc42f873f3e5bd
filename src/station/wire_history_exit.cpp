// "Quit" of the File menu and "Quitt" of the login pane.
#include "shell/exit.h"
#include "shell/log_form.h"
#include "station/wiring.h"

namespace le {

void wireHistoryAndExit(LogForm& log) {
    Station& st = log.station();
    log.mnuQuit.onClick = [&st] { QuitStation(st); };
    log.QuitteProg.onClick = [&st] { QuitAtOnce(st); };
}

}  // namespace le
