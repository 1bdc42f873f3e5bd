#pragma once
// The phase of each board as the station knows it. A status frame has no
// checksum: a line fault may turn its phase digit into any other, in one
// frame or in two. So a phase counts only once frames agree on it: three
// status frames in a row report the same phase, start/stop slot and error
// code, with no silence between them. Until then the phase known before
// stands; after a silence, or once the port was closed, no phase is known
// until the frames agree again.
//
// Every rule that starts or restarts an engine or says it stopped reads this
// phase (the supervision's "phase 6 seen" and its wait, the restarts of the
// gate and plan windows, the end of a planned stop, the midnight resume, the
// light regulation's start, the line "LE not restarted"); the rows, the
// traces and the alarms show each frame's phase as it comes.
namespace le {

struct SharedState;

// Status frames in a row that must agree for their phase to count: more
// than a line fault writes (one or two frames whose phase digit it hit,
// alike or not).
inline constexpr int AgreeingFrames = 3;

// What KnownPhase gives while no phase is known.
inline constexpr int NoKnownPhase = -1;

// A status frame of engine index i reporting `phase`, with its start/stop
// slot and error code, taken; called before the frame is noted as the
// board's latest (it reads the silence before it).
void NoteBoardPhase(SharedState& s, int engineIndex, int phase, int startStop, int errorCode);

// Engine i's port is being closed: nothing known of its board stands.
void ForgetBoardPhase(SharedState& s, int engineIndex);

// The phase frames agree on, or NoKnownPhase while none is known or the
// board is silent; for a board not heard since the program started, the
// phase the station holds (LEPhase).
int KnownPhase(const SharedState& s, int engineIndex);

// True when phase is one of a run: starting (1 to 4) or running (5).
inline bool RunPhase(int phase) { return phase >= 1 && phase <= 5; }

}  // namespace le
