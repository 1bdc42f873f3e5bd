#pragma once
// LE1's light regulation on its LFC-3 level, run by LE1's gate step at every
// tick inside the open gate while LE1's LFC-2 probe box is ticked.
//
// The distance between the LFC-3 reading and LE1's CAL reference becomes a
// power setpoint of 500..1100 W (LE1's phase-5 power command, a tenth of
// it); LE1 is stopped when the reading rises above the threshold of the time
// of day (H1 before noon, H2 from noon; 0 or less switches this off) and
// started again, with its parameter read, once the reading is back at or
// below it. Every value is shown on the LFC-3 dialog's diagnostics panel.
namespace le {

class Station;
struct SharedState;

void RegulationLFC3LE1(Station& st);

// LE1's gate has opened or closed: a stop of the regulation is forgotten, so
// that LE1 is never left waiting, or running above its threshold, from one
// gate to the next. LE1's gate step calls it at its start and at its stop.
void Lfc3GateEdge(SharedState& s);

// The regulation's own arithmetic. The candidate setpoint in watts for a
// normalised difference in percent (capped at 110 %): 11 W a percent.
long Lfc3Candidate(long normalised);
// The setpoint after a tick: the candidate in phase 5, 500 in phases 0..4,
// the last setpoint in phases 6 and 7; then one below 500 becomes 510 and
// one above 1100 becomes 1050.
long Lfc3Setpoint(int phase, long candidate, long last);

}  // namespace le
