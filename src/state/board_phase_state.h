#pragma once
// What the station keeps of each board between its frames: the newest status
// frames and the phase they agree on (common/board_phase.h), the start under
// way (common/start_life.h) and the run it made (common/start_on_wire.h).
namespace le {

// Status frames of a board kept to agree on (common/board_phase.h).
inline constexpr int RecentStatusFrames = 4;

// What one status frame reported of where its board stands.
struct ReportedFrame {
    int phase = -1;
    int startStop = -1;
    int errorCode = -1;
};

struct BoardPhase {
    // The newest status frames taken since the board was last silent or its
    // port closed, oldest first; `count` of them (at most RecentStatusFrames).
    ReportedFrame recent[RecentStatusFrames];
    int count = 0;
    // The phase the frames agree on; -1 while none is known (before frames
    // agree, after a silence, after the port was closed).
    int phase = -1;
    // The last phase that was known, and the one known before it changed to
    // that: the phase the board left, across spells when none was known.
    int lastKnown = -1;
    int left = -1;
    // The latest frame made the frames agree on a phase they did not agree
    // on before (another one, or one at all after a spell when none was
    // known).
    bool changed = false;
    // Frames agreed on the stopping phase (6) since the supervision last
    // looked: at ten frames a second a short stopping phase may come and go
    // between two of its ticks.
    bool stoppingSeen = false;
    // How many times frames came to agree on the stopping phase: a tick
    // that waits inside a restart's read forgets no stop that came meanwhile.
    long stoppingMarks = 0;
    // How long the board had sent no status frame before the latest one,
    // in ms; -1 for its first.
    long long silenceBefore = -1;
};

// Where one start of an engine stands, from the order to the board
// (common/start_life.h): waiting for its board's frames to agree, its
// parameter read under way, or sent (the answers carry it until the board
// takes it). None: no start lives.
enum class StartStage : unsigned char { None, Waiting, Reading, Sent };

struct StartLife {
    StartStage stage = StartStage::None;
    // Who gave it (a StartBy of common/start_life.h).
    unsigned char by = 0;
    // When it was given (Waiting) or sent (Sent): its bound runs from here.
    long long sinceMs = 0;
    // Sent: status frames taken since, whether an answer carried it, and
    // whether a frame has shown that the board heard it (the start echoed,
    // or a phase of a run): from that frame on no answer carries it.
    int framesSince = 0;
    bool carried = false;
    bool heard = false;
    // The board's newest frame before the first answer that carried the
    // start: whether it already showed 1 in its start/stop slot (an echo
    // left from an earlier start: an echo then shows nothing heard, only a
    // phase of a run does), and its phase (a board that was off then and
    // is stopping now has left phase 0 since; one that was stopping then
    // shows nothing by stopping still).
    bool echoBefore = false;
    int phaseBefore = -1;
    // The start order that stood before this start was given (-1 until it
    // begins): a start that ends unmade puts it back, so that a refused or
    // failed press takes away only what the press itself added.
    signed char orderBefore = -1;
    // Each start is a new one: a read that waited for one start never
    // gives another's.
    unsigned serial = 0;
};

// The run a start made, once the board has taken it
// (common/start_on_wire.h).
struct StartOnWire {
    // The board has taken the start given last: frames agreed that it runs
    // with the start echoed.
    bool taken = false;
    // The link was lost since the board took the start.
    bool linkLost = false;
    // Taken by frames that agreed the board left phase 0 while they agreed
    // on no one phase of it: its return to phase 0 is followed by the frames
    // since, counted here.
    bool leftUnseen = false;
    int framesSinceTaken = 0;
    // The station said that the start is not carried to the board back in
    // phase 0, and showed the engine stopped; and whether its start-selection
    // row was shown started, to show it so again should the board be seen
    // running.
    bool said = false;
    bool rowWasStarted = false;
    // A start carried to the board that ended unconfirmed (a silence, a
    // closed port, the take bound): should frames then agree that the board
    // runs it, it is taken back as made; and whether its start-selection row
    // showed it started and its Sym cycle ran, to show them so again.
    bool unconfirmed = false;
    bool unconfirmedRowStarted = false;
    bool unconfirmedSymCycle = false;
    // The watch of a start said not confirmed: since when, since when its
    // board talks (its end, or the first frame after a silence), how many
    // status frames came since, and the box that said it (0: none), taken
    // down should the start be taken back.
    long long unconfirmedSinceMs = 0;
    long long unconfirmedTalkSinceMs = 0;
    int unconfirmedFrames = 0;
    unsigned long long unconfirmedBox = 0;
    // The watch ended without taking the start back: a board found running
    // afterwards with no order of the station's is said once.
    bool watchEnded = false;
};

}  // namespace le
