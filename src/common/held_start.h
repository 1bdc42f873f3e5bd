#pragma once
// A start command outlives neither the run it gave nor the board it was
// given to. The start command of an engine (answer slot 2 = 1) stands in
// every answer until a writer changes it; an engine that ran after its start
// (its board reported phases 1 to 5 since the command was given), then lost
// its link, and whose board comes back in phase 0 (it was reset, replaced,
// or its supply came back) is not started again by that command: the command
// goes to none, a history line and a line in the error list say why, and the
// row shows the engine stopped. It starts again only by the start road (the
// operator, or a schedule through its parameter read).
//
// The link counts as lost when its port was closed (by the COM watchdog, or
// the COM-port window deactivating the engine) or when the board sent no
// status frame for as long as the lost-link watchdog waits, whatever the COM
// alarm option. A start given while the port was closed or the link not yet
// in step, for an engine that has not run since, still goes with the first
// answer the link allows; a board that comes back still running keeps its
// command (so "Stop All LE" and the end of a timed run still find it); stops
// are never touched.
#include <string>

namespace le {

class Station;
struct SharedState;

// A silence this long is a lost link: the 25 ticks of 500 ms the lost-link
// watchdog counts.
inline constexpr long long LinkLostAfterMs = 12500;

// The history line of a start not carried over a lost link.
std::string LinkLostNotRestartedLine(int engineNumber);

// Every writer of a start command goes through here: engine index i's start
// command (1), a start its board has not run yet.
void GiveStartCommand(SharedState& s, int engineIndex);

// Engine i's link is lost (its port is being closed).
void NoteLinkLost(SharedState& s, int engineIndex);

// A status frame of engine i reporting `phase`, taken before the frame is
// noted as the board's latest (it reads the silence before it): keeps or
// drops the start command the engine holds.
void CheckHeldStart(Station& st, int engineIndex, int phase);

}  // namespace le
