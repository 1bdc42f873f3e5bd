#include "dayplan/sym_setting.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/day_bar_occupation.h"
#include "dayplan/day_scale.h"
#include "dayplan/handle_editing.h"
#include "scheduler/selection_start_form.h"
#include "state/colors.h"
#include "station/station.h"

namespace le {

namespace {

constexpr Color ColorMarks = 0;          // black
constexpr double BarHeight = 375;
constexpr double HalfMarkHeight = 170;
constexpr long EndMarkOffset = 16;       // the end mark stands 16 left of the hour
constexpr double LengthTextRight = 50;   // the length text starts 50 right of the hour
constexpr double LengthTextY = 50;

bool symRow(SelectionStartForm& w, int i) { return w.modeLabel(i).caption() == "Sym"; }

// The length h as the engine's cycle: hours, half cycle and end mark
// together, so that what the bar shows is what the cycle runs.
void setLength(SharedState& s, int i, int h) {
    s.SymCycleHours[i] = h;
    s.SymHalfCycleMinutes[i] = static_cast<long>(h) * SymHalfCycleTicksPerHour;
    s.SymCycleEndX[i] = static_cast<long>(h) * TwipsPerHour - EndMarkOffset;
}

// The panel's two lengths and the unit of the full cycle.
void showLength(SelectionStartForm& w, const SharedState& s, int i, int h) {
    const bool minutes = s.SymMinutesMode[i] == 1;
    w.Label20.setCaption(std::to_string(minutes ? h : s.SymHalfCycleMinutes[i]));
    w.Label21.setCaption(std::to_string(minutes ? 2 * h : h));
    w.Label33.setCaption(minutes ? " Minutes" : " Heure(s)");
    w.Label33.setBackColor(minutes ? ColorFlash : ColorIdle);
    w.Label34.setBackColor(minutes ? ColorFlash : ColorIdle);
}

// The full cycle printed right of its end: "7 h", or "14 min" in the
// minutes test mode.
void printLength(PictureBox& bar, const SharedState& s, int i, int h) {
    bar.setCurrentX(static_cast<double>(h) * TwipsPerHour + LengthTextRight);
    bar.setCurrentY(LengthTextY);
    bar.print(s.SymMinutesMode[i] == 1 ? std::to_string(2 * h) + " min" : std::to_string(h) + " h");
}

void showCounters(SelectionStartForm& w, const SharedState& s, int i) {
    w.Label32.setCaption(std::to_string(s.SymCyclesDone[i]));
    w.Label25.setCaption(std::to_string(s.SymProgress[i]));
    w.Label20.setCaption(std::to_string(s.SymHalfCycleMinutes[i]));
    w.Label21.setCaption(std::to_string(s.SymCycleHours[i]));
    w.Label22.setCaption(s.SymStartTime[i]);
    w.Label30.setCaption(s.SymStartDate[i]);
}

}  // namespace

int SymHoursAt(double x) { return static_cast<int>(std::floor(x / TwipsPerHour + 0.5)); }

void DrawCycleMarks(PictureBox& bar, long endX) {
    const double e = static_cast<double>(endX);
    bar.line(e, 0, e, BarHeight, ColorMarks);
    bar.box(e / 2, 0, e, HalfMarkHeight, ColorMarks, true);
    bar.line(0, HalfMarkHeight, e / 2, HalfMarkHeight, ColorMarks);
}

void SymPreviewStep(Station& st, int i, const MouseEvent& e) {
    SharedState& s = st.s;
    SelectionStartForm& w = st.SelectionStart();
    if (!symRow(w, i) || s.SymArmed[i] != 0) return;
    PictureBox& bar = w.dayBar(i);
    RepaintDayBar(bar, bar.backColor());
    w.setMousePointer(PointerSizeWE);
    int h = SymHoursAt(std::max<double>(e.x, SymPreviewLeftMin));
    if (s.SymMinutesMode[i] == 1) h = std::clamp(h, SymMinutesModeMin, SymMinutesModeMax);
    setLength(s, i, h);
    showLength(w, s, i, h);
    if (s.SymMinutesMode[i] == 1) w.Timer2.setEnabled(true);
    printLength(bar, s, i, h);
    DrawCycleMarks(bar, s.SymCycleEndX[i]);
}

void MinutesTestModeStep(Station& st, int i, const MouseEvent& e) {
    SharedState& s = st.s;
    SelectionStartForm& w = st.SelectionStart();
    if (e.shift != 1) return;
    // LE1 goes by its mode caption, the others by their list mode, which
    // "Cancel" moves to Stop while the caption still reads "Sym".
    const bool symmetric = i == 0 ? symRow(w, i) : s.StartModeTable(i, ModeSymmetric) == 1;
    if (!symmetric) return;
    // A running cycle keeps its pace: its length was counted in hours.
    if (w.symTimer(i).enabled()) return;
    RepaintDayBar(w.dayBar(i), ColorWhite);
    s.SymMinutesMode[i] = 1;
    w.symTimer(i).setInterval(SymMinutesModeInterval);
    w.Timer2.setEnabled(true);
}

void SymPress(Station& st, int i, const MouseEvent& e) {
    SharedState& s = st.s;
    SelectionStartForm& w = st.SelectionStart();
    if (!symRow(w, i)) return;
    w.setMousePointer(PointerNormal);
    if (s.SymArmed[i] == 1) {
        showCounters(w, s, i);
        return;
    }
    PictureBox& bar = w.dayBar(i);
    RepaintDayBar(bar, bar.backColor(), true);
    // A press left of the first half hour still sets a cycle: one hour.
    const int h = std::max(1, SymHoursAt(e.x));
    setLength(s, i, h);
    s.SymArmed[i] = 1;
    showLength(w, s, i, h);
    DrawCycleMarks(bar, s.SymCycleEndX[i]);
    printLength(bar, s, i, h);
}

}  // namespace le
