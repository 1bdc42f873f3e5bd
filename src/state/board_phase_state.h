#pragma once
// What the station keeps of each board between its frames: the newest status
// frames and the phase they agree on (common/board_phase.h), and the start
// command on the wire (common/start_on_wire.h).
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

struct StartOnWire {
    // The start road has read the board's parameters for this start and
    // let it onto the wire. A start order that stands without it (given
    // before the read, or while the board's phase was not known) never
    // reaches the board.
    bool released = false;
    // The board has taken the start given last: frames agree that it runs
    // with the start echoed. Until then the answers carry the start.
    bool taken = false;
    // Status frames taken since the start was given.
    int framesSince = 0;
    // The link was lost since the board took the start.
    bool linkLost = false;
    // The station said that the start is not carried to the board back in
    // phase 0, and showed the engine stopped; and whether its start-selection
    // row was shown started, to show it so again should the board be seen
    // running.
    bool said = false;
    bool rowWasStarted = false;
};

}  // namespace le
