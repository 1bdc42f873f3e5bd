#pragma once
// The LFC alarm supervision of the window ControlLfcAlarm: the light level
// of the LFC probe of LE1..LE6 against the band Min..Max of its two scroll
// bars. The window finds which supervised engines are out of the band
// (LfcOutOfBand, one flag per engine); the receive handler of such an engine
// raises its alarm line, and the window asks for that engine's alarm relay.
namespace le {

class ControlLfcAlarmForm;
class LineItemReader;
class Station;

// Engines the window shows and can supervise: LE1..LE6.
inline constexpr int LfcSupervisedEngines = 6;

// Settings file of the window, in the program folder.
inline constexpr const char* LfcSettingsFile = "ConsSliderLCF.ini";

// Sets the two limits, the six engine boxes and the warning-indicator box
// from the items of `ConsSliderLCF.ini`. An item that cannot be read or
// taken (no number, out of range, missing) leaves its control unchanged and
// the next item is read; the file is then named in the error log.
void ApplyLfcSettings(ControlLfcAlarmForm& w, LineItemReader& r);

// Timer2, once 50 ms after the load: the settings file is read once more,
// by the same rules as at start-up.
void LfcSettingsReloadTick(Station& st);

// One monitor tick (Timer1, every 200 ms): limit labels, limit lines, level
// bars, active engine, then each engine's verdict LfcOutOfBand with its own
// alarm relay request, and LfcAlarmFlag (any engine out) with the icon.
void LfcMonitorTick(Station& st);

// True when engine i (0..5) is ticked, in phase 5 and has its level below
// min or above max; the limits themselves lie inside the band.
bool LfcOutOfBand(const Station& st, int i, int min, int max);

// Timer4, every 300 ms: the column of engine i (bar, box, title) shows
// while the engine is activated in the settings window.
void LfcColumnsTick(Station& st);

// "Reset Alarm" and a click on the icon: icon hidden, this window's alarm
// relay requests of LE1..LE6 off until the next tick. The flags and the
// receive handlers' latches stay.
void ResetLfcAlarm(Station& st);

// "Quit": writes the settings file and hides the window. When the file
// cannot be written the user is told and the window stays shown, so that
// the limits are not believed saved.
void QuitLfcAlarmWindow(Station& st);

// The blinking "LFC Activated" while the LFC alarm is armed (Timer5 shows
// the text, Timer6 blanks it; each hands over to the other).
void LfcBlinkOn(Station& st);
void LfcBlinkOff(Station& st);

}  // namespace le
