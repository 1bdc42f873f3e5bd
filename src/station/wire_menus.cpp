// The menus family: the Alarms items, Freeze, Reset Stelvane, the I/O panel,
// the window openers and the trace pop-up's own items.
#include <functional>

#include "common/access_rights.h"
#include "service/coefficients_form.h"
#include "service/dravo_parameters_actions.h"
#include "service/espion_start_form.h"
#include "service/usures_form.h"
#include "shell/histo_form.h"
#include "shell/log_form.h"
#include "shell/menus.h"
#include "shell/messages_error_form.h"
#include "shell/software_settings_form.h"
#include "shell/window_openers.h"
#include "station/station.h"
#include "station/wiring.h"
#include "traces/lecture_datalogger2_form.h"

namespace le {

namespace {

// An item of the trace menu that changes something other than an engine's
// run: refused while the station is locked behind its login pane (the menu
// then shows it disabled, traces/trace_area.h). "Stop LE" stays available.
std::function<void()> unlessLocked(Station& st, void (*action)(Station&)) {
    return [&st, action] {
        if (!StationLocked(st.s)) action(st);
    };
}

// The items that open other windows.
void wireWindowOpeners(LogForm& log) {
    Station& st = log.station();
    log.mnuSoftwareSettings.onClick = [&st] { showWindow(st.SoftwareSettings()); };
    log.mnuParameters.onClick = [&st] { OpenDravoParameters(st); };
    log.mnuVdesParam.onClick = [&st] { OpenReadSettingsWindow(st); };
    log.mnuTestMateriel.onClick = [&st] { OpenHardwareTests(st); };
    log.mnuCoeff.onClick = [&st] { showWindow(st.Coefficients()); };
    log.mnuArdwUptime.onClick = [&st] { showWindow(st.Usures()); };
    log.mnuEspion.onClick = [&st] { showWindow(st.EspionStart()); };
    log.mnuDataloggerLecture.onClick = [&st] { showWindow(st.LectureDatalogger2()); };
    log.mnuCodeError.onClick = [&st] { showWindow(st.MessagesError()); };
    log.mnuhisto.onClick = [&st] { showWindow(st.Histo()); };
    log.mnuHalogen.onClick = [&st] { OpenQthAlarmWindow(st); };
    log.mnuSHTFenetre.onClick = [&st] { OpenShtAlarmWindow(st); };
    log.mnuLfcControlAlarm.onClick = [&st] { OpenLfcAlarmWindow(st); };
    log.mnuDatalogger.onClick = unlessLocked(st, OpenDataloggerWindow);
}

void eraseErrorList(Station& st) { st.Log().List4.clear(); }

// The trace pop-up's own items and the I/O pop-up's items.
void wireTraceMenuItems(LogForm& log) {
    Station& st = log.station();
    log.mnuAutoSaveScreen.onClick = unlessLocked(st, ToggleAutoSave);
    log.mnuFrozen.onClick = unlessLocked(st, ToggleFrozen);
    log.mnuTraceSHT.onClick = unlessLocked(st, ToggleShtTrace);
    log.mnuClearScreenAll.onClick = unlessLocked(st, ClearTraceArea);
    log.mnuMultiEcran.onClick = unlessLocked(st, MultiScreen);
    log.mnuMonoEcran.onClick = unlessLocked(st, SingleScreen);
    log.mnuEraseListe4.onClick = unlessLocked(st, eraseErrorList);
    log.mnuRFStamptoPC.onClick = [&st] { ChooseIoDirection(st, 0); };
    log.mnuRFPCtoStamp.onClick = [&st] { ChooseIoDirection(st, 1); };
}

}  // namespace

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
