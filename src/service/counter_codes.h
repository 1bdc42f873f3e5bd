#pragma once
// The access codes of the wear-counter resets: the file
// C:\WINDOWS\system32\SWord.inx, three quoted items (S-Lamp, H-Lamp and
// Magnetron code). When it is missing, the station makes it, owner-only, from
// the installation's configuration (common/station_config.h):
//     s_lamp_reset_code=<text>
//     h_lamp_reset_code=<text>
//     magnetron_reset_code=<text>
// only when all three are set (non-empty, without a double quote); an
// existing file is never changed. The codes are never built into the program
// and never written to a log, a list or the history.
#include <array>
#include <string>

namespace le {

class Station;

inline constexpr char CounterCodesFilePath[] = "C:\\WINDOWS\\system32\\SWord.inx";

// The configuration keys of the three codes, and the counters' names.
extern const std::array<const char*, 3> CounterCodeKeys;
extern const std::array<const char*, 3> CounterNames;  // "S-Lamp", "H-Lamp", "Magnetron"

// Makes the code file from the configuration when it is missing and all
// three codes are configured. True when it made the file.
bool CreateCounterCodesFile();

// Code-file read of the wear-counter window (Timer1, once, 50 ms after each
// load): makes the file when it can, then reads its three lines into
// CounterResetCodes; a missing or damaged file leaves every code empty (a
// damaged one, or a folder in its place, is kept in CounterCodesFault and
// said once in the error log). Stops Timer1.
void ReadCounterCodesTick(Station& st);

}  // namespace le
