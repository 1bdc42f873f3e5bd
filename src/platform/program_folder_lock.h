#pragma once
// One station to a program folder: two would write the same settings files,
// the same Histo.txt and the same day files. The first one holds a lock on
// the hidden file ".le-station.lock" of its program folder for as long as it
// runs; the system frees it when the process ends, however it ends (kill -9
// included), so a lock file left behind never stops the next start.
#include <string>

namespace le {

// Takes the lock of the program folder (a Windows path; empty: the drive
// root); the descriptor stays open until the process ends. Nothing to say
// when taken; else why not: another station holds it (named by its process
// number), or the lock file cannot be made or locked (a folder the station
// may not write), which does not stop a station.
struct FolderLock {
    bool heldByAnother = false;
    std::string message;
};
FolderLock lockProgramFolder(const std::string& winFolder);

}  // namespace le
