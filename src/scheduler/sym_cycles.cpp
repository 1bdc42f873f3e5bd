#include "scheduler/sym_cycles.h"

#include <string>

#include "common/automatic_restarts.h"
#include "common/board_phase.h"
#include "common/history.h"
#include "common/start_on_wire.h"
#include "common/stop_orders.h"
#include "operation/engine_start.h"
#include "platform/numbers.h"
#include "scheduler/restart_supervision.h"
#include "scheduler/selection_start_form.h"
#include "shell/log_form.h"
#include "state/colors.h"
#include "station/station.h"

namespace le {

namespace {

constexpr long ProgressPerStep = 16;  // SymProgress a step; the bar grows by half of it
constexpr int CycleCountDigits = 7;
// Bands of the day bar: the progress below, the cycle marks above.
constexpr long ProgressTop = 180;
constexpr long MarksBottom = 170;
constexpr long BarBottom = 375;

std::string cycleCountText(long n) {
    const std::string digits = std::string(CycleCountDigits, '0') + std::to_string(n);
    return digits.substr(digits.size() - CycleCountDigits);
}

// The marks of a set cycle: the end line, the night half filled, a line
// under the day half.
void drawCycleMarks(PictureBox& bar, long endX) {
    bar.line(endX, 0, endX, BarBottom, ColorBlack);
    bar.box(endX / 2, 0, endX, MarksBottom, ColorBlack, true);
    bar.line(0, MarksBottom, endX / 2, MarksBottom, ColorBlack);
}

// The end of a day half: a planned stop.
void endOfDay(Station& st, int i) {
    SharedState& s = st.s;
    s.SymNight[i] = 1;
    StopEngine(st, i, StopBy::Schedule);
    s.SetpointLoaded[i] = 0;
}

void endOfNight(Station& st, int i) {
    SharedState& s = st.s;
    SelectionStartForm& w = st.SelectionStart();
    LogForm& log = st.Log();
    PictureBox& bar = w.dayBar(i);

    bar.box(0, ProgressTop, s.SymBarX[i], BarBottom, ColorWhite, true);
    s.SymNight[i] = 0;
    s.SymProgress[i] = 0;
    s.SymBarX[i] = 0;
    log.cursorTimer(i).setEnabled(true);

    s.SymCyclesStarted[i] = s.SymCyclesStarted[i] + 1;
    s.HistoLine = "Cycle(s) : " + cycleCountText(s.SymCyclesStarted[i]);
    WriteHisto(st);
    s.HistoCode = "0";
    s.SymCyclesDone[i] = s.SymCyclesDone[i] + 1;
    w.Label32.setCaption(std::to_string(s.SymCyclesDone[i]));

    if (val(s.SymMaxCycles[i]) > s.SymCyclesDone[i]) {
        drawCycleMarks(bar, s.SymCycleEndX[i]);
        // The next day half starts through the start road, read first as
        // every start is; the cycle's minutes keep their ticks meanwhile.
        StartAfterThisHandler(st, i);
        return;
    }
    // The series is done: the engine, stopped since the night began, stays
    // stopped.
    bar.line(s.SymCycleEndX[i], 0, s.SymCycleEndX[i], BarBottom, ColorBlack);
    endOfDay(st, i);
    log.Label26[i].setBackColor(ColorIdle);
    s.SymProgress[i] = 0;
    s.SymMinutes[i] = 0;
    s.SymCyclesStarted[i] = 0;
    w.symTimer(i).setEnabled(false);
}

}  // namespace

void ResumeSymDayHalfAfterMidnight(Station& st, int i) {
    SharedState& s = st.s;
    if (s.SymResumeAfterMidnight[i] == 0 || MidnightStopMinute(st)) return;
    SelectionStartForm& w = st.SelectionStart();
    const int phase = KnownPhase(s, i);
    if (w.modeLabel(i).caption() != "Sym" || s.SymNight[i] != 0 || s.SymRestartWatch[i] != 1 ||
        !w.symTimer(i).enabled() || AutomaticRestartsDisarmed(s, i) || RunPhase(phase)) {
        s.SymResumeAfterMidnight[i] = 0;
        return;
    }
    // The board ends the midnight stop first (its stopping phase and rest):
    // the start goes once frames agree it is back in phase 0.
    if (phase != 0) return;
    s.SymResumeAfterMidnight[i] = 0;
    StartLERoutine(st, i + 1);
}

void SymCycleStep(Station& st, int i) {
    SharedState& s = st.s;
    SelectionStartForm& w = st.SelectionStart();
    // An alarm stop ends the series: the cycles never start the engine again.
    if (AutomaticRestartsDisarmed(s, i)) {
        w.symTimer(i).setEnabled(false);
        return;
    }
    s.SymMinutes[i] = cint(s.SymMinutes[i] + 1);

    PictureBox& bar = w.dayBar(i);
    bar.box(0, ProgressTop, s.SymBarX[i], BarBottom, ColorGreen, true);
    bar.box(0, MarksBottom, s.SymBarX[i], BarBottom, ColorBlack, false);
    st.Log().Label26[i].setBackColor(ColorRunning);

    s.SymProgress[i] = s.SymProgress[i] + ProgressPerStep;
    w.Label25.setCaption(std::to_string(s.SymProgress[i]));
    s.SymBarX[i] = s.SymProgress[i] / 2;

    if (s.SymMinutes[i] < s.SymHalfCycleMinutes[i]) return;
    s.SymMinutes[i] = 0;
    if (s.SymNight[i] == 0)
        endOfDay(st, i);
    else
        endOfNight(st, i);
}

}  // namespace le
