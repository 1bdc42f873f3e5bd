/*
 * Decides whether an engine standing still inside its schedule window is due an automatic restart,
 * and keeps the day's restart counts and the wait bar that go with it. RestartBookkeeping runs in
 * the tick before the mode blocks, so they see renewed budgets and no leftovers of a planned stop.
 * WatchWindow then counts the wait and only answers; making the restart, counting it and hiding
 * the bar are left to the caller.
 */
#include "scheduler/restart_supervision.h"

#include <string>

#include "common/board_phase.h"
#include "platform/numbers.h"
#include "shell/log_form.h"
#include "shell/software_settings_form.h"
#include "state/colors.h"
#include "station/station.h"
#include "traces/trace_area.h"

namespace le {

namespace {

constexpr int WaitBarWidth = 1620;
constexpr int WaitBarHeight = 615;
constexpr double WaitBarFontSize = 18;
constexpr int WaitTextX = 100;
constexpr int WaitTextY = 50;

constexpr long WindowWaitLimit = 250;
constexpr long SulphurWindowWaitLimit = 700;
constexpr long WaitBarFrom = 51;
// Twips a counted second, so that the bar is full at the limit.
constexpr double WindowWaitScale = 6.48;
constexpr double SulphurWindowWaitScale = 2.3142857;

// Any value but 0 counts as ticked here, while MidnightStopMinute compares its box with exactly 1.
bool sulphurLamp(Station& st, int i) { return st.SoftwareSettings().Check7[i].value() != 0; }

std::string restartTail(const SharedState& s, int count, int i) {
    return std::to_string(count) + "  (" + s.CurrentHourText + "h" + s.CurrentMinuteText + ")  LE-" +
           std::to_string(i + 1);
}

}  // namespace

// Good for ordering only, not for durations: 08:59 and 09:00 give 859 and 900, which are 41 apart.
double ScheduleTime(const std::string& hour, const std::string& minute) { return val(hour + minute); }

double ScheduleNow(const SharedState& s) { return ScheduleTime(s.CurrentHourText, s.CurrentMinuteText); }

void RestartBookkeeping(Station& st) {
    SharedState& s = st.s;
    if (s.CurrentDateText != s.RestartBudgetDate) {
        s.RestartBudgetDate = s.CurrentDateText;
        for (int i = 0; i < EngineCount; ++i) {
            s.NormalRestartCount[i] = 0;
            s.AsymRestartCount[i] = 0;
            s.PlanRestartCount[i] = 0;
        }
    }
    for (int i = 0; i < EngineCount; ++i) {
        // Engines without a planned stop keep their stopping mark, which the supervision steps
        // later in the tick may still need.
        if (s.PlannedStop[i] != 1) continue;
        // The stopping phase of a planned stop is no stop of its own.
        TakeStoppingSeen(s, i);
        if (KnownPhase(s, i) == 0) s.PlannedStop[i] = 0;
    }
}

bool MidnightStopMinute(Station& st) {
    const SharedState& s = st.s;
    return s.CurrentHourText + s.CurrentMinuteText == "0000" && st.SoftwareSettings().Check4[0].value() != 1;
}

void DrawWaitBar(Station& st, long length) {
    SharedState& s = st.s;
    PictureBox& bar = st.Log().Picture15;
    bar.setVisible(true);
    s.WaitBarLength = length;
    // The box is painted before the text, which would otherwise disappear under the cyan.
    bar.box(0, 0, length, WaitBarHeight, ColorCyan, true);
    bar.setDrawFontSize(WaitBarFontSize);
    bar.setCurrentX(WaitTextX);
    bar.setCurrentY(WaitTextY);
    bar.print("Wait ...");
}

void HideWaitBar(Station& st) {
    PictureBox& bar = st.Log().Picture15;
    bar.setVisible(false);
    bar.box(0, 0, WaitBarWidth, WaitBarHeight, ColorGrey, true);
    st.s.WaitBarLength = 0;
}

// The caller owns the wait and must reset it. With limit 250, the call that finds 250 raises it to
// 251 and the next one answers Restart if the engine is off. The wait then stays at 251, so an
// engine that stops later in the window gets its answer at once.
WindowWatchResult WatchWindow(Station& st, int i, long& wait, int restartsMade) {
    SharedState& s = st.s;
    const bool sulphur = sulphurLamp(st, i);
    const long limit = sulphur ? SulphurWindowWaitLimit : WindowWaitLimit;
    s.RestartWaitLimit[i] = limit;
    const bool off = KnownPhase(s, i) == 0;
    if (wait > limit) {
        if (!off) return WindowWatchResult::Nothing;
        return restartsMade < RestartsPerDay ? WindowWatchResult::Restart : WindowWatchResult::RestartsSpent;
    }
    wait = wait + 1;
    // At the 51st second the bar is 330 twips long (51 * 6.48), or 118 with a sulphur lamp.
    if (wait >= WaitBarFrom && off && restartsMade < RestartsPerDay)
        DrawWaitBar(st, clng(wait * (sulphur ? SulphurWindowWaitScale : WindowWaitScale)));
    return WindowWatchResult::Nothing;
}

std::string WindowRestartLine(const SharedState& s, int count, int i) {
    return " ------>  restart " + restartTail(s, count, i);
}

// Differs from WindowRestartLine in spacing alone: one space before "restart" and two after it,
// instead of two and one.
std::string NormalRestartLine(const SharedState& s, int count, int i) {
    return std::string(" ------> ") + "restart " + " " + restartTail(s, count, i);
}

void ClearTraceOf(Station& st, int i) {
    // ColorRetard is given no engine index, so TracedLE has to be set first.
    st.s.TracedLE = i;
    ColorRetard(st);
}

}  // namespace le
