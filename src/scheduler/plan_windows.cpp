// The Plan windows (tick step 11): an engine whose row reads "Plan" runs
// inside the two daily windows set by the four handles of its day bar, once
// its row has been armed by Start. The tick starts it once in each window
// and stops it when the window has closed; both windows open again every day
// while the row stays armed, and a row that is not armed (cancelled,
// stopped, alarm-stopped) never starts. Outside the windows an armed row
// keeps its engine stopped: a start by other means is stopped again at the
// next tick. Inside a window the supervision restarts an engine that stopped
// or did not start, three times a day at most.
#include "common/automatic_restarts.h"
#include "common/board_silence.h"
#include "common/day_bar_occupation.h"
#include "common/stop_orders.h"
#include "dayplan/profiles.h"
#include "operation/engine_start.h"
#include "scheduler/mode_blocks.h"
#include "scheduler/occupation.h"
#include "scheduler/restart_supervision.h"
#include "scheduler/selection_start_form.h"
#include "shell/log_form.h"
#include "state/colors.h"
#include "station/station.h"

namespace le {

namespace {

constexpr int CommandStart = 1;
constexpr long OccupationEnd = 712;  // TimeCursorX - 712: bar x of the current minute plus 3
constexpr long HandleShift = 8;

struct Windows {
    bool in1 = false;
    bool in2 = false;
};

Windows windowsAt(const SharedState& s, int i) {
    const double t = ScheduleNow(s);
    Windows w;
    w.in1 = ScheduleTime(s.PlanStart1Hour[i], s.PlanStart1Minute[i]) <= t &&
            t < ScheduleTime(s.PlanEnd1Hour[i], s.PlanEnd1Minute[i]);
    w.in2 = ScheduleTime(s.PlanStart2Hour[i], s.PlanStart2Minute[i]) <= t &&
            t < ScheduleTime(s.PlanEnd2Hour[i], s.PlanEnd2Minute[i]);
    return w;
}

// Green while the engine starts or runs, the same for both windows: from
// the window's start handle (or from when the run began, whichever is
// later) up to the present minute.
void occupation(Station& st, int i, const Windows& in) {
    SharedState& s = st.s;
    const int phase = LivePhase(s, i);
    if (phase < 2 || phase > 5) return;
    PictureBox& bar = st.SelectionStart().dayBar(i);
    const long to = s.TimeCursorX - OccupationEnd;
    const struct {
        bool inside;
        int startHandle;
    } windows[] = {{in.in1, 0}, {in.in2, 2}};
    for (const auto& win : windows) {
        if (!win.inside) continue;
        FillRun(bar, RunFillFrom(s, i, s.PlanHandleX(win.startHandle, i) + HandleShift), to);
        DrawPlanProfile(st, i);
    }
}

// The engine is marked started before its parameter read, so that a tick
// running during the read does not start it again; the read gives the start
// command when it succeeds, and a start that does not take is left to the
// supervision.
void planStart(Station& st, int i) {
    st.s.PlanStarted[i] = 1;
    LectParamStamp(st, i);
}

// A planned stop: at the close of a window, and again whenever an armed row
// finds its engine told to run outside its windows.
void planStop(Station& st, int i) {
    SharedState& s = st.s;
    StopEngine(st, i, StopBy::Schedule);
    s.SetpointLoaded[i] = 0;
    st.Log().Label26[i].setBackColor(ColorIdle);
    s.PlanStarted[i] = 0;
}

void planRestart(Station& st, int i) {
    SharedState& s = st.s;
    s.PlanStarted[i] = 0;
    s.RestartWait[i] = 0;
    s.PlanRestartCount[i] = s.PlanRestartCount[i] + 1;
    ListBox& list = st.Log().List4;
    list.setForeColor(ColorRed);
    list.addItem(WindowRestartLine(s, s.PlanRestartCount[i], i));
    RepaintDayBar(st.SelectionStart().dayBar(i), ColorArmed);
    DrawPlanProfile(st, i);
    HideWaitBar(st);
    ClearTraceOf(st, i);
}

}  // namespace

bool PlanWindowRestarts(Station& st, int i) {
    const SharedState& s = st.s;
    const Windows in = windowsAt(s, i);
    return st.SelectionStart().modeLabel(i).caption() == "Plan" && s.PlanArmed[i] == 1 && (in.in1 || in.in2) &&
           s.PlanRestartWatch[i] == 1 && s.PlanRestartCount[i] < RestartsPerDay && !AutomaticRestartsDisarmed(s, i);
}

void PlanWindowStep(Station& st, int i) {
    SharedState& s = st.s;
    if (st.SelectionStart().modeLabel(i).caption() != "Plan") return;
    s.CurrentLE = i;
    const Windows in = windowsAt(s, i);

    if (s.PlanArmed[i] != 1 || (!in.in1 && !in.in2)) {
        if (s.PlanStarted[i] == 1 || (s.PlanArmed[i] == 1 && s.StartStopCommand[i] == CommandStart))
            planStop(st, i);
        return;
    }

    occupation(st, i, in);
    if (s.PlanStarted[i] == 0 && !MidnightStopMinute(st) && !AutomaticRestartsDisarmed(s, i)) planStart(st, i);
    if (s.PlanRestartWatch[i] != 1) return;
    if (WatchWindow(st, i, s.RestartWait[i], s.PlanRestartCount[i]) == WindowWatchResult::Restart &&
        !AutomaticRestartsDisarmed(s, i))
        planRestart(st, i);
}

}  // namespace le
