// The main window's handlers for the ports and the watchdogs: the
// "Connect/Disconnect" button and the timer that makes it usable, the COM
// watchdog chain, the monitor tick (I/O frame viewer, lost-link watchdog,
// thermometer bar) and the viewer's pop-up menu.
#include "link/com_watchdog.h"
#include "link/io_viewer.h"
#include "link/lost_link.h"
#include "link/port_activation.h"
#include "link/thermometer_bar.h"
#include "shell/log_form.h"
#include "station/wiring.h"
#include "station/station.h"

namespace le {

void wirePorts(LogForm& log) {
    Station& st = log.station();
    log.Timer62.onTimer = [&st] { EnableConnectButton(st); };
    log.ActiveDesactiveRS232.onClick = [&st] { ConnectDisconnect(st); };

    log.Timer57.onTimer = [&st] { ComWatchdogCheck(st); };
    log.Timer58.onTimer = [&st] { ComWatchdogRetry(st); };
    log.Timer59.onTimer = [&st] { ComWatchdogNotice(st); };
    log.Timer60.onTimer = [&st] { ComWatchdogClearList(st); };

    // The monitor tick's three jobs, in this order; then the ports whose
    // device has gone are handed to the COM watchdog.
    log.Timer12.onTimer = [&st] {
        ShowSelectedEngineIo(st);
        WatchLostLinks(st);
        DrawThermometerBar(st);
        CloseGonePorts(st);
    };
    log.Picture22.onMouseDown = [&st](const MouseEvent& e) { IoViewerMouseDown(st, e.button); };
}

}  // namespace le
