/*
 * Draws a row's daily schedule as a square wave on its day bar and converts the handle positions
 * to clock texts. Both drawers read the positions from the shared state, trace the wave from left
 * to right, then label each handle. Labelling also stores the hour and minute texts back into that
 * state, so drawing changes more than the picture. The conversion passes its minute through
 * Base60Input and Base60Output, which the next handle reuses.
 */
#include "dayplan/profiles.h"

#include <cmath>

#include "dayplan/day_scale.h"
#include "platform/numbers.h"
#include "scheduler/selection_start_form.h"
#include "station/station.h"

namespace le {

namespace {

constexpr Color ColorProfile = 8388608;  // dark blue RGB(0, 0, 128)
constexpr double LabelRight = 30;
constexpr double LabelLeft = 430;
constexpr double LabelGapMin = 466;      // a closer next handle puts the label left
constexpr double LastLabelRightMax = 10999;

std::string twoDigits(long long v) {
    std::string t = std::to_string(v);
    return t.size() == 1 ? "0" + t : t;
}

// Prints the label of handle k at x and stores its texts.
void labelHandle(Station& st, PictureBox& bar, int k, int i, double x, bool last, double gap) {
    SharedState& s = st.s;
    const HandleTime t = HandleTimeOf(s, x);
    s.HandleHourText(k, i) = t.hour;
    s.HandleMinuteText(k, i) = t.minute;
    bar.setCurrentX(HandleLabelX(x, last, gap));
    bar.setCurrentY(HandleLabelY);
    bar.print(t.label());
}

}  // namespace

void Decodage_base_60(SharedState& s) {
    const int m = s.Base60Input;
    if (m > 59) return;
    // Integer division drops the remainder, so adding 2 first rounds to the nearest five: 37 gives
    // 39 / 5 * 5 = 35, 38 gives 40.
    s.Base60Output = static_cast<Byte>((m + 2) / 5 * 5);
}

// At x 7670 the hour is 15, the hundredths 97 and the minute 58, which rounds to 60 and reads
// 16:00. The hour does not wrap at midnight: 11510 reads 24:00.
HandleTime HandleTimeOf(SharedState& s, double x) {
    double hour = std::floor(x / TwipsPerHour);
    // The fraction of the hour passes through its text of 15 significant
    // digits before it is read as hundredths of the hour.
    const double fraction = val(cstr(x / TwipsPerHour - std::floor(x / TwipsPerHour)));
    const double hundredths = std::floor(fraction * 100);
    s.Base60Input = static_cast<Byte>(std::floor(hundredths * 0.6));
    Decodage_base_60(s);
    int minute = s.Base60Output;
    if (minute == 60) {  // 58 and 59 round up to the next hour
        minute = 0;
        hour += 1;
    }
    return {twoDigits(static_cast<long long>(hour)), twoDigits(minute)};
}

double HandleLabelX(double x, bool last, double gap) {
    // The last handle goes by its own position and ignores gap; the others go by gap alone, so 465
    // puts the label left and 466 right.
    const bool left = last ? x > LastLabelRightMax : gap < LabelGapMin;
    return left ? x - LabelLeft : x + LabelRight;
}

void DrawGateProfile(Station& st, int i) {
    const SharedState& s = st.s;
    PictureBox& bar = st.SelectionStart().dayBar(i);
    const double g0 = s.GateHandleX(0, i);
    const double g1 = s.GateHandleX(1, i);
    bar.line(0, ProfileLow, g0, ProfileLow, ColorProfile);
    bar.line(g0, ProfileHigh, g0, ProfileLow, ColorProfile);
    bar.line(g0, ProfileHigh, g1, ProfileHigh, ColorProfile);
    bar.line(g1, ProfileHigh, g1, ProfileLow, ColorProfile);
    bar.line(g1, ProfileLow, ProfileEnd, ProfileLow, ColorProfile);
    labelHandle(st, bar, 0, i, g0, false, g1 - g0);
    labelHandle(st, bar, 1, i, g1, true, 0);
}

void DrawPlanProfile(Station& st, int i) {
    const SharedState& s = st.s;
    PictureBox& bar = st.SelectionStart().dayBar(i);
    double p[4];
    for (int k = 0; k < 4; ++k) p[k] = s.PlanHandleX(k, i);
    bar.line(0, ProfileLow, p[0], ProfileLow, ColorProfile);
    bar.line(p[0], ProfileHigh, p[0], ProfileLow, ColorProfile);
    bar.line(p[0], ProfileHigh, p[1], ProfileHigh, ColorProfile);
    bar.line(p[1], ProfileHigh, p[1], ProfileLow, ColorProfile);
    bar.line(p[1], ProfileLow, p[2], ProfileLow, ColorProfile);
    bar.line(p[2], ProfileLow, p[2], ProfileHigh, ColorProfile);
    bar.line(p[2], ProfileHigh, p[3], ProfileHigh, ColorProfile);
    bar.line(p[3], ProfileHigh, p[3], ProfileLow, ColorProfile);
    bar.line(p[3], ProfileLow, ProfileEnd, ProfileLow, ColorProfile);
    // The last handle has no successor: the test on k keeps p[k + 1] inside the array and passes a
    // 0 that HandleLabelX ignores.
    for (int k = 0; k < 4; ++k) labelHandle(st, bar, k, i, p[k], k == 3, k < 3 ? p[k + 1] - p[k] : 0);
}


}  // namespace le
