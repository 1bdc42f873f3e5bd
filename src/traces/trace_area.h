#pragma once
// The trace area of the main window (Log.Picture13): eight strips of live
// traces, LE1..LE4 above and LE5..LE8 below, separated by a white grid.
namespace le {

class Station;

// Draws the white grid between the eight strips; does nothing while the
// single-screen mode ("Single Screen (LE-1 Only)") is ticked.
void DrawTraceGrid(Station& st);

// Erases the strip of the engine in TracedLE (drawn over in black), restarts
// its cursor at the left edge and redraws the grid; with no engine in
// TracedLE only the grid is drawn.
void ColorRetard(Station& st);

}  // namespace le
