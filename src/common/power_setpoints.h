#pragma once
// The power setpoints: slider units 30..130 (the power slider's range), one
// per engine in PowerSetpoint, kept in ConsignePW2.ini (eight items, one a
// line), and PowerCommand, what the answer frame carries in phase 5.
//
// Whatever writes them, they stay in that range: a value above or below is
// taken to the nearest limit. A missing or non-numeric item of the file, or
// a file that cannot be read, keeps the engine's last setpoint (50 before
// any); the station says so once in its error log (common/error_log.h),
// until the item reads well again.
#include <string>

namespace le {

class Station;
struct SharedState;

inline constexpr int PowerMin = 30;
inline constexpr int PowerMax = 130;
inline constexpr int PowerFirstRun = 50;  // the setpoint before any file value
inline constexpr const char* PowerSetpointFileName = "ConsignePW2.ini";

// The value taken into 30..130.
int PowerInRange(double value);

// PowerCommand of engine index i, taken into 30..130.
void SetPowerCommand(SharedState& s, int engineIndex, int value);

// The main window's power read-out ("LE Power") shows the slider's value
// times 10: what the slider holds from the start, not only once it moved.
void ShowPowerReadout(Station& st);

// Reads the eight items of the setpoint file into PowerSetpoint(0..7) by the
// rules above, reporting each fault once.
void ReadPowerSetpoints(Station& st);

}  // namespace le
