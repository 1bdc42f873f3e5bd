#pragma once
// The power setpoints an engine takes when it first reports phase 5 in a run:
// the eight items of ConsignePW2.ini, one per engine.
#include <array>
#include <optional>
#include <string>

namespace le {

class Station;

// The eight setpoints of the file in the program folder, each a whole number
// 0..255; nothing when the file is missing or unreadable, has fewer than
// eight items or holds an item that is no such number.
std::optional<std::array<int, 8>> readPhase5Setpoints(const std::string& programFolder);

// Engine i's first phase-5 frame of a run: all eight PowerSetpoint entries
// from the file, its own PowerCommand and "PWR in" cell, SetpointLoaded.
// A file that cannot be used changes nothing (SetpointLoaded stays 0, so the
// next phase-5 frame tries again).
void LoadPhase5Setpoint(Station& st, int i);

}  // namespace le
