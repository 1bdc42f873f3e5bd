#pragma once
// The main window's menus: alarm arming, Freeze, Reset Stelvane, the window
// openers, the I/O panel, the trace pop-up's own items and the error list.
namespace le {

class Station;
class LogForm;
class Form;

// Shows a window modeless. A window without any control has nothing to
// show and stays hidden.
void showWindow(Form& f);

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

// Attaches the trace pop-up's own items and the I/O pop-up's items.
void wireTraceMenuItems(LogForm& log);
// Attaches the items that open other windows.
void wireWindowOpeners(LogForm& log);

}  // namespace le
