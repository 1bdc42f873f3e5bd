#pragma once
// The handles of the day bars: an "Asym" row's daily gate (handle 0 opens,
// handle 1 closes) and a "Plan" row's two daily windows (handles 0 and 1,
// 2 and 3). The first move over a row just put into one of these modes
// places its handles; a left-button press near a handle picks it, and moves
// with the left button held drag it; the release redraws the profile.
//
// The handles stay inside the day (0 to 11520) and in their order, at least
// HandleGapMin apart: a move that would break that leaves the handle where
// it was, and one past either end of the day stops at that end. The handle
// a drag moves is the one found at the press on that same bar; a drag that
// starts away from every handle moves nothing.
#include "platform/control.h"

namespace le {

class Station;

constexpr int GateHandleCount = 2;      // open, close
constexpr int PlanHandleCount = 4;      // start and end of window 1, of window 2
constexpr long DayStartX = 0;
constexpr long DayEndX = 11520;          // 24:00
constexpr double HandleReach = 80;       // each side of a handle, exclusive
constexpr long HandleGapMin = 236;       // between neighbouring handles
constexpr long LiveRedrawFirstMin = 1;   // the profile follows a drag while
constexpr long LiveRedrawLastMax = 11499;  // the first and last handle stay within these
constexpr long DefaultGateX[2] = {7680, 9120};               // 16:00, 19:00
constexpr long DefaultPlanX[4] = {2400, 3840, 7680, 9120};   // 05:00, 08:00, 16:00, 19:00

// Window pointer shapes.
constexpr int PointerNormal = 0;
constexpr int PointerSizeWE = 9;

// True when the n positions lie inside the day, in order, each at least
// HandleGapMin after the one before.
bool HandlesInOrder(const long* x, int n);
// The first of the n handles within reach of the pointer at X, -1 for none.
int HandleInReach(const long* x, int n, double X);

// Steps 3 (gate) and 4 (Plan windows) of a move over the bar of engine i.
void GateMoveStep(Station& st, int i, const MouseEvent& e);
void PlanMoveStep(Station& st, int i, const MouseEvent& e);
// A press on the bar of engine i: with the left button on an editable row,
// the handle within reach becomes the one dragged; otherwise none is.
void HandlePress(Station& st, int i, const MouseEvent& e);
// The release on the bar of engine i (any button): the drag ends and an
// "Asym" or "Plan" row's profile is drawn again from its handles.
void HandleRelease(Station& st, int i);

// For the row's Start button: the handle time texts of the gate or the Plan
// windows made from the handles as they stand; handles that are no schedule
// of the day (never placed: all at 00:00) are placed first, as the first
// move over the bar places them.
void TakeGateTexts(Station& st, int i);
void TakePlanTexts(Station& st, int i);

}  // namespace le
