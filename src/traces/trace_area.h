#pragma once
// The trace area of the main window (Log.Picture13) seen from outside a
// sampling tick: the grid between the eight strips, erasing a strip, the
// "Clear Screen" and "Scroll" items of the trace pop-up, and the selection
// of a strip with the mouse. Other families call ColorRetard and
// DrawTraceGrid after setting TracedLE.
#include "traces/strip_layout.h"

namespace le {

class Station;
struct MouseEvent;

// True while "Single Screen (LE-1 Only)" carries its check mark: LE1's trace
// then uses the whole area at twice the vertical scale.
bool SingleScreenOn(Station& st);

// Draws the white grid between the eight strips (one horizontal line, three
// vertical ones); does nothing in the single-screen mode.
void DrawTraceGrid(Station& st);

// Where strip i (0..7) draws while the grid is shown: the twips whose pixels
// lie between the grid lines around it, both ends included (a side without
// a grid line is open). A twip coordinate falls on pixel floor(t / 15), so a
// figure a few twips short of a grid line in twips can still land on the
// line's pixels; held within this area it stays on its own side.
StripRect StripDrawingArea(int i);

// Erases the strip of the engine in TracedLE (its rectangle filled black),
// sets its cursor to 1 and redraws the grid; with no engine in TracedLE
// (8 or more) only the grid is drawn.
void ColorRetard(Station& st);

// The engine index the trace menu's items act on: the strip whose click
// opened the menu, taken at that click and kept while the menu is open and
// after, whatever writes TracedLE meanwhile (a strip's wrap, a list mode, the
// collective start, a restart). Before the first click, TracedLE.
int TraceMenuEngine(const Station& st);

// "Clear Screen": the strip of the trace menu's engine turns dark blue with
// its cursor at 1, the grid is redrawn, "Frozen (Figer)" loses its check
// mark and Log.Timer70 blacks that same strip about 200 ms later
// (ClearScreenEnd). A strip still dark blue from an earlier "Clear Screen" is
// blacked at once.
void ClearScreen(Station& st);
void ClearScreenEnd(Station& st);

// "Scroll": inverts the item's check mark (a full strip wraps only while it
// carries the mark).
void ToggleScroll(Station& st);

// A press on the trace area: the left or the right button selects the strip
// under the pointer (TracedLE); the left one also opens the trace pop-up
// "Functions" for that strip (TraceMenuEngine). While the station is locked
// behind its login pane the menu offers only "Stop LE" and "Cancel": its
// other items are shown disabled. Other buttons do nothing.
void TraceAreaMouseDown(Station& st, const MouseEvent& e);

}  // namespace le
