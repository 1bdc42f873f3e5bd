#pragma once
// The two ways the station ends: "Quit" of the main window's File menu (asks,
// saves the day bars, closes every window in a fixed order so that each saves
// its own files) and "Quitt" of the login pane (ends at once, saves nothing,
// says what it drops).
#include <functional>
#include <string>
#include <vector>

#include "common/save_failure.h"

namespace le {

class Station;

// "Quit": asks, and returns at once; nothing happens unless the user
// answers Yes, and then the exit goes on (QuitProgram). The station runs on
// while the question stands. Asked again meanwhile, it asks nothing more.
void QuitStation(Station& st);
// The exit path of "Quit" after its confirmation: every file the exit saves
// is saved first (the day bars, the coefficients window's file when it is
// open, the settings window's two files, the start-selection window's
// position) and the lines the logs have not taken yet are tried again. With
// the start-up password option ticked during the run, the settings window's
// restart message is shown, and the exit goes on once it is closed. When a
// file cannot be written, the user is asked, naming each file and why,
// whether to quit anyway (Cancel, the default, keeps the station running as
// it was). Then the windows close in order, the lines the logs still hold
// get their last try, and those still waiting are said as "Quitt" says them
// (but for the files the user was asked about), Station::ended set. Each
// box of the way returns at once and the station runs on while it stands;
// its answer goes on with the exit unless the program ended meanwhile. The
// settings window calls it when the start-up password option was ticked
// during the run; it does nothing while an exit is already under way (the
// exit's own closing of the settings window calls it again) or waits for
// an answer.
void QuitProgram(Station& st);
// True while the windows are being closed by the exit (or once the program
// has ended): nothing may keep the station running.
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
// restart: the settings window's restart message is due.
std::vector<FileNotSaved> SaveFilesOfTheExit(Station& st, bool& restart);
// Asks whether to quit without the files (OK / Cancel, Cancel the default)
// and, with the answer, writes each to the error log with it; then runs
// `then` (true: quit).
void QuitWithoutFiles(Station& st, const std::vector<FileNotSaved>& failed, std::function<void(bool)> then);

}  // namespace le
