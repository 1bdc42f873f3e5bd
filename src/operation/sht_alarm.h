#pragma once
// The station's own SHT alarm (window SHTPC): one engine among LE1..LE6 is
// watched, either its sample-holder temperature or one of the four raw AD1
// channels, against the reference of the window's scroll bar.
//
// Every 100 ms the monitor tick takes the value, draws it beside the
// reference, and compares: above the reference the alarm icon shows and, in
// phase 5, the window asks for the alarm relays of LE1..LE6 (at or below it
// in phase 5 it withdraws them); when the SHT alarm is armed in the main
// window and the engine is activated, the alarm is raised once (error list,
// history, warning box, menu star, collective stop) until its latch is
// cleared. With "Unselect" nothing is watched: no comparison, no icon, no
// relay.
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

// The window's menu items, icon and reference bar (w is the loaded window).
void ShtEngineItemClick(SHTPCForm& w, int i);        // engine item LE<i+1>
void ShtSourceItemClick(SHTPCForm& w, int source);   // channel 0..3 or SHT (4)
void ShtUnselectClick(SHTPCForm& w);                 // "Unselect"
void ShtResetAlarmClick(SHTPCForm& w);               // "Reset Alarm": icon, relays, box, latch
void ShtIconClick(SHTPCForm& w);                     // icon: hidden, relays off
void ShtReferenceChanged(SHTPCForm& w);              // the reference's text
// SHTPC.Timer2 and Timer3: the blinking "SHT (DRAVO and PC) Activated ".
void ShtArmedTextOn(SHTPCForm& w);
void ShtArmedTextOff(SHTPCForm& w);

// One tick of SHTPC.Timer1: the monitor.
void ShtMonitorTick(Station& st);

// "Quit" of the window: saves SHTConsigne.ini and SHTPCStatusHal.ini, then
// hides the window (it stays loaded and goes on ticking).
void ShtQuit(Station& st);

}  // namespace le
