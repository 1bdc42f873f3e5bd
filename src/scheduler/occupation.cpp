#include "scheduler/occupation.h"

#include "common/stop_orders.h"
#include "dayplan/profiles.h"
#include "scheduler/day_bar_images.h"
#include "scheduler/restart_supervision.h"
#include "scheduler/selection_start_form.h"
#include "shell/software_settings_form.h"
#include "state/colors.h"
#include "station/station.h"

namespace le {

namespace {

// TimeCursorX - 745 is the bar position of the cursor's minute, 30 twips
// left; the phase-6 mark is 10 twips wide.
constexpr long OccupationShift = 745;
constexpr long StopMarkEnd = 735;
constexpr int OccupationBottom = 360;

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

void archive(Station& st, const std::string& date) {
    SaveDayBars(st, date);
    clearBars(st);
    st.s.DayBarsDate = DayBarDate(st.s.CurrentDateText);
}

}  // namespace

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
    const int phase = s.LEPhase[i];
    if (phase >= 2 && phase <= 5)
        bar.box(s.NormalTraceStartX[i] - OccupationShift, 0, s.NormalTraceX[i] - OccupationShift, OccupationBottom,
                ColorRunning, true);
    if (s.NormalTraceStartX[i] > 0 && phase == 6) {
        bar.box(s.NormalTraceX[i] - OccupationShift, 0, x - StopMarkEnd, OccupationBottom, ColorStopping, true);
        SauvTraces(st);
        s.NormalTraceStarted[i] = 0;
    }
}

void DailyArchiveAndMidnight(Station& st) {
    SharedState& s = st.s;
    if (st.SoftwareSettings().Check4[0].value() == 1) return;
    const std::string today = DayBarDate(s.CurrentDateText);

    if (s.BarsArchived == 0) {
        archive(st, today);
        s.BarsArchived = 1;
    }

    if (s.CurrentHourText + s.CurrentMinuteText != "0000") return;
    // The bars still hold the day that ended: saved under that day, once.
    if (!s.DayBarsDate.empty() && s.DayBarsDate != today) archive(st, s.DayBarsDate);
    s.RecordCount = 0;
    for (s.CurrentLE = 0; s.CurrentLE < EngineCount; s.CurrentLE = s.CurrentLE + 1) {
        const int i = s.CurrentLE;
        s.AsymRestartWait[i] = 0;
        s.AsymRestartCount[i] = 0;
        OrderEngineStop(s, i);
        NotePlannedStop(s, i);
        s.AsymStarted[i] = 0;
        s.AsymRestartWatch[i] = 1;
    }
}

}  // namespace le
