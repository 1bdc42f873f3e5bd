#pragma once
// The station's own SHT alarm (window SHTPC): one engine among LE1..LE6 is
// watched, either its sample-holder temperature or one of the four raw AD1
// channels, against the reference of the window's scroll bar.
//
// Every 100 ms the monitor tick takes the value, draws it beside the
// reference, and compares: above the reference the alarm icon shows and, in
// phase 5, the alarm relays of LE1..LE6 are switched on; when the SHT alarm
// is armed in the main window and the engine is activated, the alarm is
// raised once (error list, history, warning box, menu star, collective
// stop) until its latch is cleared.
#include <string>

namespace le {

class SHTPCForm;
class Station;
struct SharedState;

// ShtSource values.
constexpr int ShtSourceSht = 4;       // sample-holder temperature, deg C
constexpr int ShtSourceNone = 5;      // "Unselect"
constexpr int ShtEngineCount = 6;     // LE1..LE6 can be watched

// The value of a source (0..3 channels, 4 SHT) for engine i; an SHT reading
// of 255 (no sensor) counts as 0 deg C.
int ShtSourceValue(const SharedState& s, int source, int i);

// A value or reference as the window shows it: the number, with "°C" for SHT.
std::string ShtLevelText(int value, int source);

// Attaches the window's handlers (menu items, icon, scroll bar, timers).
void WireShtAlarmWindow(SHTPCForm& w);

// One tick of SHTPC.Timer1: the monitor.
void ShtMonitorTick(Station& st);

// "Quit" of the window: saves SHTConsigne.ini and SHTPCStatusHal.ini, then
// hides the window (it stays loaded and goes on ticking).
void ShtQuit(Station& st);

}  // namespace le
