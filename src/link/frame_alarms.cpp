#include "link/frame_alarms.h"

#include <string>

#include "common/engine_link_data.h"
#include "link/frame_slots.h"
#include "common/sht_limit.h"
#include "common/stop_orders.h"
#include "shell/boite_dialogue_form.h"
#include "common/history.h"
#include "shell/log_form.h"
#include "shell/software_settings_form.h"
#include "common/warning_box.h"
#include "station/station.h"

namespace le {

namespace {

constexpr int NoShtSupervision = 6;  // ShtAlarmLE: "Deactivated"

bool engineActivated(Station& st, int i) { return st.SoftwareSettings().Check1[i].value() == 1; }

// The common road of both alarms: a red line in the error list, the same
// history line, the marked menu caption, the warning box, the latch and the
// collective stop.
void raiseAlarm(Station& st, const std::string& line, MenuItem& item, const std::string& caption,
                const std::string& detail) {
    ListAndHistoryLine(st, ColorRed, line);
    item.setCaption(caption);
    st.BoiteDialogue().Label2.setCaption(detail);
    AffAlarm(st);
}

}  // namespace

void CheckShtBoardAlarm(Station& st, int i) {
    SharedState& s = st.s;
    LogForm& log = st.Log();
    if (s.LEPhase[i] != PhaseRunning || !log.mnuAlarmPlateau.checked()) return;
    if (s.ShtAlarmLE != i || s.ShtAlarmLE == NoShtSupervision || s.ShtAlarmRaised[i] != 0) return;
    if (!ShtLimitKnown(s, i)) return;  // no limit read since start-up
    const int sht = s.ShtTemperature[i] == NoShtSensor ? 0 : static_cast<int>(s.ShtTemperature[i]);
    if (sht <= s.ShtLimit[i] || !engineActivated(st, i)) return;

    const std::string le = "LE" + std::to_string(engineLinkData(i).number);
    raiseAlarm(st, le + "  Alarm SHT (DRAVO) ", log.mnuAlarmPlateau, "SHT (DRAVO and PC) *",
               le + " SHT (DRAVO and PC)");
    s.ShtAlarmRaised[i] = 1;
    StartCollectiveStop(st);
}

void CheckLfcAlarm(Station& st, int i) {
    SharedState& s = st.s;
    LogForm& log = st.Log();
    // The engine's own verdict of the LFC window: only the engine out of the
    // band raises its alarm.
    if (s.LEPhase[i] != PhaseRunning || !log.mnuAlarmLFC.checked() || s.LfcOutOfBand[i] != 1) return;
    if (!engineActivated(st, i) || s.LfcAlarmRaised[i] != 0) return;

    const std::string le = "LE" + std::to_string(engineLinkData(i).number);
    raiseAlarm(st, le + "  Alarm LFC ", log.mnuAlarmLFC, "LFC *", le + " LFC");
    s.LfcAlarmRaised[i] = 1;
    StartCollectiveStop(st);
}

}  // namespace le
