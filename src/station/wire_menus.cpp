// The menus family: the Alarms items, Freeze, Reset Stelvane, the I/O panel,
// the window openers and the trace pop-up's own items.
#include "shell/log_form.h"
#include "station/wiring.h"
#include "shell/menus.h"

namespace le {

void wireMenus(LogForm& log) {
    Station& st = log.station();
    log.mnuAlarmHalogen.onClick = [&st] { ToggleQthAlarm(st); };
    log.mnuAlarmPlateau.onClick = [&st] { ToggleShtAlarm(st); };
    log.mnuAlarmLFC.onClick = [&st] { ToggleLfcAlarm(st); };
    log.mnuStopAlarm.onClick = [&st] { ToggleStopAlarm(st); };
    log.mnuAD.onClick = [&st] { UnselectAllAlarms(st); };
    log.mnuRegulateActive.onClick = [&st] { FreezeEngines(st); };
    log.MnuResetStelvane.onClick = [&st] { ResetStelvane(st); };
    log.Timer48.onTimer = [&st] { ResetStelvanePulseEnd(st); };
    log.mnuIOListData.onClick = [&st] { ToggleIoPanel(st); };
    log.Timer71.onTimer = [&st] { ScreenAll(st); };
    wireWindowOpeners(log);
    wireTraceMenuItems(log);
}

}  // namespace le
