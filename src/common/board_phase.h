#pragma once
// The phase of each board as the station knows it. A status frame has no
// checksum: a line fault may turn any digit of it into another, in one frame
// or in two. So nothing a frame reports decides alone: frames agree on a
// thing when most of the board's newest status frames (AgreeingFrames of the
// last AgreementWindow, with no silence between them) report it. One
// isolated noisy frame then neither makes nor unmakes an agreement, and two
// frames a fault wrote alike cannot make one; a board that passes its start
// phases a frame each still agrees that it runs.
//
// The phase counts once frames agree on it, or on a run (any of 1 to 5: a
// board may pass its start phases a frame each); until frames agree on
// another, the phase known before stands. After a silence, or once the port was closed, no
// phase is known until frames agree again.
//
// Every rule that starts or restarts an engine or says it stopped reads this
// phase (the start road's own check, the supervision's "phase 6 seen" and
// its wait, the restarts of the gate and plan windows, the end of a planned
// stop, the midnight resume, the light regulation, the line "LE not
// restarted"); the board's stop request and its stopping error codes act
// once frames agree on them. The rows, the traces and the alarms show each
// frame as it comes.
#include "state/board_phase_state.h"

namespace le {

struct SharedState;

// Frames that agree: AgreeingFrames of the newest AgreementWindow. More
// than half, so that frames agree on one thing at most, and more than two,
// so that two frames a fault wrote cannot agree. Weighed on the property
// test of the start on the wire, by the simulated board's true state: two
// of three let two noisy frames stop an engine or write an error, three in
// a row let one noisy frame keep a start on the wire, four of five kept it
// there through short start phases, three of five took an error code
// reported every other frame.
inline constexpr int AgreementWindow = RecentStatusFrames;
inline constexpr int AgreeingFrames = 3;
static_assert(2 * AgreeingFrames > AgreementWindow && AgreeingFrames > 2);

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

// The phase frames agree on; while they agree on none (a silent board, the
// first frames after a silence or after the port opened), the last phase
// they agreed on; NoKnownPhase when they never agreed on one; for a board
// not heard since the program started, the phase the station holds. What
// the rules read that act on where an engine stands at an operator's or an
// alarm's moment (the collective start and stop, the list modes, the freeze,
// the board errors, the relays cleared when every engine is off).
int AgreedOrLastPhase(const SharedState& s, int engineIndex);

// True when at least AgreeingFrames of the board's newest `within` status
// frames (no more than AgreementWindow, none from before a silence) match.
template <class Match>
bool FramesAgree(const BoardPhase& b, int within, Match match) {
    const int n = within < b.count ? within : b.count;
    int matching = 0;
    for (int k = b.count - n; k < b.count; ++k)
        if (match(b.recent[k])) ++matching;
    return matching >= AgreeingFrames;
}

// Frames agree that the board asks to be stopped: 2 in the start/stop slot
// outside phase 0.
bool BoardAsksStop(const SharedState& s, int engineIndex);

// Frames agree on the error code `code`.
bool FramesAgreeOnErrorCode(const SharedState& s, int engineIndex, int code);

// True when frames agreed on the stopping phase (6) since the last call for
// engine i, or agree on it now: what the supervision of stops reads at its
// tick.
bool TakeStoppingSeen(SharedState& s, int engineIndex);

// True when phase is one of a run: starting (1 to 4) or running (5).
inline bool RunPhase(int phase) { return phase >= 1 && phase <= 5; }

}  // namespace le
