// The collective start and stop and the main window's "Start All LE" and
// "Stop All LE" buttons.
#include <string>
#include <vector>

#include "common/access_rights.h"
#include "common/automatic_restarts.h"
#include "common/board_phase.h"
#include "common/day_bar_occupation.h"
#include "common/row_mode.h"
#include "common/start_life.h"
#include "common/stop_orders.h"
#include "operation/engine_start.h"
#include "operation/engine_stop.h"
#include "operation/parameter_read.h"
#include "platform/dialogs.h"
#include "platform/numbers.h"
#include "scheduler/operation_duration_form.h"
#include "scheduler/selection_start_form.h"
#include "shell/log_form.h"
#include "shell/software_settings_form.h"
#include "state/colors.h"
#include "station/station.h"
#include "traces/trace_area.h"

namespace le {

namespace {

constexpr int CommandNone = 0;
constexpr int PhaseStopping = 6;

void setListMode(SharedState& s, int i, int mode) {
    for (int m = ModeNone; m <= ModeStopAll; ++m) s.StartModeTable(i, m) = m == mode ? 1 : 0;
}

// The row of engine i in the start-selection window marked as started, in
// Normal mode. A row that was in another mode loses that mode's drawing (an
// Asym gate, a Plan's windows, a Sym cycle): the bar shows only what ran, so
// a schedule that will not run is neither shown nor saved with the day.
void markStarted(Station& st, int i) {
    SelectionStartForm& w = st.SelectionStart();
    if (w.modeLabel(i).caption() != "Normal") RepaintDayBar(w.dayBar(i), ColorBarIdle);
    w.dayBar(i).setBorderStyle(1);
    w.nameLabel(i).setBackColor(ColorStarted);
    w.modeLabel(i).setBackColor(ColorStarted);
    w.modeLabel(i).setCaption("Normal");
}

// The longest one engine's turn in the walk may take: its wait for agreeing
// frames, then its read; each ends by its own bound first.
constexpr int WalkTurnLimitMs =
    static_cast<int>(StartWaitLimitMs) + ReadSlotLimitMs + ReadReplyLimitMs + NoticeLimitMs + 1000;

// An engine stopped after the walk marked it, before its start was given:
// its row shows it not started.
void showWalkPassedOver(Station& st, int i) {
    SelectionStartForm& w = st.SelectionStart();
    w.nameLabel(i).setBackColor(ColorIdle);
    w.modeLabel(i).setBackColor(ColorIdle);
    st.s.NormalRestartWatch[i] = 0;
}

bool engineInUse(Station& st, int i) { return st.SoftwareSettings().Check1[i].value() == 1; }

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
    // One walk at a time: asked again while it walks (it waits for a read),
    // it does nothing, as the button does.
    if (s.CollectiveStartWalking == 1) return;
    s.CollectiveStartWalking = 1;
    struct WalkEnds {
        Byte& walking;
        ~WalkEnds() { walking = 0; }
    } walkEnds{s.CollectiveStartWalking};
    SelectionStartForm& w = st.SelectionStart();
    w.setCaption(" Selection des LE-1 à LE-8");
    w.Timer2.setEnabled(true);

    // Only engines that are off (as their frames agree) lose a command they
    // may still hold; a running or stopping engine keeps its own, so that
    // "Stop All LE" and its supervision still find it, and so does one whose
    // start is under way (its board may run it before its frames agree).
    for (int i = 0; i < EngineCount; ++i)
        if (AgreedOrLastPhase(s, i) == 0 && !StartUnderWay(s, i)) s.StartStopCommand[i] = CommandNone;

    // "Stop All LE" or an alarm during the walk ends it: no engine after
    // that is started (the one waiting for its read is disarmed by the stop).
    // A stop of one engine, from any control or rule, takes that engine out
    // of the walk: the walk goes on to the others.
    const long stopOrders = s.AllStopOrders;
    const EightEngines<long> engineStops = s.EngineStopOrders;
    auto stoppedSince = [&](int i) { return s.EngineStopOrders[i] != engineStops[i]; };
    std::string closedPorts;
    for (int i = 0; i < EngineCount; ++i) {
        if (s.AllStopOrders != stopOrders) return;
        if (stoppedSince(i)) continue;
        // A port closed for good cannot start its engine: said for each
        // engine in use, as a single start says it, never passed over in
        // silence. A port the COM watchdog is opening again waits, as a
        // silent board does.
        if (PortClosedForGood(st, i)) {
            if (engineInUse(st, i)) {
                RefuseStart(st, i, StartBy::Walk, StartEnd::PortClosed);
                closedPorts += (closedPorts.empty() ? "" : "\n") + ("LE" + std::to_string(i + 1)) +
                               "  Port closed, LE not started ";
            }
            continue;
        }
        markStarted(st, i);
        s.NormalTraceStarted[i] = 0;
        s.NormalTraceStartX[i] = 0;
        s.NormalRestartWatch[i] = 1;
        // Watched from now on as a Normal row: a count its row's last mode
        // left (a Plan counts its seconds in the same cell) is no stop.
        s.RestartWait[i] = 0;
        s.PhaseSixSeen[i] = 0;
        s.TracedLE = i;
        ColorRetard(st);
        // A start of the engine already under way (the walk runs inside its
        // wait) gives the start or says why not itself.
        if (StartUnderWay(s, i)) continue;
        // An engine still stopping (the walk follows a stop) is given the
        // time a start waits for its frames to end its stop.
        if (KnownPhase(s, i) == PhaseStopping)
            PumpUntil(st, [&] { return KnownPhase(s, i) != PhaseStopping || s.AllStopOrders != stopOrders; },
                      static_cast<int>(StartWaitLimitMs));
        if (s.AllStopOrders != stopOrders) return;
        if (stoppedSince(i)) {
            showWalkPassedOver(st, i);
            continue;
        }
        // Never passed over in silence: started (read now, or once its
        // frames agree), found running already, or a line says why not.
        StartLERoutine(st, i + 1, StartBy::Walk);
        // One engine at a time: a start that waits for its frames is carried
        // out, or ends, before the next engine's turn.
        PumpUntil(st, [&] { return !StartBeforeWire(s, i) || s.AllStopOrders != stopOrders; }, WalkTurnLimitMs);
    }
    if (s.AllStopOrders != stopOrders) return;

    // An engine stopped meanwhile keeps the mode its stop gave it; one the
    // walk did not start (its port closed, its start not made) and for
    // which no order stands leaves the walk's mode, as a row stopped does
    // (common/row_mode.h).
    for (int i = 0; i < EngineCount; ++i) {
        if (stoppedSince(i)) continue;
        if (s.StartStopCommand[i] == CommandNone && !StartUnderWay(s, i) && !StartUnconfirmed(s, i))
            LeaveCollectiveStart(st, i);
        else
            setListMode(s, i, ModeStartAll);
    }
    st.SelectionStart().show();
    if (!closedPorts.empty()) MsgBox(closedPorts, BoxExclamation, " Warning!");
}

void ArretCollectif(Station& st) {
    SharedState& s = st.s;
    EffacerSel(st);

    // Every engine whose board may run is stopped: one that was started, one
    // whose start is under way or said not confirmed, one not off as its
    // frames agree (an engine left running by an earlier run of the program
    // has no order); one already ordered to stop and not known to run is
    // left to that stop. They are known before the starts under way end.
    std::vector<int> stopped;
    for (int i = 0; i < EngineCount; ++i)
        if (EngineMayRun(st, i)) stopped.push_back(i);

    // Every start under way, every start said not confirmed, and the walk
    // of a collective start, end here; and no supervision restarts an engine
    // after the operator's stop of them all, stopped now or before.
    DisarmAllStarts(st);
    for (int i = 0; i < EngineCount; ++i) EndRestartWatches(s, i);

    // Every stop command is set before anything is logged or reported, so a
    // message about one closed port holds back no other engine's stop. The
    // stop goes to every board, whatever its frames showed: a board that
    // latched a start it shows nothing of yet (it takes it late) must not
    // run after it (a stop to a board at rest changes nothing). The lines
    // and boxes stay for the engines that may run.
    for (int i = 0; i < EngineCount; ++i) StopEngine(st, i, StopBy::Operator);
    SelectionStartForm& w = st.SelectionStart();
    for (int i : stopped) {
        w.nameLabel(i).setBackColor(ColorIdle);
        w.modeLabel(i).setBackColor(ColorIdle);
    }
    // The engines whose port is open are logged first, closed ports after.
    std::vector<int> closed;
    for (int i : stopped) {
        if (st.Log().MSComm(i).portOpen())
            StopLERoutine(st, i + 1, StopBy::Operator);
        else
            closed.push_back(i);
    }
    for (int i : closed) StopLERoutine(st, i + 1, StopBy::Operator);

    for (int i = 0; i < EngineCount; ++i) setListMode(s, i, ModeStopAll);
}

void StartAllButton(Station& st) {
    SharedState& s = st.s;
    // Not offered while the station is locked (shell/login.h).
    if (StationLocked(s)) return;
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
