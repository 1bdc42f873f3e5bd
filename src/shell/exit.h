#pragma once
// The two ways the station ends: "Quit" of the main window's File menu (asks,
// saves the day bars, closes every window in a fixed order so that each saves
// its own files) and "Quitt" of the login pane (ends at once, saves nothing,
// says what it drops).
#include <string>
#include <vector>

#include "common/save_failure.h"

namespace le {

class Station;

// "Quit": nothing happens unless the user answers Yes.
void QuitStation(Station& st);
// The exit path of "Quit" after its confirmation: every file the exit saves
// is saved first (the day bars, the coefficients window's file when it is
// open, the settings window's two files, the start-selection window's
// position) and the lines the logs have not taken yet are tried again; when
// one cannot be written, the user is asked, naming each file and why,
// whether to quit anyway (Cancel, the default, keeps the station running as
// it was). Then the windows close in order, the lines the logs still hold
// get their last try, and those still waiting are said as "Quitt" says them
// (but for the files the user was asked about), Station::ended set. The
// settings window calls it when the start-up password option was ticked
// during the run; it must do nothing while an exit is already under way (the
// exit's own closing of the settings window calls it again).
void QuitProgram(Station& st);
// True from the start of the exit path (or once the program has ended): the
// windows are being closed and nothing may keep the station running.
bool ExitUnderWay(const Station& st);
// "Quitt", and the end of a run given a set time: closes the main window and
// ends the program; nothing is saved. The lines the logs still hold are
// tried once more, one try for each file; those that still wait are
// dropped, and said first (on standard error, and in the error log when it
// takes them, under the routine given; the error log's own, which were on
// standard error as they came, by their number).
void QuitAtOnce(Station& st, const std::string& routine);

// The saves of the exit, before any window closes: the files it could not
// write, with the reason (the lines a log still holds count as its file's).
std::vector<FileNotSaved> SaveFilesOfTheExit(Station& st);
// Asks whether to quit without the files (OK / Cancel, Cancel the default)
// and writes each to the error log with the answer. True: quit.
bool QuitWithoutFiles(Station& st, const std::vector<FileNotSaved>& failed);

}  // namespace le
