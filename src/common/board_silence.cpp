/*
 * Stamps the time of an engine's status frames and derives silence from its age on the event
 * loop's clock; LineSilent goes by the framing's own heard time instead.
 */
#include "common/board_silence.h"

#include "platform/event_loop.h"
#include "state/shared_state.h"

namespace le {

namespace {

long long now() { return EventLoop::current().nowMs(); }

}  // namespace

void NoteStatusFrame(SharedState& s, int engineIndex) {
    s.StatusFrameTaken[engineIndex] = 1;
    s.LastStatusFrameMs[engineIndex] = now();
}

long long SilentForMs(const SharedState& s, int engineIndex) {
    if (s.StatusFrameTaken[engineIndex] == 0) return -1;
    return now() - s.LastStatusFrameMs[engineIndex];
}

// The -1 of a board never heard stays below the limit, so it is not silent; 3000 ms is not either,
// 3001 is.
bool BoardSilent(const SharedState& s, int engineIndex) { return SilentForMs(s, engineIndex) > SilentAfterMs; }

bool LineSilent(const SharedState& s, int engineIndex) {
    const long long heard = s.Framing[engineIndex].heardMs;
    return heard < 0 || now() - heard > SilentAfterMs;
}

int LivePhase(const SharedState& s, int engineIndex) {
    // A board never heard therefore gives the stored LEPhase.
    return BoardSilent(s, engineIndex) ? NoLivePhase : static_cast<int>(s.LEPhase[engineIndex]);
}

}  // namespace le
