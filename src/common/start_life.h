#pragma once
// The life of each engine's start, from the order to the board, held in one
// place: its stages, their only transitions, its bounds, and every end said.
//
//   given, phase not known --> Waiting --(frames agree on phase 0)--+
//   given, phase 0 --------------------------------------------------+--> Reading --(read)--> Sent --(taken)--> made
//
// - Waiting: given while the board's phase is not known (the first frames
//   after the port opened or after a silence, frames out of step, a silent
//   board). It waits StartWaitLimitMs at most, the same on every road (long
//   enough for a board at one frame a second to agree from its first frame),
//   then ends. The start road carries it out from the event loop once frames
//   agree (Station::waitingStartReady), never inside a frame's handler.
// - Reading: its parameter read (operation/parameter_read.h) under way,
//   within the read's own bounds.
// - Sent: let onto the wire by the start road after its read, the one door
//   (ReleaseStartToWire). The answers carry it until the first frame that
//   shows the board heard it (the start echoed, unless the board showed that
//   echo before any answer carried it, or a phase other than 0), never
//   after; it is made once the board heard it and frames agree that the
//   board left phase 0 (a run, or a stop of its own in its first frames),
//   and the run is watched (common/start_on_wire.h). It lives for one
//   stretch of the link: a silence or a closed port ends it, carried or
//   not, and so does a board that talks without taking it within
//   StartTakeLimitMs. A start carried that ended so may run on the board all
//   the same (a slow board that took it late, a board that ran it during a
//   silence): it is watched (StartUnconfirmed) for a bound of time, not to
//   the first frames in phase 0. Frames that agree, since its end, that the
//   board runs take it back as made; frames that agree on the stopping
//   phase end the watch (the board took it and stopped). A stop, a Cancel,
//   a list mode or a new start end it, and so does its bound:
//   LateStartWatchMs of the board talking since the end (or since it talked
//   again after a silence), UnconfirmedWatchLimitMs at most. A board found
//   running afterwards with no order of the station's is said once, never
//   taken over (common/start_on_wire.h). A stop that stood before its press
//   is not put back over it: the watch decides.
//
// Every other way out is an end (EndStart): a stop (always, and it wins over
// every stage), a Cancel or a list mode (before the start went), a closed
// port, a silence, the bound, the login pane (an operator's start before it
// went), the board's phase, a read that failed. Each end is said: a line in
// the history; for the ends the operator did not give (all but a stop, a
// Cancel and a list mode chosen or refused) the same line in the error list, and a box where
// the operator pressed that engine's start. An operator's start, or the
// collective start's, that ends unmade is withdrawn: the order it gave
// goes (the order that stood before it, a schedule's or a stop, stands
// again), and unless a schedule's order stands its start-selection row and
// its tile show it not started (a Sym row's cycle stops too, as its Cancel
// stops it). A schedule's order stays for its rules, which decide again by
// themselves.
//
// The line "LEn  Starting LE " is written when the first answer carries the
// start: a start kept from the wire is never written as made.
#include <string>

namespace le {

class Station;
struct SharedState;

// Who gave a start: a schedule (no box, made behind the login pane too), the
// operator for one engine (a box says a start that cannot be made), or the
// operator's collective start (said in the lists only). The operator's
// starts are not made while the login pane is up.
enum class StartBy : unsigned char { Schedule = 1, Operator = 2, Walk = 3 };

// Why a start ended without being made.
enum class StartEnd : unsigned char {
    Stop,        // a stop of the engine, or of every engine
    Cancel,      // the row's Cancel
    ListMode,    // a list mode chosen for the engine
    PortClosed,  // the engine's port closed
    Silence,     // the board fell silent
    Bound,       // frames did not agree within the bound
    NotTaken,    // the board did not take it within its bound
    Locked,      // the login pane came up (an operator's start)
    InPhase,     // the board stands in a phase other than 0
    ReadFailed,  // its parameter read failed
    HeldTooLong, // read, but held past its read's bounds (a wait that pumps under it)
    ModeRefused, // a list mode refused while no phase is known (the operator's act)
    Ending,      // the program ends: nothing is said
};

// The bound of a start that waits for its board's frames to agree, and of a
// start on the wire that a talking board has not taken.
inline constexpr long long StartWaitLimitMs = 6000;
inline constexpr long long StartTakeLimitMs = 10000;
// How long a start carried to its board and said ended (not confirmed, not
// taken) is followed while the board talks: long enough for a board that
// takes its start 20 s after the first answer that carried it, well short of
// a minute (a start given at the board a minute later is not the station's).
inline constexpr long long LateStartWatchMs = 30000;
// How long it is followed at most, however long its board stays silent:
// long enough for a board that lost its link for minutes.
inline constexpr long long UnconfirmedWatchLimitMs = 5 * 60 * 1000;

// Engine i's port is closed, and not activated in the COM-port window: no
// start can reach its board. A port the COM watchdog closed to open it again
// is not closed for good: a start waits for its frames as for a silent board.
bool PortClosedForGood(Station& st, int engineIndex);

// --- Where engine i's start stands.
bool StartUnderWay(const SharedState& s, int engineIndex);
bool StartWaitsForFrames(const SharedState& s, int engineIndex);
// Waiting or Reading: given, not yet on the wire.
bool StartBeforeWire(const SharedState& s, int engineIndex);

// --- The transitions.
// A press that writes its own start order before it gives the start (a
// Normal row's Start, a timed run of one engine: GiveStartCommand) notes
// first the order that stood: a start that ends unmade puts that one back.
void NoteOrderBeforeStart(SharedState& s, int engineIndex);
// A start given while the board's phase is not known: Waiting, its bound
// running from now.
void BeginWaiting(Station& st, int engineIndex, StartBy by);
// The start's parameter read begins (from Waiting, or at once): its serial,
// for StillReading.
unsigned BeginReading(Station& st, int engineIndex, StartBy by);
// The read begun with `serial` is still this engine's start (nothing ended
// it meanwhile).
bool StillReading(const SharedState& s, int engineIndex, unsigned serial);
// Who gave the start under way.
StartBy StartGivenBy(const SharedState& s, int engineIndex);
// The start road only, after the read: the start order (StartStopCommand 1)
// let onto the wire until the board takes it. Also what a test uses to put a
// start on the wire.
void ReleaseStartToWire(Station& st, int engineIndex);
// The board runs already (frames agree on a phase of a run): there is
// nothing to start. An order that stands for it counts as taken, so that a
// later return to phase 0 is said as for any start made
// (common/start_on_wire.h). An operator's start that finds the board still
// running under a stop, or running with no order of its own, is said ("In
// phase N") and leaves the stop standing.
void StartFoundRunning(Station& st, int engineIndex, StartBy by);
// Engine i's start ends unmade, said as above. Nothing when no start lives.
void EndStart(Station& st, int engineIndex, StartEnd why);
// Every start of an operator or of the collective start that has not gone
// yet ends (the login pane came up).
void EndOperatorStartsBeforeWire(Station& st, StartEnd why);

// A start that cannot be made: the start under way ends, or, when none
// began (refused as it is given), the start given by `by` is said and
// withdrawn as an end is.
void RefuseStart(Station& st, int engineIndex, StartBy by, StartEnd why);

// --- What moves a start on.
// After each status frame of engine i (once NoteBoardPhase has taken it): a
// start on the wire is taken, or ended by a silence before this frame.
void CheckSentStart(Station& st, int engineIndex);
// An answer carrying the start went to engine i's board.
void NoteStartCarried(Station& st, int engineIndex);
// The StartWatch tick: the bounds of every start that waits or is on the
// wire.
void StartWatchTick(Station& st);

// Whether a start is on the wire: let out, neither taken nor ended.
bool StartOnTheWire(const SharedState& s, int engineIndex);
// Whether the next answer carries it (slot 2 = 1): on the wire, and no
// frame has shown yet that the board heard it.
bool StartCarried(const SharedState& s, int engineIndex);

// A start carried to the board ended unconfirmed (a silence, a closed port,
// the take bound) and is watched: frames that then agree the board runs
// take it back as made (common/start_on_wire.h).
bool StartUnconfirmed(const SharedState& s, int engineIndex);
// The watch of engine i's start said not confirmed ends without taking it
// back (its bound, or its board took it and stopped): a board found running
// afterwards with no order of the station's is said once.
void EndUnconfirmedWatch(Station& st, int engineIndex);
// A start that ended unconfirmed and may run on the board is no longer
// taken back by frames that show it running: a stop, a Cancel, a list mode
// or a new start decides now.
void ForgetUnconfirmedStart(Station& st, int engineIndex);

}  // namespace le
