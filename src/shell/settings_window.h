#pragma once
// What the settings window SoftwareSettings does beyond its own captions and
// colour previews: its boxes and options set the program-wide state and the
// main window's columns, its "hidden program" button hides the station, and
// it is read from its file when it loads and saved when it closes.
#include <cstdint>
#include <functional>
#include <vector>

#include "common/save_failure.h"

namespace le {

class Station;
class SoftwareSettingsForm;

// "LE<i+1>" of "Activated Light Engine (LE)": caption, then the main
// window's rows follow the activated engines.
void SettingsEngineInUseClick(SoftwareSettingsForm& w, int i);
// "LE<i+1>" of "Activated LE (Soufre)": caption, colour and the engine's
// sulphur mark in the main window.
void SettingsSulphurClick(SoftwareSettingsForm& w, int i);
// "LE<i+1>" of "Capteur(s) LFC2": caption, the engine's LFC2 cells, and the
// LFC2 headers and row width of the main window while any probe is ticked.
void SettingsProbeClick(SoftwareSettingsForm& w, int i);
// Option k of "Sample Holder Temp. (SHT)": the engine whose holder
// temperature stops it (6: none).
void SettingsShtOptionClick(SoftwareSettingsForm& w, int k);
// "Password (Program Start)": ticked by hand, the program must restart;
// unticked, the password start items of the main window hide.
void SettingsPasswordClick(SoftwareSettingsForm& w);
// "hidden program ": the settings windows hide and the main window is
// minimised.
void SettingsHideProgram(SoftwareSettingsForm& w);

// The window's load: Param4LogStart.ini into the controls.
void SettingsWindowLoad(SoftwareSettingsForm& w);
// The save on closing by the close box or the login. When the save switches
// the start-up password option on, the station must restart: the user is
// asked (the window stays while the question stands, and the station runs
// on), told that it closes now and that running engines go on unsupervised
// until it is started again; OK saves, closes the window and ends the
// program through its normal exit, Cancel saves with the option as it was
// and closes the window. A file that cannot be written is reported and the
// window stays loaded with what the user chose (cancels the unload). The
// exit's own closing saves nothing: the exit has saved the window first
// (SettingsWindowExitSave).
bool SettingsWindowQueryUnload(SoftwareSettingsForm& w);
// The exit's save of the window, before any window closes (when it is
// loaded and not saved on a closing already): the two files; those that
// cannot be written are added to `failed`. True when the option switched on
// during the run must be told (ShowRestartMessage): it holds from the next
// start.
bool SettingsWindowExitSave(Station& st, std::vector<FileNotSaved>& failed);
// The settings window's last word at the exit: the program must be started
// again for the option to hold. `closed` runs once the user closed it; the
// box's serial is returned.
std::uint64_t ShowRestartMessage(std::function<void()> closed);

}  // namespace le
