#include "operation/stop_sequencer.h"

#include <string>

#include "link/frame_slots.h"
#include "common/automatic_restarts.h"
#include "common/board_phase.h"
#include "common/history.h"
#include "common/stop_orders.h"
#include "shell/log_form.h"
#include "shell/software_settings_form.h"
#include "state/colors.h"
#include "station/station.h"

namespace le {

namespace {

constexpr int StopAlarmEngines = 6;     // Stop Alarm watches LE1..LE6
constexpr int NoRestartCount = 4;       // above the scheduler's restart limit
constexpr int LastEngine = EngineCount - 1;

std::string engineName(int i) { return "LE" + std::to_string(i + 1); }

// The scheduler restarts an engine only while its restart count of its mode
// is below 3 (Normal and Sym, Plan, Asym).
void suppressRestarts(SharedState& s) {
    for (int k = 0; k < EngineCount; ++k) {
        s.NormalRestartCount[k] = NoRestartCount;
        s.PlanRestartCount[k] = NoRestartCount;
        s.AsymRestartCount[k] = NoRestartCount;
    }
}

}  // namespace

void CollectiveStopTick(Station& st) {
    SharedState& s = st.s;
    LogForm& log = st.Log();
    const int i = s.CollectiveStopIndex;

    StopEngine(st, i, StopBy::Held);
    // The walk stops every engine: none of them is restarted by the
    // scheduler after an alarm's stop, logged or not, and no schedule starts
    // one again until the operator does.
    suppressRestarts(s);
    for (int k = 0; k < EngineCount; ++k) DisarmAutomaticRestarts(s, k);
    if (s.StopLogged[i] == 0 && st.SoftwareSettings().Check1[i].value() == 1) {
        ListAndHistoryLine(st, ColorSelected, engineName(i) + "  Off LE ");
        s.StopLogged[i] = 1;
    }
    log.Label26[i].setBackColor(ColorIdle);

    if (i < LastEngine) {
        s.CollectiveStopIndex = i + 1;
    } else {
        s.CollectiveStopIndex = 0;
        log.Timer16.setEnabled(false);
    }
}

void StopAlarmCountdownTick(Station& st) {
    SharedState& s = st.s;
    LogForm& log = st.Log();
    if (log.mnuStopAlarm.checked() && s.StopAlarmCountdown > 0) {
        s.StopAlarmCountdown = s.StopAlarmCountdown - 1;
        log.mnuStopAlarm.setCaption("Stop Alarm (" + std::to_string(s.StopAlarmCountdown) + " sec.)");
    }
    if (s.StopAlarmCountdown == 0) {
        log.mnuStopAlarm.setCaption("Stop Alarm (Actived)");
        log.Timer54.setEnabled(true);
        log.Timer11.setEnabled(false);
    }
}

void StopAlarmWatchTick(Station& st) {
    SharedState& s = st.s;
    LogForm& log = st.Log();
    // Every engine that meets the test in this tick is raised, each with its
    // own lines, though the watch ends with the first. Running on as its
    // frames agree: one frame read as phase 5 stops no engine.
    for (int i = 0; i < StopAlarmEngines; ++i) {
        if (s.StartStopCommand[i] != CommandStop || s.StopAlarmLogged[i] != 0 || KnownPhase(s, i) != PhaseRunning)
            continue;
        ListAndHistoryLine(st, ColorRed, engineName(i) + "  Stop Alarm (Actived)");
        StartCollectiveStop(st);
        log.mnuStopAlarm.setCaption("Stop Alarm *");
        log.Timer54.setEnabled(false);
        s.StopAlarmLogged[i] = 1;
    }
}

}  // namespace le
