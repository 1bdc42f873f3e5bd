#pragma once
// The viewer's curve area: one polyline per ticked channel 0..17 across the
// rows of the table, the LFC-3 thresholds as level lines, the background
// slider with its grey ramp, the dotted LPC and LFC guide lines and the
// colour legends of the tick boxes.
//
// Geometry (twips): a level v lies at y = 14 x (256 - v), so 0 at y 3584 and
// 255 at y 14; row i of a drawing lies at x = XScale x i (7 in the full view,
// where row 0 is the first row; ZoomFactor in the zoomed view, where row
// ZoomStart is the first).
#include <string>

#include "platform/color.h"

namespace le {

class LectureDatalogger2Form;

inline constexpr int FullViewXScale = 7;
inline constexpr int LevelYScale = 14;
// Width the dragged range of a zoom spreads over.
inline constexpr int ZoomWidth = 10140;

// Colour of channel k's curve (0..17) and of its legend.
Color CurveColor(int k);
Color LegendColor(int k);
// The level drawn for a cell of channel k holding a value (phase x 10,
// power input / 10), kept within 0..255 so that a value off the scale is
// drawn at the area's edge.
double ChannelLevel(int k, double value);
// y of a level.
double LevelY(double level);

// Draws the table's rows 0..RowEnd: the full view, or the zoomed one when a
// zoom was asked for.
void AffichageCourbes(LectureDatalogger2Form& w);
// The slider: its value as the grey of the curve area, then a drawing.
void BackgroundColor(LectureDatalogger2Form& w);

// The grey ramp under the slider, one grey level a tick (Timer2).
void StartGreyRamp(LectureDatalogger2Form& w);
void GreyRampTick(LectureDatalogger2Form& w);
// The dotted guide lines of the ticked LPC and LFC boxes (Timer1).
void GuideLinesTick(LectureDatalogger2Form& w);
// A click on a guide-line box that leaves it unticked takes its line away.
void GuideLineBoxClick(LectureDatalogger2Form& w, bool ticked);
// The legend colours on the tick boxes (Timer3, once).
void LegendsTick(LectureDatalogger2Form& w);
// What the window does when it is created.
void ViewerCreated(LectureDatalogger2Form& w);

}  // namespace le
