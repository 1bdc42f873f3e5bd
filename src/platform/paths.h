#pragma once
// Windows paths stay Windows paths inside the station ("C:\Station\Img");
// this module maps them to the host's file system:
//   drive C:  ->  $LE_STATION_HOME/drive_c  (default ~/.local/share/le-station)
// and holds the current directory as a "C:\..." text.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace le {

namespace fs = std::filesystem;

// $LE_STATION_HOME, or ~/.local/share/le-station (also when the variable
// is set but empty).
fs::path stationHome();
// Makes the station home and its drive C: folder when they are missing, with
// the folders above them. Empty when both are folders now, else why the
// station cannot use them ("the station home /x is not a folder", "cannot
// create the station home /x: Permission denied").
std::string makeStationHome();
// The host folder that stands for drive C:. Created on first use.
fs::path driveCRoot();
// Tests and the application may point drive C: somewhere else; an empty
// path goes back to the station home's folder.
void setDriveCRoot(const fs::path& root);

// Current directory as a Windows path: the process's working directory when
// it lies inside drive C:, else "C:\". Tests may set it; an empty text goes
// back to the process's working directory.
std::string currentDirectory();
void setCurrentDirectory(const std::string& winPath);

// Maps "C:\A\B.ini" (any letter case of the drive), "\A\B" (root of drive C:)
// or a relative "A\B" (against the current directory) to a host path.
// Letter case is kept; ".." never climbs above the drive. Empty for a path
// on another drive or a network share.
fs::path hostPath(std::string_view winPath);

// The program-folder rule: "C:\" + the last listed top-level entry whose
// "C:\" + name is an exact, case-sensitive prefix of currentDir; "" when none.
std::string programFolderRule(const std::vector<std::string>& topLevelEntries,
                              std::string_view currentDir);
// Top-level entries of drive C: in listing order (names compared without
// letter case; hidden entries, whose names start with a dot, not listed).
std::vector<std::string> listDriveCEntries();
// The rule applied to drive C: and the current directory.
std::string findProgramFolder();

bool fileExists(std::string_view winPath);
bool dirExists(std::string_view winPath);
// What stands in the place of a path that is neither a file nor a folder:
// a symbolic link whose target does not exist ("a link to /x, which does not
// exist"), something else that is not a file ("something that is not a
// file"); empty when nothing stands there, or a file or a folder does.
std::string strangeEntry(std::string_view winPath);
// Creates one folder (its parent must exist); false when it cannot or when
// it exists already.
bool makeDir(std::string_view winPath);
// File names (not paths) in a folder matching a pattern such as "*.cvs"
// ('*' and '?', letter case ignored), sorted without letter case.
std::vector<std::string> listFiles(std::string_view winFolder, std::string_view pattern);
// The same for every entry that is not hidden, whatever stands there (a
// file, a folder, a link to nothing).
std::vector<std::string> listEntries(std::string_view winFolder, std::string_view pattern);

// Whole-file helpers on host paths. Writes go through a temporary file in the
// same folder and a rename, so a crash never leaves half a file.
std::optional<std::string> readFileBytes(const fs::path& p);
bool writeFileAtomic(const fs::path& p, std::string_view bytes, fs::perms perms = fs::perms::unknown);
// Appends the bytes whole or not at all: a write the disk takes only in part
// (a full disk, an I/O error) is taken back, the file cut to its length
// before the append, so that no reader meets half a line. When the file's
// last line has no line end (cut by a crash), a CR LF goes first, so that
// the bytes appended never continue it. A file the append made is removed
// again when nothing could go into it. False when nothing was appended.
bool appendFileBytes(const fs::path& p, std::string_view bytes);
// A log the station appends lines to, as it stands before its first line:
// whole (or missing, or empty: its first line makes it), its last line cut
// short (no line end: an append the station did not live to finish or take
// back, killed between the write and its take-back), or unreadable, with
// why ("Permission denied", "a folder stands in its place", "a link to /x,
// which does not exist stands in its place").
struct LogEnd {
    enum class State { Whole, Cut, Unreadable };
    State state = State::Whole;
    std::string why;
    // Unreadable: the lines appended go in all the same (a file that may
    // be written but not read).
    bool takesLines = false;
};
LogEnd logEnd(const fs::path& p);
// Ends a cut last line with its line end (LF after a lone CR, else CR LF):
// the file then holds whole lines only, the cut text a line of its own.
// True when the file's last line is whole now (or it is missing or empty).
bool endCutLastLine(const fs::path& p);
// Why the last write, append or whole-file save of this layer that failed
// did so ("No space left on device", "Is a directory"); empty before any.
std::string lastFileError();
// A disk that fills up, for tests: from now on at most `bytes` more bytes are
// written through this layer (whole-file saves, appends, bitmaps); past that
// a write is taken in part, then refused with "No space left on device", as
// a full disk does. Nothing: no limit (the disk's own).
void setWriteSpaceLimit(std::optional<std::uintmax_t> bytes);
// How many writes that limit refused since it was last set: each try of a
// file on the full disk counts one.
std::uintmax_t writesRefusedForSpace();
// The temporary files that whole-file writes killed half-way left in one
// folder (".<name>.tmp-XXXXXX", next to <name>; not in sub-folders) are
// removed; returns the host paths removed.
std::vector<fs::path> removeLeftoverTempFiles(const fs::path& folder);
bool removeFile(const fs::path& p);  // false when missing or a folder

// Device for COM port n (1..14): $LE_STATION_HOME/ports/COMn when that link
// exists, else /dev/ttyS<n-1>. Empty for any other n.
std::string comPortDevice(int n);

}  // namespace le
