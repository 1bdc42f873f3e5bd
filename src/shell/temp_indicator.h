#pragma once
// The thermometer selector of the main window: the boxes Picture6(0) "MAT"
// and Picture6(1) "SHT" with their labels choose which temperature of the
// selected engine the thermometer bar shows (TempIndicatorSelector 0 or 1).
namespace le {

class Station;

// Colours the selector after TempIndicatorSelector: the chosen label and
// box green, the others light cyan.
void ShowTempIndicatorChoice(Station& st);

// A click on a box or a label of the selector: 0 MAT, 1 SHT.
void ChooseTempIndicator(Station& st, int selector);

}  // namespace le
