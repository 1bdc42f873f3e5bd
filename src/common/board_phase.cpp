#include "common/board_phase.h"

#include "common/board_silence.h"
#include "station/station.h"

namespace le {

namespace {

constexpr int PhaseOff = 0;
constexpr int PhaseStopping = 6;
constexpr int CommandStop = 2;

void keep(BoardPhase& b, const ReportedFrame& f) {
    if (b.count == AgreementWindow) {
        for (int k = 1; k < AgreementWindow; ++k) b.recent[k - 1] = b.recent[k];
        --b.count;
    }
    b.recent[b.count++] = f;
}

// The phase the board's newest frames agree on, or NoKnownPhase where they
// agree on none. Frames agree on a phase, or that the board runs: a board
// may pass its start phases a frame each, and its frames then agree on its
// run (1 to 5) though on no one phase of it; the phase taken is then the
// one most of them report, else the newest.
int agreedPhase(const BoardPhase& b) {
    // Only the phase of the newest frame can have come to agree with it.
    const int newest = b.recent[b.count - 1].phase;
    if (FramesAgree(b, AgreementWindow, [&](const ReportedFrame& f) { return f.phase == newest; })) return newest;
    if (!FramesAgree(b, AgreementWindow, [](const ReportedFrame& f) { return RunPhase(f.phase); }))
        return NoKnownPhase;
    for (int k = b.count - 1; k >= 0; --k) {
        const int p = b.recent[k].phase;
        if (RunPhase(p) && FramesAgree(b, AgreementWindow, [p](const ReportedFrame& f) { return f.phase == p; }))
            return p;
    }
    for (int k = b.count - 1; k >= 0; --k)
        if (RunPhase(b.recent[k].phase)) return b.recent[k].phase;
    return NoKnownPhase;
}

}  // namespace

void NoteBoardPhase(SharedState& s, int engineIndex, int phase, int startStop, int errorCode) {
    BoardPhase& b = s.BoardPhases[engineIndex];
    b.silenceBefore = SilentForMs(s, engineIndex);
    b.changed = false;
    // What the board sent before a silence tells nothing of where it stands
    // after it: it may have been reset or replaced meanwhile.
    if (b.silenceBefore > SilentAfterMs) {
        b.count = 0;
        b.phase = NoKnownPhase;
    }
    keep(b, {phase, startStop, errorCode});
    const int agreed = agreedPhase(b);
    if (agreed == NoKnownPhase || agreed == b.phase) return;
    b.changed = true;
    if (b.lastKnown != agreed) {
        b.left = b.lastKnown;
        b.lastKnown = agreed;
    }
    b.phase = agreed;
    if (agreed == PhaseStopping) {
        b.stoppingSeen = true;
        ++b.stoppingMarks;
    }
}

void ForgetBoardPhase(SharedState& s, int engineIndex) {
    BoardPhase& b = s.BoardPhases[engineIndex];
    b.count = 0;
    b.phase = NoKnownPhase;
    b.changed = false;
}

int KnownPhase(const SharedState& s, int engineIndex) {
    // A board not heard since the program started has told nothing: the
    // station holds the phase it started with.
    if (s.StatusFrameTaken[engineIndex] == 0) return s.LEPhase[engineIndex];
    return BoardSilent(s, engineIndex) ? NoKnownPhase : s.BoardPhases[engineIndex].phase;
}

int AgreedOrLastPhase(const SharedState& s, int engineIndex) {
    if (s.StatusFrameTaken[engineIndex] == 0) return s.LEPhase[engineIndex];
    const int known = KnownPhase(s, engineIndex);
    return known != NoKnownPhase ? known : s.BoardPhases[engineIndex].lastKnown;
}

bool BoardAsksStop(const SharedState& s, int engineIndex) {
    return FramesAgree(s.BoardPhases[engineIndex], AgreementWindow,
                       [](const ReportedFrame& f) { return f.phase != PhaseOff && f.startStop == CommandStop; });
}

bool FramesAgreeOnErrorCode(const SharedState& s, int engineIndex, int code) {
    return FramesAgree(s.BoardPhases[engineIndex], AgreementWindow,
                       [code](const ReportedFrame& f) { return f.errorCode == code; });
}

bool TakeStoppingSeen(SharedState& s, int engineIndex) {
    BoardPhase& b = s.BoardPhases[engineIndex];
    const bool seen = b.stoppingSeen || KnownPhase(s, engineIndex) == PhaseStopping;
    b.stoppingSeen = false;
    return seen;
}

}  // namespace le
