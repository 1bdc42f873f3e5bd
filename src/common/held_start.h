#pragma once
// A start command outlives neither the run it gave nor the board it was
// given to, on the wire. The start command of an engine (answer slot 2 = 1)
// stands in every answer until a writer changes it; once the engine has run
// after its start and its board reports phase 0 again without a stop given
// (it was reset or replaced, its supply or its link came back, however short
// the loss, or it stopped on its own through its stopping phase), no answer
// of any kind carries that start to the board. The board starts again only
// by the start road: the operator, or a schedule (a supervision's restart
// through its parameter read, a Sym cycle), whose new start goes out.
//
// The hold is on the wire only: the command itself (`StartStopCommand`)
// stands, so that what reads the standing order (the Normal and Sym
// supervision and their restarts, the Plan stop, the midnight resume of a
// Sym day half, the end of a timed run, "Stop All LE") reads what it reads
// without the hold.
//
// What the board reports is taken on the safe side, for a line fault may hit
// any frame's phase digit. One status frame of a run (1 to 5) tells that the
// start has run when the board was in phase 0 as the start was given, or has
// reported phase 0 since (a board starts only from there); otherwise (it was
// still stopping from before, or a fault hid where it stood) three frames
// that agree tell it (below). One status frame in
// phase 0 begins the hold, and so does one in the stopping phase (6), so that
// the answer to the board's last frame before it is back in 0 does not
// restart it either. No single frame ends a hold: only three status frames
// in a row that agree (the same phase 1 to 5, start/stop slot and error
// code) show the board running again, and the answers carry its start again.
// A second frame in phase 0 says the hold once: a history line and a line in
// the error list say why, and the engine's row shows it stopped; a board that
// stopped on its own through its stopping phase is a stop the rows have
// shown already, and is not said. An answer to a frame that failed (its
// phase unknown) carries no start for an engine that ran either.
//
// A start given while the port was closed or the link not yet in step, for
// an engine that has not run since, still goes with the first answer the
// link allows; a board that comes back still running keeps its start; stops
// are never touched.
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

// A status frame of engine i reporting `phase`, with its start/stop slot and
// error code, taken before the frame is noted as the board's latest (it
// reads the silence before it): begins, keeps or ends the hold.
void CheckHeldStart(Station& st, int engineIndex, int phase, int startStop, int errorCode);

// Slot 2 of the next answer to engine i: its StartStopCommand, but no start
// for an engine that ran while the hold is on, nor in the answer to a frame
// that failed (`failedFrame`).
int StartStopToSend(const SharedState& s, int engineIndex, bool failedFrame);

// The station said engine i's start is not carried to its board (and shows
// it stopped): a start held that no schedule arms.
bool StartSaidHeld(const SharedState& s, int engineIndex);

}  // namespace le
