#include "common/board_phase.h"

#include "common/board_silence.h"
#include "station/station.h"

namespace le {

void NoteBoardPhase(SharedState& s, int engineIndex, int phase, int startStop, int errorCode) {
    BoardPhase& b = s.BoardPhases[engineIndex];
    b.silenceBefore = SilentForMs(s, engineIndex);
    b.changed = false;
    // What the board sent before a silence tells nothing of where it stands
    // after it: it may have been reset or replaced meanwhile.
    if (b.silenceBefore > SilentAfterMs) {
        b.inARow = 0;
        b.phase = NoKnownPhase;
        b.startStop = -1;
    }
    const bool alike = b.inARow > 0 && b.lastPhase == phase && b.lastStartStop == startStop &&
                       b.lastErrorCode == errorCode;
    b.inARow = alike ? b.inARow + 1 : 1;
    b.lastPhase = phase;
    b.lastStartStop = startStop;
    b.lastErrorCode = errorCode;
    if (b.inARow < AgreeingFrames) return;

    b.startStop = startStop;
    if (b.phase == phase) return;
    b.changed = true;
    if (b.lastKnown != phase) {
        b.left = b.lastKnown;
        b.lastKnown = phase;
    }
    b.phase = phase;
}

void ForgetBoardPhase(SharedState& s, int engineIndex) {
    BoardPhase& b = s.BoardPhases[engineIndex];
    b.inARow = 0;
    b.phase = NoKnownPhase;
    b.startStop = -1;
    b.changed = false;
}

int KnownPhase(const SharedState& s, int engineIndex) {
    // A board not heard since the program started has told nothing: the
    // station holds the phase it started with.
    if (s.StatusFrameTaken[engineIndex] == 0) return s.LEPhase[engineIndex];
    return BoardSilent(s, engineIndex) ? NoKnownPhase : s.BoardPhases[engineIndex].phase;
}

}  // namespace le
