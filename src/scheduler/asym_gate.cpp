// The Asym daily gate (tick step 10): an engine whose row reads "Asym" runs
// inside the gate set by the two handles of its day bar. The tick starts it
// once when the gate is open and stops it when the gate has closed; an armed
// gate opens again every day without a press of Start. Inside the gate the
// supervision restarts an engine that stopped or did not start, three times
// a day at most; LE1 also writes its gate's history lines and, with its
// LFC-2 probe box ticked, is regulated on its light level.
#include <string>

#include "common/automatic_restarts.h"
#include "common/board_silence.h"
#include "common/day_bar_occupation.h"
#include "common/stop_orders.h"
#include "dayplan/profiles.h"
#include "operation/engine_start.h"
#include "scheduler/lfc3_regulation.h"
#include "scheduler/mode_blocks.h"
#include "scheduler/occupation.h"
#include "scheduler/restart_supervision.h"
#include "scheduler/scheduler_tick.h"
#include "scheduler/selection_start_form.h"
#include "shell/log_form.h"
#include "shell/software_settings_form.h"
#include "state/colors.h"
#include "station/station.h"

namespace le {

namespace {

constexpr int StartedEvent = 128;
constexpr int StoppedEvent = 0;
// TimeCursorX - 712 is the bar x of the current minute plus 3, - 720 the bar
// x of the current minute minus 5.
constexpr long OccupationEnd = 712;
constexpr long StopMarkShift = 720;
constexpr long HandleShift = 8;

void writeLe1Log(Station& st, int event, const std::string& message) {
    SharedState& s = st.s;
    s.LastStartStopEvent = event;
    s.StartLogMessage = message;
    s.HistoCode = "0";
    WriteLog(st);
}

// What the engine is doing, drawn whatever the gate and its flags hold: the
// green of its run from the gate's opening (or from when the run began,
// whichever is later) up to the present minute.
void occupationMark(Station& st, int i) {
    SharedState& s = st.s;
    PictureBox& bar = st.SelectionStart().dayBar(i);
    const int phase = LivePhase(s, i);
    if (phase >= 1 && phase <= 5)
        FillRun(bar, RunFillFrom(s, i, s.GateHandleX(0, i) + HandleShift), s.TimeCursorX - OccupationEnd);
    else if (phase == 6)
        bar.box(s.TimeCursorX - StopMarkShift, 0, s.TimeCursorX - StopMarkShift, OccupationBottom, ColorCyan, true);
}

bool insideGate(const SharedState& s, int i) {
    const double t = ScheduleNow(s);
    return s.AsymArmed[i] == 1 && ScheduleTime(s.GateOpenHour[i], s.GateOpenMinute[i]) <= t &&
           t < ScheduleTime(s.GateCloseHour[i], s.GateCloseMinute[i]);
}

// The start of the gate: the engine is marked started before its parameter
// read, so that a tick running during the read does not start it again. The
// start command is given by the read when it succeeds; a start that does
// not take is left to the supervision.
void gateStart(Station& st, int i) {
    st.s.AsymStarted[i] = 1;
    if (i == 0) Lfc3GateEdge(st.s);
    LectParamStamp(st, i);
    if (i == 0) writeLe1Log(st, StartedEvent, "LE1  Starting LE (Porte_ON)");
}

// The gate has closed (or was disarmed): a planned stop. The gate stays as
// armed as it is, so that an armed gate opens again at the next day's
// opening and a cancelled one never does.
void gateStop(Station& st, int i) {
    SharedState& s = st.s;
    StopEngine(st, i, StopBy::Schedule);
    s.SetpointLoaded[i] = 0;
    if (i == 0) {
        Lfc3GateEdge(s);
        writeLe1Log(st, StoppedEvent, "LE1  Stop LE (Porte_OFF)");
    }
    s.AsymStarted[i] = 0;
}

void gateRestart(Station& st, int i) {
    SharedState& s = st.s;
    s.AsymStarted[i] = 0;
    s.AsymRestartWait[i] = 0;
    s.AsymRestartCount[i] = s.AsymRestartCount[i] + 1;
    ListBox& list = st.Log().List4;
    list.setForeColor(ColorRed);
    list.addItem(WindowRestartLine(s, s.AsymRestartCount[i], i));
    // LE1's bar turns armed-coloured; the other bars keep their colour.
    if (i == 0) RepaintDayBar(st.SelectionStart().dayBar(i), ColorArmed);
    DrawGateProfile(st, i);
    HideWaitBar(st);
    ClearTraceOf(st, i);
}

void restartsSpent(Station& st, int i) {
    RepaintDayBar(st.SelectionStart().dayBar(i), ColorArmed);
    DrawGateProfile(st, i);
}

}  // namespace

bool AsymGateRestarts(Station& st, int i) {
    const SharedState& s = st.s;
    return st.SelectionStart().modeLabel(i).caption() == "Asym" && insideGate(s, i) &&
           st.SoftwareSettings().Check4[i].value() == 0 && s.AsymRestartWatch[i] == 1 &&
           s.AsymRestartCount[i] < RestartsPerDay && !AutomaticRestartsDisarmed(s, i);
}

void AsymGateStep(Station& st, int i) {
    SharedState& s = st.s;
    if (st.SelectionStart().modeLabel(i).caption() != "Asym") return;
    s.CurrentLE = i;
    occupationMark(st, i);
    DrawGateProfile(st, i);

    if (!insideGate(s, i)) {
        if (s.AsymStarted[i] == 1) gateStop(st, i);
        return;
    }
    if (s.AsymStarted[i] == 0 && !MidnightStopMinute(st) && !AutomaticRestartsDisarmed(s, i)) gateStart(st, i);

    SoftwareSettingsForm& settings = st.SoftwareSettings();
    if (i == 0 && settings.Check4[0].value() == 1) RegulationLFC3LE1(st);
    // An engine with the light probes gets no restart supervision.
    if (settings.Check4[i].value() != 0 || s.AsymRestartWatch[i] != 1) return;
    switch (WatchWindow(st, i, s.AsymRestartWait[i], s.AsymRestartCount[i])) {
    case WindowWatchResult::Restart:
        if (!AutomaticRestartsDisarmed(s, i)) gateRestart(st, i);
        break;
    case WindowWatchResult::RestartsSpent: restartsSpent(st, i); break;
    case WindowWatchResult::Nothing: break;
    }
}

}  // namespace le
