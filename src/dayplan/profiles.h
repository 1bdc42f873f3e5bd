#pragma once
// The schedules drawn on the day bars: the square profile of an Asym row's
// daily gate (two handles) and of a Plan row's two daily windows (four
// handles), dark blue, off low at y 315 and on high at y 8, with each
// handle's time of day printed beside it. Drawing a profile also turns every
// handle position into the two-digit hour and minute texts (HandleHourText,
// HandleMinuteText) that the row's Start button takes over as the schedule,
// the minutes brought to the nearest multiple of five.
//
// A drawer does not clear the bar: its caller does (a new back colour).
#include <string>

namespace le {

class Station;
struct SharedState;

constexpr int ProfileLow = 315;
constexpr int ProfileHigh = 8;
constexpr int ProfileEnd = 12240;   // past the bar's right edge
constexpr int HandleLabelY = 50;

// The minute in Base60Input brought to the nearest multiple of five into
// Base60Output (58 and 59 give 60); an input above 59 leaves the output as
// it was.
void Decodage_base_60(SharedState& s);

// The texts of a handle at x on the bar: the hour taken from x / 480, the
// minute from the hundredths of that hour, rounded to five minutes. A minute
// that rounds to 60 carries into the hour ("15:60" reads "16:00").
struct HandleTime {
    std::string hour;
    std::string minute;
    std::string label() const { return hour + ":" + minute; }
};
HandleTime HandleTimeOf(SharedState& s, double x);

// x of the label of a handle at x: 30 right of it, or 430 left of it when
// the next handle is less than 466 away (gap = next x - x) or, for the last
// handle, when it stands past 10999.
double HandleLabelX(double x, bool last, double gap);

// Engine index i (0..7): draw the row's profile on its day bar from
// GateHandleX(0..1, i) or PlanHandleX(0..3, i), refresh the handles' texts
// and print the labels.
void DrawGateProfile(Station& st, int i);
void DrawPlanProfile(Station& st, int i);

}  // namespace le
