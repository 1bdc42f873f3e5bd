// The supervision of Normal rows (tick step 12) and of the day half of Sym
// rows (tick step 13): an engine that stops on its own (the tick sees it in
// phase 6, then in phase 0) is started again through the full start routine
// after 60 seconds in phase 0 (780 with a sulphur lamp), three times a day
// at most. A stop ordered by a schedule is planned and not watched; an
// alarm-stopped engine is never restarted. Only the Normal supervision shows
// the wait bar of the main window.
#include "common/automatic_restarts.h"
#include "common/board_phase.h"
#include "operation/engine_start.h"
#include "platform/numbers.h"
#include "scheduler/mode_blocks.h"
#include "scheduler/restart_supervision.h"
#include "scheduler/selection_start_form.h"
#include "scheduler/sym_cycles.h"
#include "shell/log_form.h"
#include "shell/software_settings_form.h"
#include "station/station.h"

namespace le {

namespace {

constexpr long StopWaitLimit = 60;
constexpr long SulphurStopWaitLimit = 780;
constexpr long WaitBarScale = 27;           // twips a second: 1620 at 60 s
constexpr double SulphurWaitBarScale = 2.07692;  // 1620 at 780 s

// One supervised tick of engine index i; withBar for a Normal row.
void superviseStops(Station& st, int i, bool withBar) {
    SharedState& s = st.s;
    // The stop under way was ordered by a schedule.
    if (s.PlannedStop[i] == 1) return;
    // Where the board stands as frames agree: one frame read as phase 6 or 0
    // neither marks a stop nor counts the wait.
    const int phase = KnownPhase(s, i);
    if (TakeStoppingSeen(s, i)) s.PhaseSixSeen[i] = 1;
    if (s.PhaseSixSeen[i] == 1 && phase == 0) s.RestartWait[i] = s.RestartWait[i] + 1;
    const bool sulphur = st.SoftwareSettings().Check7[i].value() != 0;
    s.RestartWaitLimit[i] = sulphur ? SulphurStopWaitLimit : StopWaitLimit;

    if (s.RestartWait[i] > s.RestartWaitLimit[i]) {
        const int made = s.NormalRestartCount[i];
        // The wait is over before the start routine pumps events, so that
        // nothing running meanwhile starts the engine a second time.
        s.RestartWait[i] = 0;
        s.PhaseSixSeen[i] = 0;
        if (made < RestartsPerDay && !AutomaticRestartsDisarmed(s, i)) {
            st.Log().List4.addItem(NormalRestartLine(s, made + 1, i));
            s.NormalRestartCount[i] = made + 1;
            StartLERoutine(st, i + 1);
        }
        s.RestartWait[i] = 0;
        s.PhaseSixSeen[i] = 0;
        if (withBar) HideWaitBar(st);
        ClearTraceOf(st, i);
    }

    if (withBar && s.RestartWait[i] > 0 && s.NormalRestartCount[i] < RestartsPerDay)
        DrawWaitBar(st, sulphur ? clng(s.RestartWait[i] * SulphurWaitBarScale) : s.RestartWait[i] * WaitBarScale);
}

bool normalSupervised(Station& st, int i) {
    const SharedState& s = st.s;
    return st.SelectionStart().modeLabel(i).caption() == "Normal" && s.StartStopCommand[i] != 0 &&
           s.NormalRestartWatch[i] == 1;
}

bool symSupervised(Station& st, int i) {
    const SharedState& s = st.s;
    return st.SelectionStart().modeLabel(i).caption() == "Sym" && s.SymNight[i] == 0 && s.SymRestartWatch[i] == 1 &&
           s.SymArmed[i] == 1;
}

}  // namespace

bool SupervisionRestarts(Station& st, int i) {
    const SharedState& s = st.s;
    const bool stopSeen = s.PhaseSixSeen[i] == 1 || s.BoardPhases[i].stoppingSeen;
    return (normalSupervised(st, i) || symSupervised(st, i)) && s.PlannedStop[i] == 0 && stopSeen &&
           s.NormalRestartCount[i] < RestartsPerDay && !AutomaticRestartsDisarmed(s, i);
}

void NormalSupervisionStep(Station& st, int i) {
    if (!normalSupervised(st, i)) return;
    st.s.CurrentLE = i;
    superviseStops(st, i, true);
}

void SymSupervisionStep(Station& st, int i) {
    ResumeSymDayHalfAfterMidnight(st, i);
    if (!symSupervised(st, i)) return;
    st.s.CurrentLE = i;
    superviseStops(st, i, false);
}

}  // namespace le
