#pragma once
// The mouse on the eight day bars of the start-selection window. A click
// selects the bar's engine (for the bar menu, the operation-duration
// dialog, the selection text and the symmetric-cycle panel); a press, a
// move and a release go through the symmetric-cycle setting, the minutes
// test mode, the handle editing and the bar menu, in that order. Moving
// over the scale box outside the bars gives the pointer its normal shape
// back; the empty area Picture11 shows and hides the diagnostic labels.
#include "platform/control.h"

namespace le {

class Station;

void DayBarClick(Station& st, int i);                        // bar of engine index i
void DayBarMouseDown(Station& st, int i, const MouseEvent& e);
void DayBarMouseMove(Station& st, int i, const MouseEvent& e);
void DayBarMouseUp(Station& st, int i, const MouseEvent& e);
void ScaleBoxMouseMove(Station& st);                         // Picture1
void DebugPanelClick(Station& st);                           // Picture11

}  // namespace le
