#pragma once
// One station to a program folder: two would write the same settings files,
// the same Histo.txt and the same day files. The first one holds a lock on
// its program folder itself for as long as it runs, whatever stands in the
// folder (a folder, a link or an unreadable file at any name); the system
// frees it when the process ends, however it ends (kill -9 included), so
// nothing left behind ever stops the next start. Its process number is noted
// in the hidden file ".le-station.lock" there when that name holds a plain
// file or nothing, for the message of a second station.
#include <string>

namespace le {

// Takes the lock of the program folder (a Windows path; empty: the drive
// root); the descriptor stays open until the process ends. Nothing to say
// when taken; else why not: another station holds it (named by its process
// number when it could note it), or the folder cannot be opened or locked
// (a folder the station may not read), which does not stop a station.
struct FolderLock {
    bool heldByAnother = false;
    std::string message;
};
FolderLock lockProgramFolder(const std::string& winFolder);

}  // namespace le
