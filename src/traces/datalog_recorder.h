#pragma once
// The datalogger recorder (window Datalog2): once a minute one record of 29
// items for every engine whose datalogger is on, appended to that engine's
// day file. The window acts on one engine at a time (the trace focus when it
// was last set up); the state of the recorder outlives the window, which the
// main window's clock re-creates within a second after it has been closed.
namespace le {

class Station;

// The set-up step (Datalog2.Timer4, one tick): the window takes the engine of
// the trace focus, its ticks from the engine's tick file and the list of
// engines switched on.
void DatalogSetUp(Station& st);
// Rebuilds the list of the engines' flags: " LE_<i>_<flag>", index 0 first.
void AffListe(Station& st);

// Buttons of the window.
void DatalogActivate(Station& st);    // " Activate": saves the ticks, switches the engine on
void DatalogDeactivate(Station& st);  // " Desactivate"
void DatalogTickAll(Station& st);     // "Complete": all 27 boxes
void DatalogUntickAll(Station& st);   // "Erase"
void DatalogTickGroup(Station& st);   // " 'Agro'": the group of channels

// After each tick of the main window's clock (Log.Timer8): the window names
// the day file of its engine for the date now, so that from the change of
// date on it names the new day's file, not the one of the day before until
// the next pass.
void FollowTheDayFile(Station& st);

// Datalog2.Timer1 (60 s): pumps pending events, then one recording pass.
void DatalogPeriodTick(Station& st);
// One recording pass over LE1..LE8. It yields (pumps pending events) before
// and after each write and after each engine; a pass never starts inside a
// running one.
void ExecuteT1(Station& st);
// Datalog2.Timer2 (one tick): the end of the record flash.
void DatalogFlashEnd(Station& st);

}  // namespace le
