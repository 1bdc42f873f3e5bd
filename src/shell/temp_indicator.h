#pragma once
// The thermometer selector of the main window: the boxes Picture6(0) "MAT"
// and Picture6(1) "SHT" with their labels choose which temperature of the
// selected engine the thermometer bar shows (TempIndicatorSelector 0 or 1).
namespace le {

class Station;
class LogForm;

// Colours the selector after TempIndicatorSelector: the chosen label and
// box green, the others light cyan.
void ShowTempIndicatorChoice(Station& st);

// Attaches the clicks of the two boxes and the two labels.
void wireTempIndicator(LogForm& log);

}  // namespace le
