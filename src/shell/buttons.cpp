#include "shell/buttons.h"

#include <cmath>
#include <string>

#include "common/access_rights.h"
#include "common/power_setpoints.h"
#include "platform/errors.h"
#include "platform/line_item_file.h"
#include "platform/numbers.h"
#include "scheduler/ref_capteur_lfc2_form.h"
#include "scheduler/ref_level_trig_lfc3_form.h"
#include "shell/log_form.h"
#include "shell/window_openers.h"
#include "shell/software_settings_form.h"
#include "state/colors.h"
#include "station/station.h"

namespace le {

namespace {

constexpr int QthEngines = 6;  // the QTH relays of LE1 to LE6

std::string setpointFile(const Station& st) { return st.s.ProgramFolder + "\\" + PowerSetpointFileName; }
std::string qthFile(const Station& st) { return st.s.ProgramFolder + "\\StartHalogen.ini"; }

bool engineInUse(Station& st, int i) { return st.SoftwareSettings().Check1[i].value() == 1; }

// Switches the relays on for the engines in use whose port is open. Only
// when at least one relay command was really set is the start shown and
// remembered; otherwise nothing changes.
void startQth(Station& st) {
    LogForm& log = st.Log();
    bool anySet = false;
    for (int i = 0; i < QthEngines; ++i) {
        if (engineInUse(st, i) && log.MSComm(i).portOpen()) {
            st.s.QthRelayCommand[i] = 1;
            anySet = true;
        }
    }
    if (!anySet) return;
    log.CommHalOperator.setBackColor(ColorArmed);
    LineItemWriter().text("1").save(qthFile(st));
    log.CommHalOperator.setCaption("QTH-Stop");
    st.s.QthStarted = 1;
}

// Switches the relays of the engines in use off (also those whose port is
// closed, so that a port opened later does not switch a lamp on again) and
// always shows and remembers the stop.
void stopQth(Station& st) {
    LogForm& log = st.Log();
    for (int i = 0; i < QthEngines; ++i)
        if (engineInUse(st, i)) st.s.QthRelayCommand[i] = 0;
    log.CommHalOperator.setBackColor(ColorIdle);
    LineItemWriter().text("0").save(qthFile(st));
    log.CommHalOperator.setCaption("QTH-Start");
    st.s.QthStarted = 0;
}

}  // namespace

void SwitchQthLamps(Station& st) {
    if (st.s.QthStarted == 0) {
        // A locked station does not offer the start (operation/setpoints.h).
        if (!StationLocked(st.s)) startQth(st);
    } else {
        stopQth(st);
    }
}

void SetAllPowerSetpoints(Station& st) {
    LogForm& log = st.Log();
    const int v = PowerInRange(log.VScroll1.value());
    LineItemWriter file;
    for (int i = 0; i < EngineCount; ++i) {
        st.s.PowerSetpoint[i] = v;
        SetPowerCommand(st.s, i, v);
        file.number(v);
        log.Label15[i].setCaption(std::to_string(v * 10));
    }
    file.save(setpointFile(st));
    log.CopiePWSlider.setBackColor(ColorRunning);
    log.Timer55.setEnabled(true);
}

// A bad or missing item keeps that engine's last setpoint (and is reported
// once); the commands are not touched.
void ReloadPowerSetpoints(Station& st) {
    ReadPowerSetpoints(st);
    LogForm& log = st.Log();
    for (int i = 0; i < EngineCount; ++i) log.Label15[i].setCaption(cstr(st.s.PowerSetpoint[i] * 10));
}

void OpenLfcReference(Station& st, int engineIndex, bool lfc3, double x, double y) {
    if (st.SoftwareSettings().Check4[engineIndex].value() != 1) return;
    st.s.LfcSelectedLE = engineIndex;
    st.s.LfcClickX = std::lround(x);
    st.s.LfcClickY = std::lround(y);
    if (lfc3) {
        RefLevelTrigLFC3Form& d = st.RefLevelTrigLFC3();
        d.setWidth(RefLevelTrigLFC3Form::NarrowWidth);
        d.Timer1.setEnabled(true);
        showWindow(d);
    } else {
        RefCapteurLFC2Form& d = st.RefCapteurLFC2();
        d.Timer1.setEnabled(true);
        showWindow(d);
    }
}

}  // namespace le
