#pragma once
// The symmetric day/night cycle set on a "Sym" row's day bar: while no
// length is set a preview follows the pointer (the length in whole hours,
// the pointer rounded to the nearest hour); a press sets it, or once set
// shows the cycle's counters. Shift alone over a symmetric row puts the
// engine's cycle into the minutes test mode (ticks of 2 s, lengths read as
// minutes), unless that cycle already runs.
#include "platform/control.h"

namespace le {

class Station;
class PictureBox;

constexpr int SymPreviewLeftMin = 345;   // the preview never gives less than 1 h
constexpr int SymMinutesModeMin = 2;     // bounds of the preview in the minutes test mode
constexpr int SymMinutesModeMax = 15;
constexpr int SymHalfCycleTicksPerHour = 30;  // cycle-timer ticks of a half cycle per hour
constexpr int SymMinutesModeInterval = 2000;  // ms, the cycle timer in the minutes test mode

// The whole hours a pointer at x stands for: x rounded to the nearest hour
// (a half hour rounds up).
int SymHoursAt(double x);

// Steps 1 (preview) and 2 (minutes test mode) of a move over the bar of
// engine i.
void SymPreviewStep(Station& st, int i, const MouseEvent& e);
void MinutesTestModeStep(Station& st, int i, const MouseEvent& e);
// A press on the bar of a "Sym" row: sets the length, or shows the counters.
void SymPress(Station& st, int i, const MouseEvent& e);

// The black cycle marks for the end mark E: the end line, the second half
// as a filled box, the first half as a line.
void DrawCycleMarks(PictureBox& bar, long endX);

}  // namespace le
