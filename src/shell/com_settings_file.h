#pragma once
// ParamComx2.ini in the program folder: 16 quoted lines, two per engine in
// engine order: the port number text as typed, then "1" (connected) or "0".
#include <array>
#include <optional>
#include <string>

namespace le {

struct ComPortRow {
    std::string portNumber;  // as typed, e.g. "3"
    std::string enabled;     // "1" or "0"
};

constexpr int ComSettingsRows = 8;

std::string comSettingsPath(const std::string& programFolder);

// The items read back for one row; an item the file does not reach (missing
// or short file) is empty.
struct ComPortRowRead {
    std::optional<std::string> portNumber;
    std::optional<std::string> enabled;
};

// Reads the 16 items in file order, quotes removed.
std::array<ComPortRowRead, ComSettingsRows> readComSettings(const std::string& programFolder);

// Rewrites the file whole. False when it cannot be written.
bool writeComSettings(const std::string& programFolder, const std::array<ComPortRow, ComSettingsRows>& rows);

}  // namespace le
