#pragma once
// The two ways the station ends: "Quit" of the main window's File menu (asks,
// saves the day bars, closes every window in a fixed order so that each saves
// its own files) and "Quitt" of the login pane (ends at once, saves nothing).
namespace le {

class Station;

// "Quit": nothing happens unless the user answers Yes.
void QuitStation(Station& st);
// The exit path of "Quit" after its confirmation: day bars saved, windows
// closed in order (each saving its files), Station::ended set. The settings
// window calls it when the start-up password option was ticked during the
// run; it must do nothing while an exit is already under way (the exit's own
// closing of the settings window calls it again).
void QuitProgram(Station& st);
// True from the start of the exit path (or once the program has ended): the
// windows are being closed and nothing may keep the station running.
bool ExitUnderWay(const Station& st);
// "Quitt": closes the main window and ends the program; no file is written.
void QuitAtOnce(Station& st);

// Saves the eight day bars of the start-selection window as
// ProgramFolder\Images_Traces\<CurrentDateText>_02.bmp .. _09.bmp.
void SaveDayBarImages(Station& st);

}  // namespace le
