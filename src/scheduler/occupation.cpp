#include "scheduler/occupation.h"

#include <algorithm>

#include "common/automatic_restarts.h"
#include "common/board_phase.h"
#include "common/board_silence.h"
#include "common/day_bar_occupation.h"
#include "common/history.h"
#include "common/start_life.h"
#include "common/stop_orders.h"
#include "dayplan/profiles.h"
#include "scheduler/day_bar_images.h"
#include "scheduler/restart_supervision.h"
#include "scheduler/selection_start_form.h"
#include "scheduler/timed_operation.h"
#include "shell/software_settings_form.h"
#include "state/colors.h"
#include "station/station.h"

namespace le {

namespace {

// TimeCursorX - 715 is the bar x of the present minute; a fill reaches 3
// twips into it, as the gate's and the windows' do. The phase-6 mark stands
// at the minute, 10 twips wide.
constexpr long CursorToBar = 715;
constexpr long OccupationEnd = 712;
constexpr long StopMarkWidth = 10;
constexpr int CommandStart = 1;
constexpr int CommandStop = 2;

bool runningPhase(int phase) { return phase >= 1 && phase <= 5; }

// The bars emptied for a new day: pictures and drawings gone, no
// occupation open, the gates of Asym rows drawn again.
void clearBars(Station& st) {
    SharedState& s = st.s;
    SelectionStartForm& w = st.SelectionStart();
    for (int i = 0; i < EngineCount; ++i) {
        w.dayBar(i).removePicture();
        w.dayBar(i).cls();
    }
    for (int i = 0; i < EngineCount; ++i) {
        s.NormalTraceStartX[i] = 0;
        s.NormalTraceX[i] = 0;
        s.NormalTraceStarted[i] = 0;
    }
    for (int i = 0; i < EngineCount; ++i) {
        if (w.modeLabel(i).caption() != "Asym") continue;
        w.dayBar(i).setBackColor(ColorBarIdle);
        DrawGateProfile(st, i);
    }
}

// A Sym row in its day half, told to run and running (as frames agree)
// when the midnight reset stops it: a board that was reset or lost before
// midnight (whose start the station said it holds), or that stopped on its
// own, is not.
bool symDayHalfRunning(Station& st, int i) {
    const SharedState& s = st.s;
    SelectionStartForm& w = st.SelectionStart();
    return w.modeLabel(i).caption() == "Sym" && s.SymNight[i] == 0 && w.symTimer(i).enabled() &&
           s.StartStopCommand[i] == CommandStart && RunPhase(KnownPhase(s, i)) && !AutomaticRestartsDisarmed(s, i);
}

// The midnight stop about to be given to engine index i stops something:
// a start under way (waiting for its board's frames, in its read, or on the
// wire), or a board starting or running (as its frames agree, or last
// agreed). An engine already off, or already told to stop (by the operator,
// by an earlier tick of the minute 00:00), is not.
bool midnightStopStops(const SharedState& s, int i) {
    if (s.StartStopCommand[i] == CommandStop) return false;
    return StartUnderWay(s, i) || StartUnconfirmed(s, i) || RunPhase(AgreedOrLastPhase(s, i));
}

}  // namespace

std::string MidnightStopLine(int engineNumber) { return "LE" + std::to_string(engineNumber) + "  Stop LE (midnight)"; }

void NoteRuns(Station& st) {
    SharedState& s = st.s;
    const long now = s.TimeCursorX - CursorToBar;
    const bool newDay = s.CurrentDateText != s.RunsDate;
    s.RunsDate = s.CurrentDateText;
    for (int i = 0; i < EngineCount; ++i) {
        if (!runningPhase(LivePhase(s, i))) {  // a silent board's run ends at its last frame
            s.RunUnderWay[i] = 0;
            continue;
        }
        if (s.RunUnderWay[i] == 0) {
            s.RunUnderWay[i] = 1;
            s.RunStartX[i] = now;
        } else if (newDay) {
            s.RunStartX[i] = 0;  // the new day's part of the run
        } else if (s.RunStartX[i] > now) {
            s.RunStartX[i] = now;  // a clock set back: the run is known from now on
        }
    }
}

long RunFillFrom(const SharedState& s, int i, long notBefore) { return std::max(notBefore, s.RunStartX[i]); }

void FillRun(PictureBox& bar, long from, long to) {
    if (from <= to) bar.box(from, OccupationTop, to, OccupationBottom, ColorRunning, true);
}

void NormalOccupationStep(Station& st, int i) {
    SharedState& s = st.s;
    PictureBox& bar = st.SelectionStart().dayBar(i);
    const long x = s.TimeCursorX;
    // A bar opens at the first Normal minute; it never reaches back over
    // midnight: when the cursor has gone back to the start of the scale,
    // the bar of the new day opens there.
    if (s.NormalTraceStarted[i] == 0 || x < s.NormalTraceStartX[i]) {
        s.NormalTraceStartX[i] = x;
        s.NormalTraceX[i] = x;
        s.NormalTraceStarted[i] = 1;
    }
    s.NormalTraceX[i] = x;
    const int phase = LivePhase(s, i);
    // The green covers the open bar from the minute the run began, up to
    // the present minute, at the bar x of its minutes.
    if (phase >= 2 && phase <= 5)
        FillRun(bar, RunFillFrom(s, i, s.NormalTraceStartX[i] - CursorToBar), s.NormalTraceX[i] - OccupationEnd);
    if (s.NormalTraceStartX[i] > 0 && phase == 6) {
        const long mark = s.NormalTraceX[i] - CursorToBar;
        bar.box(mark, OccupationTop, mark + StopMarkWidth, OccupationBottom, ColorStopping, true);
        SauvTraces(st);
        s.NormalTraceStarted[i] = 0;
    }
}

void DailyArchiveAndMidnight(Station& st) {
    SharedState& s = st.s;
    if (st.SoftwareSettings().Check4[0].value() == 1) return;
    const std::string today = DayBarDate(s.CurrentDateText);

    // The bars hold the day the start-up loaded (today, unless it loaded
    // nothing), then the day since the last change of date.
    if (s.DayBarsDate.empty()) {
        s.DayBarsDate = today;
    } else if (s.DayBarsDate != today) {
        ArchiveDayBars(st, s.DayBarsDate);  // what the disk does not take now is kept
        clearBars(st);
        s.DayBarsDate = today;
    }

    if (s.CurrentHourText + s.CurrentMinuteText != "0000") return;
    s.RecordCount = 0;
    for (s.CurrentLE = 0; s.CurrentLE < EngineCount; s.CurrentLE = s.CurrentLE + 1) {
        const int i = s.CurrentLE;
        if (symDayHalfRunning(st, i)) s.SymResumeAfterMidnight[i] = 1;
        const bool stops = midnightStopStops(s, i);
        s.AsymRestartWait[i] = 0;
        s.AsymRestartCount[i] = 0;
        StopEngine(st, i, StopBy::Schedule);
        s.AsymStarted[i] = 0;
        s.AsymRestartWatch[i] = 1;
        // Said as the operator's stops are, once for each engine it stops.
        if (stops) ListAndHistoryLine(st, ColorSelected, MidnightStopLine(i + 1));
    }
    // The timed runs whose engines it stopped are over.
    EndTimedRunsAtMidnight(st);
}

}  // namespace le
