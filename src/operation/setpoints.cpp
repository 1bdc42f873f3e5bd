#include "operation/setpoints.h"
#include "common/access_rights.h"
#include "common/alarm_relay.h"
#include "common/board_phase.h"
#include "common/power_setpoints.h"

#include <optional>
#include <string>

#include "common/error_log.h"
#include "platform/errors.h"
#include "platform/line_item_file.h"
#include "platform/numbers.h"
#include "shell/log_form.h"
#include "shell/software_settings_form.h"
#include "state/colors.h"
#include "station/station.h"

namespace le {

namespace {

constexpr int QthEngines = 6;  // the QTH relays of LE1..LE6

std::string setpointFile(const Station& st) { return st.s.ProgramFolder + "\\" + PowerSetpointFileName; }

bool qthOption(Station& st) { return st.SoftwareSettings().Check5.value() == 1; }

// Whether the QTH switch shows: with the setpoint buttons when the QTH
// option is set, and in service mode by the phase of the selected engine as
// its frames agree (one frame read as another phase neither offers nor
// takes away the switch). A locked station shows it only to switch lamps
// that are on off.
bool qthSwitchShown(Station& st, int s, bool loaded) {
    const SharedState& state = st.s;
    if (StationLocked(state) && state.QthStarted == 0) return false;
    bool shown = loaded && qthOption(st);
    if (!serviceRights(state)) return shown;  // a failed login gets operator rights
    if (!qthOption(st)) return false;
    switch (KnownPhase(state, s)) {
    case 0:
    case 6: return false;
    case 5: return true;
    default: return shown;
    }
}

// The slider and both setpoint buttons follow the selected engine: usable
// once its phase-5 setpoint has been taken; the QTH switch with them.
void refreshPanel(Station& st, int s) {
    LogForm& log = st.Log();
    const bool loaded = st.s.SetpointLoaded[s] == 1;
    log.VScroll1.setEnabled(loaded);
    log.PWIndividuel.setEnabled(loaded);
    log.CopiePWSlider.setEnabled(loaded);
    log.CommHalOperator.setVisible(qthSwitchShown(st, s, loaded));
}

// Off as every board's frames agree: one frame read as 0 clears no relay.
bool allEnginesOff(const SharedState& s) {
    for (int i = 0; i < EngineCount; ++i)
        if (AgreedOrLastPhase(s, i) != 0) return false;
    return true;
}

}  // namespace

void PowerSliderChanged(Station& st) {
    ShowPowerReadout(st);
    st.Log().PWIndividuel.setBackColor(ColorIdle);
}

void ValeurPWPh5(Station& st) {
    SharedState& s = st.s;
    if (s.SelectedLE < 1 || s.SelectedLE > EngineCount) return;
    LogForm& log = st.Log();
    ReadPowerSetpoints(st);
    const int selected = s.SelectedLE - 1;
    const int value = PowerInRange(log.VScroll1.value());
    s.PowerSetpoint[selected] = value;
    SetPowerCommand(s, selected, value);

    LineItemWriter file;
    for (int i = 0; i < EngineCount; ++i) file.number(s.PowerSetpoint[i]);
    file.save(setpointFile(st));
    for (int i = 0; i < EngineCount; ++i) log.Label15[i].setCaption(std::to_string(s.PowerSetpoint[i] * 10));
}

void SingleSetpointClick(Station& st) {
    ValeurPWPh5(st);
    st.Log().PWIndividuel.setBackColor(ColorRunning);
}

void PowerPanelRefreshTick(Station& st) {
    SharedState& s = st.s;
    if (s.SelectedLE >= 1 && s.SelectedLE <= EngineCount) refreshPanel(st, s.SelectedLE - 1);

    if (s.RelayTestActive == 1 || !allEnginesOff(s)) return;
    for (int i = 0; i < EngineCount; ++i) s.QthRelayCommand[i] = 0;
    clearAllAlarmRelays(s);  // every source's request
}

void QthSwitchRestoreTick(Station& st) {
    SharedState& s = st.s;
    LogForm& log = st.Log();
    log.Timer15.setEnabled(false);
    // The QTH switch as the last stop or QTH-Start left it: 0 or 1. A file
    // that cannot be read or holds anything else leaves the switch off, and
    // is said once.
    constexpr const char* Place = "Timer15.Timer StartHalogen.ini";
    auto file = LineItemReader::open(s.ProgramFolder + "\\StartHalogen.ini");
    const std::string item = file && !file->atEnd() ? file->readText() : std::string();
    const std::optional<double> on = toNumber(item);
    if (!file || (on != 1.0 && on != 0.0)) {
        ReportOnce(st, Place,
                   {"Log", "Timer15.Timer",
                    "StartHalogen.ini: " + (file ? quotedItem(item) + " is not 0 or 1" : std::string("can't be read")) +
                        ", the QTH switch stays off"});
        return;
    }
    FaultCleared(st, Place);
    if (on != 1.0) return;
    log.CommHalOperator.setBackColor(ColorArmed);
    log.CommHalOperator.setCaption("QTH-Stop");
    log.CommHalOperator.setVisible(true);
    s.QthStarted = 1;
    for (int i = 0; i < QthEngines; ++i) s.QthRelayCommand[i] = 1;
}

void SetAllColourResetTick(Station& st) {
    LogForm& log = st.Log();
    log.CopiePWSlider.setBackColor(ColorBarIdle);
    log.Timer55.setEnabled(false);
}

}  // namespace le
