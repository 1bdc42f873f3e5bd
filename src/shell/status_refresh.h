#pragma once
// The main window's status refresh: the name tiles and phase cells of the
// engine rows, the columns the settings hide, the clock line, the MAT scale,
// the motor speed lines and the menu items that follow the selected engine
// and the ports.
namespace le {

class Station;

// Shows the rows of the engines in use (settings box Check1(i) ticked) and
// hides the others. The probe cells, the calibration cell and the sulphur
// mark keep their own state; hiding a strip hides them with it.
void ActivDesacLgGraphique(Station& st);

// One tick of the status refresh (Log.Timer3).
void StatusRefreshTick(Station& st);
// One tick of the clock (Log.Timer8): calibration cells, clock texts, and
// the datalogger window's clock.
void ClockTick(Station& st);
// One tick of the port-dependent menus (Log.Timer46).
void PortMenusTick(Station& st);
// The end of the selection flash of a name tile (Log.Timer64).
void SelectionFlashEnd(Station& st);

}  // namespace le
