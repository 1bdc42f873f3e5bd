#pragma once
// A start command outlives neither the run it gave nor the board it was
// given to. The start command of an engine (answer slot 2 = 1) stands in
// every answer until a writer changes it; an engine that ran after its start
// (its board reported phases 1 to 6 since the command was given) and whose
// board is back in phase 0 without a stop given (it was reset or replaced,
// or its supply or its link came back, however short the loss) is not
// started again by that command: no answer of any kind carries it to that
// board, the command goes to none, a history line and a line in the error
// list say why, and the row shows the engine stopped. It starts again only
// by the start road (the operator, or a schedule through its parameter
// read).
//
// The phase 0 is taken from status frames in step: from the first such
// frame on the answers carry no start, and the second in a row drops the
// command. So a single frame whose phase a fault turned into 0 never drops
// the command of an engine that runs on: the next frame reports it running
// and the answers carry its start again. An answer to a frame that failed
// (its phase unknown) carries no start for an engine that ran either.
//
// A start given while the port was closed or the link not yet in step, for
// an engine that has not run since, still goes with the first answer the
// link allows; a board that comes back still running keeps its command (so
// "Stop All LE" and the end of a timed run still find it); stops are never
// touched.
#include <string>

#include "common/board_silence.h"

namespace le {

class Station;
struct SharedState;

// The lost-link watchdog's wait: it counts this many ticks of the monitor
// tick (Log.Timer12, every MonitorTickMs) without an answer before the next
// declares the link lost. A silence this long is a lost link.
inline constexpr int LostLinkTicks = 25;
inline constexpr long long MonitorTickMs = 500;
inline constexpr long long LinkLostAfterMs = LostLinkTicks * MonitorTickMs;

// The history line of a start not carried over a lost link, and of one not
// carried to a board back in phase 0 while its link stayed up.
std::string LinkLostNotRestartedLine(int engineNumber);
std::string BackInPhase0NotRestartedLine(int engineNumber);

// Every writer of a start command goes through here: engine index i's start
// command (1), a start its board has not run yet.
void GiveStartCommand(SharedState& s, int engineIndex);

// Engine i's link is lost (its port is being closed).
void NoteLinkLost(SharedState& s, int engineIndex);

// A status frame of engine i reporting `phase`, taken before the frame is
// noted as the board's latest (it reads the silence before it): keeps,
// holds back or drops the start command the engine holds.
void CheckHeldStart(Station& st, int engineIndex, int phase);

// Slot 2 of the next answer to engine i: its StartStopCommand, but no start
// for an engine that ran while its board reports phase 0, nor in the answer
// to a frame that failed (`failedFrame`).
int StartStopToSend(const SharedState& s, int engineIndex, bool failedFrame);

}  // namespace le
