#pragma once
// The main window's buttons and clickable labels: the QTH lamp switch,
// "Set All LE", the limit-line headers, the "PWR in" reload, the LFC-2 and
// LFC-3 cells that open their reference dialogs, and the motor speed line.
namespace le {

class Station;

// "QTH-Start" / "QTH-Stop" (Log.CommHalOperator).
void SwitchQthLamps(Station& st);
// "Set All LE" (Log.CopiePWSlider): the slider value to all eight engines.
void SetAllPowerSetpoints(Station& st);
// Click on the "PWR in" header: the setpoints read again from their file.
void ReloadPowerSetpoints(Station& st);
// Mouse-down on the LFC-2 (lfc3 false) or LFC-3 (lfc3 true) cell of engine i.
void OpenLfcReference(Station& st, int engineIndex, bool lfc3, double x, double y);

}  // namespace le
