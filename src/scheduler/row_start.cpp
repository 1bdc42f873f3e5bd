#include "scheduler/row_start.h"

#include <string>

#include "common/automatic_restarts.h"
#include "common/start_life.h"
#include "common/start_on_wire.h"
#include "dayplan/handle_editing.h"
#include "operation/engine_start.h"
#include "platform/dialogs.h"
#include "scheduler/selection_start_form.h"
#include "shell/log_form.h"
#include "state/colors.h"
#include "station/station.h"

namespace le {

namespace {

constexpr int CommandNone = 0;
constexpr Color ColorTraceFlash = 8388608;  // QBColor 1, dark blue
constexpr int TraceAreaWidth = 9340;
constexpr int TraceAreaHeight = 4214;

bool marked(SelectionStartForm& w, int i, const char* mode) {
    return w.modeLabel(i).caption() == mode && w.nameLabel(i).backColor() == ColorSelected;
}

void markStarted(SelectionStartForm& w, int i) {
    w.nameLabel(i).setBackColor(ColorStarted);
    w.modeLabel(i).setBackColor(ColorStarted);
}

void startNormal(Station& st, int i) {
    RearmAutomaticRestarts(st.s, i);
    markStarted(st.SelectionStart(), i);
    GiveStartCommand(st.s, i);
    LectParamStamp(st, i, StartBy::Operator);
}

void startSym(Station& st, int i) {
    SharedState& s = st.s;
    SelectionStartForm& w = st.SelectionStart();
    if (s.SymCycleHours[i] < 1) {
        MsgBox("Erreur, sélectionner un cycle complet en heure(s)   s.v.p ! ", BoxExclamation);
        return;
    }
    RearmAutomaticRestarts(s, i);
    s.SymStartTime[i] = s.CurrentTimeText;
    w.Label22.setCaption(s.CurrentTimeText);
    s.SymStartDate[i] = s.CurrentDateText;
    w.Label30.setCaption(s.CurrentDateText);
    w.symTimer(i).setEnabled(true);
    s.SymMinutes[i] = 0;
    s.SymNight[i] = 0;
    s.SymCyclesStarted[i] = 0;
    s.SymProgress[i] = 0;
    w.dayBar(i).box(0, 185, 0, 375, ColorRunning, true);
    s.SymCyclesDone[i] = 0;
    w.Label32.setCaption("0");
    s.SymArmed[i] = 1;
    // Marked started before the read, as a Normal row is: a second press
    // during the read finds the row started and does nothing.
    markStarted(w, i);
    StartLERoutine(st, i + 1, StartBy::Operator);
}

void startAsym(Station& st, int i) {
    SharedState& s = st.s;
    SelectionStartForm& w = st.SelectionStart();
    RearmAutomaticRestarts(s, i);
    TakeGateTexts(st, i);  // the times of the handles as they stand, placed if they never were
    s.GateOpenHour[i] = s.HandleHourText(0, i);
    s.GateOpenMinute[i] = s.HandleMinuteText(0, i);
    s.GateCloseHour[i] = s.HandleHourText(1, i);
    s.GateCloseMinute[i] = s.HandleMinuteText(1, i);
    markStarted(w, i);
    LogForm& log = st.Log();
    if (i == 0 && log.mnuMonoEcran.checked()) {
        log.Picture13.box(0, 0, TraceAreaWidth, TraceAreaHeight, ColorTraceFlash, true);
        log.Timer71.setEnabled(true);
    }
    s.AsymArmed[i] = 1;
    log.Label26[i].setBackColor(ColorArmed);
}

void startPlan(Station& st, int i) {
    SharedState& s = st.s;
    RearmAutomaticRestarts(s, i);
    TakePlanTexts(st, i);
    s.PlanStart1Hour[i] = s.HandleHourText(0, i);
    s.PlanStart1Minute[i] = s.HandleMinuteText(0, i);
    s.PlanEnd1Hour[i] = s.HandleHourText(1, i);
    s.PlanEnd1Minute[i] = s.HandleMinuteText(1, i);
    s.PlanStart2Hour[i] = s.HandleHourText(2, i);
    s.PlanStart2Minute[i] = s.HandleMinuteText(2, i);
    s.PlanEnd2Hour[i] = s.HandleHourText(3, i);
    s.PlanEnd2Minute[i] = s.HandleMinuteText(3, i);
    markStarted(st.SelectionStart(), i);
    s.PlanArmed[i] = 1;
    st.Log().Label26[i].setBackColor(ColorArmed);
}

}  // namespace

void StartRowClick(Station& st, int i) {
    SharedState& s = st.s;
    SelectionStartForm& w = st.SelectionStart();
    if (w.Text1.text().empty()) w.Text1.setText("1");
    // The maximum number of cycles belongs to the row whose Start is pressed.
    s.SymMaxCycles[i] = w.Text1.text();
    w.Text1.setEnabled(false);

    // Each test reads the row afresh; a block that acts marks the row
    // started, so at most one acts.
    if (marked(w, i, "Normal")) startNormal(st, i);
    if (marked(w, i, "Sym")) startSym(st, i);
    if (marked(w, i, "Asym")) startAsym(st, i);
    if (marked(w, i, "Plan")) startPlan(st, i);
}

void CancelRowClick(Station& st, int i) {
    SharedState& s = st.s;
    SelectionStartForm& w = st.SelectionStart();
    s.CurrentLE = i;
    w.startButton(i).setBackColor(ColorIdle);
    s.StartButtonBlink[i] = 1;
    w.cancelButton(i).setBackColor(ColorActiveButton);
    s.CancelPressed[i] = 1;
    w.Timer18.setEnabled(true);
    w.nameLabel(i).setBackColor(ColorIdle);
    w.modeLabel(i).setBackColor(ColorIdle);
    w.symTimer(i).setEnabled(false);
    w.startButton(i).setBackColor(ColorIdle);
    if (i == 0) s.LastStartStopEvent = 0;
    BlocB(st);
}

void BlocB(Station& st) {
    SharedState& s = st.s;
    const int i = s.CurrentLE;
    s.RestartWait[i] = 0;
    s.PlanRestartWatch[i] = 0;
    s.AsymRestartWatch[i] = 0;
    // No command: a running engine goes on running. A start of the row that
    // has not gone yet ends with it (a cancelled row never starts); one on
    // the wire goes on to the board, which then runs on like any other.
    s.StartStopCommand[i] = CommandNone;
    EndStart(st, i, StartEnd::Cancel);
    ForgetUnconfirmedStart(st, i);
    s.PlanArmed[i] = 0;
    s.AsymArmed[i] = 0;
    s.NormalRestartWatch[i] = 0;
    s.SymRestartWatch[i] = 0;
    for (int c = ModeNone; c <= ModeStopAll; ++c) s.StartModeTable(i, c) = c == ModeStop ? 1 : 0;
}

}  // namespace le
