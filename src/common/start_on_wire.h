#pragma once
// The start command on the wire, and the run a start made. The start order
// of an engine (`StartStopCommand` = 1) stands as the operator or a schedule
// gave it, for every routine that reads it (the supervision, the Plan stop,
// the end of a timed run, "Stop All LE"). The answers carry a start (slot 2
// = 1) only while the engine's start is on the wire (common/start_life.h):
// let out by the start road after its parameter read, until the first frame
// that shows the board heard it, never after. An order given before the
// read, or one that stands after its start was made or ended, is never sent
// by itself. So nothing that befalls
// the board afterwards (a reset, a lost link, a replaced board, a stop of its
// own through its stopping phase) brings that start back to it, whatever a
// line fault makes of any frame: the board starts again only by a new start
// (the operator, or a schedule through its own rules, with its parameter
// read). Stops go as they are given.
//
// While the order stands, a board that took it and is back in phase 0 (as
// frames agree) without a stop of its own is said once, unless a schedule
// will start it again by itself (Station::scheduleRestarts): a line in the
// error list and the history, "Link lost: LE not restarted" after a lost
// link, "Back in phase 0: LE not restarted" otherwise, and the engine's tile
// and start-selection row are shown stopped (its Start button does not blink
// as armed). A stop of its own through phase 6 has shown in the row already
// and is not said, unless the link was lost since. Should the frames then
// agree that the board runs again (started by other means), the row is shown
// running again and a later return to phase 0 is said again.
//
// The station's account follows the board: a start carried to the board
// that ended unconfirmed (a silence, a closed port, the take bound) and
// that frames then agree the board runs is taken back as
// made: "Start confirmed late, LE running " in the error list and the
// history, its order standing again, its tile and row shown started, a Sym
// row's cycle running, so that its schedule watches it and every rule that
// stops a run stops it. Followed for a bound of time (common/start_life.h):
// a board found running after that with no order of the station's is said
// once ("Running with no order of the station ") and never taken over.
#include <string>

namespace le {

class Station;
struct SharedState;

// The line saying that a start said not confirmed runs on its board after
// all (taken back as made).
std::string StartConfirmedLateLine(int engineNumber);
// The line saying that a board runs, after the watch of its start said not
// confirmed ended, with no order of the station's.
std::string RunningWithoutOrderLine(int engineNumber);
// The lines saying a start is not carried to a board back in phase 0.
std::string LinkLostNotRestartedLine(int engineNumber);
std::string BackInPhase0NotRestartedLine(int engineNumber);

// Every writer of a start order goes through here: engine index i's start
// order (1), which stands for the routines that read it but does not reach
// the wire by itself. The order that stood before it is noted for the start
// the press gives next (NoteOrderBeforeStart): that start, ended unmade,
// puts it back.
void GiveStartCommand(SharedState& s, int engineIndex);

// The order of engine i withdrawn without a stop (a list mode): no command,
// and a start that has not gone yet ends (said).
void WithdrawStartOrder(Station& st, int engineIndex);

// Engine i's port is being closed: its link is lost, and the start under way
// with it; `reopening` (the COM watchdog closes a silent port to open it
// again), a start that waits for its board's frames keeps its bound.
void NoteLinkLost(Station& st, int engineIndex, bool reopening = false);

// After each status frame of engine i, once NoteBoardPhase has taken it:
// the start on the wire taken or ended, the link lost (a silence as long as
// the lost-link watchdog waits), the said line, or the row shown running
// again.
void CheckStartOnWire(Station& st, int engineIndex);

// Slot 2 of the next answer to engine i: a stop as it is given, a start only
// while the engine's start is carried (on the wire, not yet heard), else no
// command.
int StartStopToSend(const SharedState& s, int engineIndex);

// The station said engine i's start is not carried to its board (and shows
// it stopped): a start order that arms nothing.
bool StartSaidHeld(const SharedState& s, int engineIndex);

}  // namespace le
