#pragma once
// The station's logs that grow by appended lines: the history Histo.txt, the
// datalogger's day files and Errors.log. A line is appended whole or not at
// all (platform/paths.h: appendFileBytes takes back a write the disk took
// only in part), so no reader ever meets half a line or two lines glued
// together.
//
// A line the file does not take (a full disk, a failing one, a folder in the
// file's place) is not lost: it waits in memory, with the file's other
// waiting lines in order, and every later append of that file, and the main
// window's clock every second, try them again, oldest first; a new line never
// goes before the lines that wait. At most MaxHeldLines wait for one file;
// lines past that are lost: the first is said, all are counted, and none is
// reported to its writer as written.
//
// The failure is said once for each time a file stops taking lines: a line
// in the error log (when the log itself can be written; else it waits like
// the others), the error list's line for that file, and the warning box
// ("File not written" and the file's name). When the file takes its lines
// again, the error log says how many were written late, and how many were
// lost if any. Errors.log's own lines wait quietly: their failure is said on
// standard error only, so that the log never reports itself.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace le {

class Station;

inline constexpr std::size_t MaxHeldLines = 4096;

// Who appends to a file, for the messages: the window and the routine (as
// in the error log) and what the lines are ("history lines", "LE1's
// datalogger records").
struct LineWriter {
    std::string window;
    std::string routine;
    std::string what;
    // When set: told of each of the writer's lines that waited, once the
    // file took it (a line AppendLine reports as in the file is not).
    std::function<void(const std::string& line)> writtenLate = {};
};

// Appends one line (its bytes with their line end) to the file of the
// Windows path, after the lines of that file that wait. True when it is in
// the file now; false when it waits (or, past the limit, is lost).
bool AppendLine(Station& st, const std::string& winPath, const std::string& bytes, const LineWriter& writer);
// The same for the error log's own lines: a failure is not reported.
bool AppendLineQuietly(Station& st, const std::string& winPath, const std::string& bytes);

// Tries the waiting lines of every file again, oldest first (the main
// window's clock, every second, and the exit).
void RetryHeldLines(Station& st);
// The exit's last try: the waiting lines of every file are tried once more;
// from then on a line for a file that still waits joins its lines untried,
// so that the station ends after one try of each.
void LastTryOfHeldLines(Station& st);

// The files whose lines still wait: the path, how many wait, why the last
// try failed.
struct WaitingFile {
    std::string path;
    std::size_t lines = 0;
    std::string reason;
};
std::vector<WaitingFile> FilesWithHeldLines(const Station& st, bool withQuiet = true);

// True when lines wait for the file of the Windows path (a day file whose
// header waits is, for its writer, a file begun).
bool LinesWaitFor(const Station& st, const std::string& winPath);

// Forgets the lines waiting for one file (the history viewer empties the
// history: the lines it held belonged to what the user deleted).
void DropHeldLines(Station& st, const std::string& winPath);

}  // namespace le
