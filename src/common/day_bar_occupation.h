#pragma once
// What a day bar holds of its engine's day, the green of the time it ran
// and the cyan stop marks, is the day's record (the occupation viewer reads
// it from the saved bars): it outlives every repaint of the bar. A new back
// colour, a profile drawn again or a cycle set on the bar start from a clean
// bar with the occupation put back as it stood; only the change of date, or
// the operator's "Clear", empties a bar.
#include "platform/color.h"

namespace le {

class PictureBox;

// The band of a bar that the occupation fills.
constexpr int OccupationTop = 0;
constexpr int OccupationBottom = 360;

// The bar repainted in `back` (everything drawn on it erased; its loaded
// picture too when dropPicture), then the occupation it showed drawn again,
// column by column of pixels.
void RepaintDayBar(PictureBox& bar, Color back, bool dropPicture = false);

}  // namespace le
