// The collective start and stop and the main window's "Start All LE" and
// "Stop All LE" buttons.
#include <vector>

#include "common/stop_orders.h"
#include "operation/engine_start.h"
#include "operation/engine_stop.h"
#include "platform/numbers.h"
#include "scheduler/operation_duration_form.h"
#include "scheduler/selection_start_form.h"
#include "shell/log_form.h"
#include "state/colors.h"
#include "station/station.h"
#include "traces/trace_area.h"

namespace le {

namespace {

constexpr int CommandNone = 0;
constexpr int CommandStart = 1;
constexpr int CommandStop = 2;

void setListMode(SharedState& s, int i, int mode) {
    for (int m = ModeNone; m <= ModeStopAll; ++m) s.StartModeTable(i, m) = m == mode ? 1 : 0;
}

// The row of engine i in the start-selection window marked as started.
void markStarted(Station& st, int i) {
    SelectionStartForm& w = st.SelectionStart();
    w.dayBar(i).setBorderStyle(1);
    w.nameLabel(i).setBackColor(ColorStarted);
    w.modeLabel(i).setBackColor(ColorStarted);
    w.modeLabel(i).setCaption("Normal");
}

// "Stop All LE" stops every engine that was started or is not off, whatever
// its command (an engine left running by an earlier run of the program has
// none); one already ordered to stop is left to that stop.
bool toBeStopped(const SharedState& s, int i) {
    if (s.StartStopCommand[i] == CommandStart) return true;
    return s.LEPhase[i] != 0 && s.StartStopCommand[i] != CommandStop;
}

void setDayBarsEnabled(Station& st, bool enabled) {
    SelectionStartForm& w = st.SelectionStart();
    for (int i = 0; i < EngineCount; ++i) w.dayBar(i).setEnabled(enabled);
}

}  // namespace

void EffacerSel(Station& st) {
    SelectionStartForm& w = st.SelectionStart();
    for (int i = 0; i < EngineCount; ++i) {
        w.nameLabel(i).setBackColor(ColorIdle);
        w.modeLabel(i).setBackColor(ColorIdle);
    }
}

void DemarrageCollectif(Station& st) {
    SharedState& s = st.s;
    SelectionStartForm& w = st.SelectionStart();
    w.setCaption(" Selection des LE-1 à LE-8");
    w.Timer2.setEnabled(true);

    // Only engines that are off lose a command they may still hold; a running
    // or stopping engine keeps its own, so that "Stop All LE" still finds it.
    for (int i = 0; i < EngineCount; ++i)
        if (s.LEPhase[i] == 0) s.StartStopCommand[i] = CommandNone;

    // "Stop All LE" or an alarm during the walk ends it: no engine after
    // that is started (the one waiting for its read is disarmed by the stop).
    const long stopOrders = s.AllStopOrders;
    LogForm& log = st.Log();
    for (int i = 0; i < EngineCount; ++i) {
        if (s.AllStopOrders != stopOrders) return;
        if (!log.MSComm(i).portOpen()) continue;
        markStarted(st, i);
        s.NormalTraceStarted[i] = 0;
        s.NormalTraceStartX[i] = 0;
        s.NormalRestartWatch[i] = 1;
        s.TracedLE = i;
        ColorRetard(st);
        StartLERoutine(st, i + 1);  // waits for the engine's parameter read
    }
    if (s.AllStopOrders != stopOrders) return;

    for (int i = 0; i < EngineCount; ++i) setListMode(s, i, ModeStartAll);
    st.SelectionStart().show();
}

void ArretCollectif(Station& st) {
    SharedState& s = st.s;
    EffacerSel(st);

    // A start still waiting for its read, and the walk of a collective
    // start, end here too.
    DisarmAllStarts(s);

    // Every stop command is set before anything is logged or reported, so a
    // message about one closed port holds back no other engine's stop.
    std::vector<int> stopped;
    SelectionStartForm& w = st.SelectionStart();
    for (int i = 0; i < EngineCount; ++i) {
        if (!toBeStopped(s, i)) continue;
        w.nameLabel(i).setBackColor(ColorIdle);
        w.modeLabel(i).setBackColor(ColorIdle);
        s.NormalRestartWatch[i] = 0;
        OrderEngineStop(s, i);
        stopped.push_back(i);
    }
    // The engines whose port is open are logged first, closed ports after.
    std::vector<int> closed;
    for (int i : stopped) {
        if (st.Log().MSComm(i).portOpen())
            StopLERoutine(st, i + 1);
        else
            closed.push_back(i);
    }
    for (int i : closed) StopLERoutine(st, i + 1);

    for (int i = 0; i < EngineCount; ++i) setListMode(s, i, ModeStopAll);
}

void StartAllButton(Station& st) {
    SharedState& s = st.s;
    LogForm& log = st.Log();
    setDayBarsEnabled(st, false);
    log.StartAllLE.setBackColor(ColorStarted);

    s.OpDurationActive[AllEnginesEntry] = 1;
    s.OpDurationLE = AllEnginesEntry;
    s.OpDurationElapsed[AllEnginesEntry] = 0;
    s.OpDurationStartMinute[AllEnginesEntry] = cbyte(val(s.CurrentMinuteText));
    s.OpDurationTick[AllEnginesEntry] = 0;
    st.SelectionStart().Label10.setCaption("8");

    st.OperationDuration().show();
    log.StartAllLE.setEnabled(false);
}

void StopAllButton(Station& st) {
    LogForm& log = st.Log();
    setDayBarsEnabled(st, true);
    ArretCollectif(st);
    log.StartAllLE.setBackColor(ColorIdle);
    log.StartAllLE.setEnabled(true);
    st.s.OpDurationActive[AllEnginesEntry] = 0;
    st.OperationDuration.unload();
}

}  // namespace le
