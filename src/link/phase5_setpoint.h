#pragma once
// The power setpoint an engine takes when it first reports phase 5 in a run:
// its item of ConsignePW2.ini (common/power_setpoints.h).
namespace le {

class Station;

// Engine i's first phase-5 frame of a run: all eight PowerSetpoint entries
// from the file, its own PowerCommand and "PWR in" cell, SetpointLoaded. A
// bad or missing item (or file) keeps the engine's last setpoint and is
// reported once; the setpoint is taken in every case, so the power panel
// becomes usable and the lamp never gets a power outside 30..130.
void LoadPhase5Setpoint(Station& st, int i);

}  // namespace le
