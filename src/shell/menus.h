#pragma once
// The main window's menus: alarm arming, Freeze, Reset Stelvane, the I/O
// panel and the trace pop-up's own items. The items that open other windows
// are in window_openers.h.
namespace le {

class Station;

// Sets the main window 13150 (0) or 15650 (1) twips wide; any other value
// changes nothing.
void LargeurScreen(Station& st, int trParam);

// Repaints the trace area black with a fresh grid, restarts the cursors and
// releases the strips of LE1 to LE6, and stops Log.Timer71.
void ScreenAll(Station& st);

// The end of a Reset Stelvane pulse (Log.Timer48): the engine's service slot
// is emptied when it still holds the pulse (never another source's request
// or a test output), and the timer stops.
void ResetStelvanePulseEnd(Station& st);

// The menu items' actions, one per item.
void ToggleQthAlarm(Station& st);
void ToggleShtAlarm(Station& st);
void ToggleLfcAlarm(Station& st);
void ToggleStopAlarm(Station& st);
void UnselectAllAlarms(Station& st);
void FreezeEngines(Station& st);
void ResetStelvane(Station& st);
void ToggleIoPanel(Station& st);

// The trace pop-up's own items.
// Every strip cleared: dark blue, grid, every cursor back to the start and
// every strip released, "Frozen" unticked, and ScreenAll 300 ms later.
void ClearTraceArea(Station& st);
void MultiScreen(Station& st);   // eight strips, "Clear Screen" offered
void SingleScreen(Station& st);  // LE1's strip alone
void ToggleFrozen(Station& st);  // freezes or releases the strip of TracedLE
void ToggleShtTrace(Station& st);  // the SHT curve of the selected engine on or off
void ToggleAutoSave(Station& st);

// The I/O pop-up's direction items: 0 shows what the boards send, 1 what
// the station answers.
void ChooseIoDirection(Station& st, int direction);

}  // namespace le
