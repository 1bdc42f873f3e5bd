#pragma once
// The press on an engine's name tile (Log.Label26(i)): the station's engine
// selector. It selects the engine for the slider, the list modes and the
// parameter window, brings every power setpoint up to its floor and
// rewrites ConsignePW2.ini whole, and with the left button pops up the row
// menu, whose ticks and enabled items follow the engine's list mode. While
// a modal box or notice stands in front of the main window, a press only
// opens the row menu (for its stops) and changes nothing else.
namespace le {

class Station;
struct MouseEvent;

// The lowest power setpoint the press leaves in the file.
inline constexpr int RowPressPowerFloor = 50;

// Engine index 0..7; e.button 1 = left (the only one that opens the menu).
void EngineTileMouseDown(Station& st, int engineIndex, const MouseEvent& e);

// The row menu's ticks and enabled items for engine index 0..7, from its
// row of StartModeTable.
void SetRowMenuItems(Station& st, int engineIndex);

}  // namespace le
