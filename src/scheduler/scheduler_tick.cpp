#include "scheduler/scheduler_tick.h"

#include <array>
#include <cctype>
#include <initializer_list>
#include <string>

#include "common/board_phase.h"
#include "common/history.h"
#include "dayplan/day_scale.h"
#include "platform/event_loop.h"
#include "platform/numbers.h"
#include "scheduler/day_bar_images.h"
#include "scheduler/mode_blocks.h"
#include "scheduler/occupation.h"
#include "scheduler/restart_supervision.h"
#include "scheduler/ref_level_trig_lfc3_form.h"
#include "scheduler/selection_start_form.h"
#include "scheduler/timed_operation.h"
#include "state/colors.h"
#include "station/station.h"

namespace le {

namespace {

constexpr int Noon = 12;

// hh:mm:ss with a two-digit hour and minute; the tick works out nothing
// from any other text.
bool usableTime(const std::string& t) {
    auto digit = [&t](std::size_t k) { return k < t.size() && std::isdigit(static_cast<unsigned char>(t[k])); };
    return digit(0) && digit(1) && t.size() > 2 && t[2] == ':' && digit(3) && digit(4);
}

// Step 7, once a minute.
void perMinute(Station& st) {
    SharedState& s = st.s;
    const int minute = static_cast<int>(val(s.CurrentMinuteText));
    if (minute == s.LastMinute) return;
    SelectionStartForm& w = st.SelectionStart();
    w.Picture1.cls();
    w.Timer2.setEnabled(true);
    w.Label10.setCaption(std::to_string(s.OpDurationLE));
    if (s.OpDurationLE == AllEnginesEntry && s.OpDurationActive[AllEnginesEntry] == 1)
        OpDurationCountdown(st, AllEnginesEntry);
    for (int i = 0; i < EngineCount; ++i) {
        if (w.modeLabel(i).caption() != "Normal") continue;
        if (s.OpDurationActive[i] == 1) OpDurationCountdown(st, i);
        NormalOccupationStep(st, i);
    }
    s.LastMinute = minute;
}

// Step 9: the frame of the threshold in force (H1 before noon, H2 from
// noon) and its labels green, the other frame in the dialog's colour; the
// labels of a threshold that is not above 0 are greyed.
void paint(std::initializer_list<Control*> controls, Color c) {
    for (Control* x : controls) x->setBackColor(c);
}

void thresholdFrames(Station& st) {
    RefLevelTrigLFC3Form& d = st.RefLevelTrigLFC3();
    if (val(st.s.CurrentHourText) >= Noon) {
        paint({&d.Frame2, &d.Label6, &d.Label28}, ColorStarted);
        paint({&d.Frame1, &d.Label30, &d.Label31, &d.Label33}, ColorPanel);
        const bool on = val(d.Text2.text()) > 0;
        d.Label6.setEnabled(on);
        d.Label28.setEnabled(on);
    } else {
        paint({&d.Frame1, &d.Label30, &d.Label31}, ColorStarted);
        paint({&d.Frame2, &d.Label6, &d.Label28, &d.Label34}, ColorPanel);
        const bool on = val(d.Text1.text()) > 0;
        d.Label30.setEnabled(on);
        d.Label31.setEnabled(on);
    }
}

}  // namespace

void SchedulerTick(Station& st) {
    SharedState& s = st.s;
    st.RefLevelTrigLFC3().Label32.setCaption(s.CurrentTimeText);  // 1
    if (usableTime(s.CurrentTimeText)) {
        s.CurrentHourText = s.CurrentTimeText.substr(0, 2);  // 2
        s.CurrentMinuteText = s.CurrentTimeText.substr(3, 2);
        s.TimeCursorX = TimeCursorXOf(s.CurrentTimeText);  // 3
        DrawTimeBox(st, s.TimeCursorX);                    // 4
    }
    HeartbeatFlash(st);                                                        // 5
    st.RefLevelTrigLFC3().Label24.setCaption(std::to_string(s.LEPhase[s.CurrentLE]));  // 6
    if (usableTime(s.CurrentTimeText)) {
        NoteRuns(st);                 // what the bars' fills may cover
        perMinute(st);                // 7
        DailyArchiveAndMidnight(st);  // 8
        WriteHeldDayBars(st);         // the archive's pictures the disk did not take
        thresholdFrames(st);          // 9
        RestartBookkeeping(st);       // daily restart budgets, planned stops ended
        // The stopping phases known before the steps: a restart's read
        // waits, and the frames of other engines come meanwhile.
        std::array<long, EngineCount> marksBefore{};
        for (int i = 0; i < EngineCount; ++i) marksBefore[i] = s.BoardPhases[i].stoppingMarks;
        for (int i = 0; i < EngineCount; ++i) AsymGateStep(st, i);           // 10
        for (int i = 0; i < EngineCount; ++i) PlanWindowStep(st, i);         // 11
        for (int i = 0; i < EngineCount; ++i) NormalSupervisionStep(st, i);  // 12
        for (int i = 0; i < EngineCount; ++i) SymSupervisionStep(st, i);     // 13
        // A stopping phase the supervision did not take this tick belongs to
        // no supervised run; one that came while the tick waited is left to
        // the next tick.
        for (int i = 0; i < EngineCount; ++i)
            if (s.BoardPhases[i].stoppingMarks == marksBefore[i]) TakeStoppingSeen(s, i);
        StartButtonColours(st);                                              // 14
    }
    EventLoop::current().processPending();  // 15
}

void WriteLog(Station& st) { AppendHistoryLine(st, st.s.StartLogMessage); }

}  // namespace le
