#include "dayplan/handle_editing.h"

#include <algorithm>
#include <string>

#include "common/day_bar_occupation.h"
#include "dayplan/day_scale.h"
#include "dayplan/profiles.h"
#include "platform/numbers.h"
#include "scheduler/ref_level_trig_lfc3_form.h"
#include "scheduler/selection_start_form.h"
#include "shell/software_settings_form.h"
#include "state/colors.h"
#include "station/station.h"

namespace le {

namespace {

constexpr int SingleBorder = 1;

// An "Asym" row's gate moves only while the row waits for its Start.
bool gateRow(SelectionStartForm& w, int i) {
    return w.modeLabel(i).caption() == "Asym" && w.nameLabel(i).backColor() == ColorSelected;
}

bool planRow(SelectionStartForm& w, int i) { return w.modeLabel(i).caption() == "Plan"; }

// A position in the day from a pointer x: past either end it stops there.
long dayX(double x) { return static_cast<long>(roundHalfEven(std::clamp<double>(x, DayStartX, DayEndX))); }

// x of a test-window time given as hour and minute texts.
long testWindowX(const std::string& hour, const std::string& minute) {
    return dayX(val(hour) * TwipsPerHour + val(minute) * TwipsPerMinute);
}

void readGate(const SharedState& s, int i, long* g) {
    for (int k = 0; k < GateHandleCount; ++k) g[k] = s.GateHandleX(k, i);
}
void readPlan(const SharedState& s, int i, long* p) {
    for (int k = 0; k < PlanHandleCount; ++k) p[k] = s.PlanHandleX(k, i);
}

void redrawGate(Station& st, int i) {
    RepaintDayBar(st.SelectionStart().dayBar(i), ColorBarIdle);
    DrawGateProfile(st, i);
}
void redrawPlan(Station& st, int i) {
    RepaintDayBar(st.SelectionStart().dayBar(i), ColorBarIdle);
    DrawPlanProfile(st, i);
}

// First placement of the gate: 16:00 to 19:00, or the LFC-3 test window for
// an engine with the light probes (for LE1 the LFC-3 dialog opens as well,
// when the pointer placed it). A test window that is no gate of the day
// (out of order, closer than the handle gap) leaves the defaults.
void placeGate(Station& st, int i, bool byPointer) {
    SharedState& s = st.s;
    long g[GateHandleCount] = {DefaultGateX[0], DefaultGateX[1]};
    if (st.SoftwareSettings().Check4[i].value() != 0) {
        if (i == 0 && byPointer) {
            RefLevelTrigLFC3Form& d = st.RefLevelTrigLFC3();
            d.Timer1.setEnabled(true);
            d.show();
        }
        // The texts as they stand now: the dialog's opening tick reads them
        // again from its file only after this.
        const long t[GateHandleCount] = {testWindowX(s.TestStartHour, s.TestStartMinute),
                                     testWindowX(s.TestStopHour, s.TestStopMinute)};
        if (HandlesInOrder(t, GateHandleCount)) std::copy(t, t + GateHandleCount, g);
    }
    for (int k = 0; k < GateHandleCount; ++k) s.GateHandleX(k, i) = g[k];
    st.SelectionStart().dayBar(i).setBorderStyle(SingleBorder);
    redrawGate(st, i);
    s.GateHandlesSet[i] = 1;
}

void placePlan(Station& st, int i) {
    SharedState& s = st.s;
    for (int k = 0; k < PlanHandleCount; ++k) s.PlanHandleX(k, i) = DefaultPlanX[k];
    st.SelectionStart().dayBar(i).setBorderStyle(SingleBorder);
    redrawPlan(st, i);
    s.PlanHandlesSet[i] = 1;
}

// Handle k of x[0..n-1] brought to the pointer at X, if it stays in the day
// and at least the handle gap from its neighbours; false when it stays.
bool dragTo(long* x, int n, int k, double X) {
    const long to = dayX(X);
    const long lo = k > 0 ? x[k - 1] + HandleGapMin : DayStartX;
    const long hi = k < n - 1 ? x[k + 1] - HandleGapMin : DayEndX;
    if (to < lo || to > hi) return false;
    x[k] = to;
    return true;
}

bool liveRedraw(const long* x, int n) { return x[0] >= LiveRedrawFirstMin && x[n - 1] <= LiveRedrawLastMax; }

// The editing part of a move over an editable row with n handles x: the
// sizing pointer near a handle; with the left button held on the bar whose
// handle was picked at the press, that handle follows the pointer. Returns
// true when a handle moved and the profile may be drawn live.
bool edit(Station& st, int i, long* x, int n, const MouseEvent& e) {
    SharedState& s = st.s;
    SelectionStartForm& w = st.SelectionStart();
    const bool dragging = e.button == 1 && s.DragBarLE == i && s.ActiveHandle < n;
    if (!dragging) {
        w.setMousePointer(HandleInReach(x, n, e.x) >= 0 ? PointerSizeWE : PointerNormal);
        return false;
    }
    w.setMousePointer(PointerSizeWE);
    return dragTo(x, n, s.ActiveHandle, e.x);
}

}  // namespace

bool HandlesInOrder(const long* x, int n) {
    for (int k = 0; k < n; ++k) {
        if (x[k] < DayStartX || x[k] > DayEndX) return false;
        if (k > 0 && x[k] - x[k - 1] < HandleGapMin) return false;
    }
    return true;
}

int HandleInReach(const long* x, int n, double X) {
    for (int k = 0; k < n; ++k)
        if (x[k] - HandleReach < X && X < x[k] + HandleReach) return k;
    return -1;
}

void GateMoveStep(Station& st, int i, const MouseEvent& e) {
    SharedState& s = st.s;
    if (!gateRow(st.SelectionStart(), i)) return;
    if (s.GateHandlesSet[i] == 0) placeGate(st, i, true);
    if (s.AsymArmed[i] != 0) return;
    long g[GateHandleCount];
    readGate(s, i, g);
    if (!edit(st, i, g, GateHandleCount, e)) return;
    for (int k = 0; k < GateHandleCount; ++k) s.GateHandleX(k, i) = g[k];
    if (liveRedraw(g, GateHandleCount)) redrawGate(st, i);
}

void PlanMoveStep(Station& st, int i, const MouseEvent& e) {
    SharedState& s = st.s;
    if (!planRow(st.SelectionStart(), i)) return;
    if (s.PlanHandlesSet[i] == 0) placePlan(st, i);
    if (s.PlanArmed[i] != 0) return;
    long p[PlanHandleCount];
    readPlan(s, i, p);
    if (!edit(st, i, p, PlanHandleCount, e)) return;
    for (int k = 0; k < PlanHandleCount; ++k) s.PlanHandleX(k, i) = p[k];
    if (liveRedraw(p, PlanHandleCount)) redrawPlan(st, i);
}

void HandlePress(Station& st, int i, const MouseEvent& e) {
    SharedState& s = st.s;
    SelectionStartForm& w = st.SelectionStart();
    s.DragBarLE = -1;
    if (e.button != 1) return;
    int k = -1;
    if (gateRow(w, i) && s.AsymArmed[i] == 0 && s.GateHandlesSet[i] == 1) {
        long g[GateHandleCount];
        readGate(s, i, g);
        k = HandleInReach(g, GateHandleCount, e.x);
    } else if (planRow(w, i) && s.PlanArmed[i] == 0 && s.PlanHandlesSet[i] == 1) {
        long p[PlanHandleCount];
        readPlan(s, i, p);
        k = HandleInReach(p, PlanHandleCount, e.x);
    }
    if (k < 0) return;
    s.DragBarLE = i;
    s.ActiveHandle = static_cast<Byte>(k);
    w.setMousePointer(PointerSizeWE);
}

void HandleRelease(Station& st, int i) {
    SelectionStartForm& w = st.SelectionStart();
    st.s.DragBarLE = -1;
    if (w.modeLabel(i).caption() == "Asym") redrawGate(st, i);
    if (w.modeLabel(i).caption() == "Plan") redrawPlan(st, i);
}

void TakeGateTexts(Station& st, int i) {
    SharedState& s = st.s;
    long g[GateHandleCount];
    readGate(s, i, g);
    if (!HandlesInOrder(g, GateHandleCount)) placeGate(st, i, false);
    for (int k = 0; k < GateHandleCount; ++k) {
        const HandleTime t = HandleTimeOf(s, s.GateHandleX(k, i));
        s.HandleHourText(k, i) = t.hour;
        s.HandleMinuteText(k, i) = t.minute;
    }
}

void TakePlanTexts(Station& st, int i) {
    SharedState& s = st.s;
    long p[PlanHandleCount];
    readPlan(s, i, p);
    if (!HandlesInOrder(p, PlanHandleCount)) placePlan(st, i);
    for (int k = 0; k < PlanHandleCount; ++k) {
        const HandleTime t = HandleTimeOf(s, s.PlanHandleX(k, i));
        s.HandleHourText(k, i) = t.hour;
        s.HandleMinuteText(k, i) = t.minute;
    }
}

}  // namespace le
