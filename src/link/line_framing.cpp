#include "link/line_framing.h"

#include "link/port_activation.h"
#include "link/receive_handler.h"
#include "shell/log_form.h"
#include "station/station.h"

namespace le {

namespace {

void clearTransmission(SharedState& s, int i) {
    s.LineBurstChars[i] = 0;
    s.LineBurstSpoilt[i] = 0;
    s.HeldFrame[i].clear();
    s.FailedFrameAnswerOwed[i] = 0;
}

// The transmission under way cannot be a frame: nothing of it will be
// taken, and the engine counts as out of step from now on.
void spoil(SharedState& s, int i) {
    s.LineBurstSpoilt[i] = 1;
    s.HeldFrame[i].clear();
    s.FrameValidMarker[i] = 0;
    s.FailedFrameAnswerOwed[i] = 0;
}

}  // namespace

void NoteArrival(Station& st, int i, int count) {
    SharedState& s = st.s;
    s.LineBurstChars[i] = s.LineBurstChars[i] + count;
    // More than one frame without a pause: known out of step at once, so
    // that a line that never pauses is not answered either.
    if (s.LineBurstChars[i] > StatusFrameChars) spoil(s, i);
    Timer& pause = st.Log().linePauseTimer(i);
    pause.setEnabled(true);
    pause.setInterval(pause.interval());  // the pause is counted from now
}

void HoldRead(Station& st, int i, const std::string& text) {
    SharedState& s = st.s;
    const bool wholeSoFar = s.LineBurstSpoilt[i] == 0 && s.HeldFrame[i].empty() &&
                            text.size() == static_cast<std::size_t>(StatusFrameChars) &&
                            s.LineBurstChars[i] == StatusFrameChars;
    if (wholeSoFar)
        s.HeldFrame[i] = text;
    else
        spoil(s, i);
}

void NoteLostCharacters(Station& st, int i) { spoil(st.s, i); }

void LinePauseTick(Station& st, int i) {
    SharedState& s = st.s;
    LogForm& log = st.Log();
    log.linePauseTimer(i).setEnabled(false);
    CommControl& comm = log.MSComm(i);
    if (!comm.portOpen()) {
        clearTransmission(s, i);
        return;
    }
    const bool any = s.LineBurstChars[i] > 0;
    const bool whole = s.LineBurstSpoilt[i] == 0 && !s.HeldFrame[i].empty() &&
                       s.LineBurstChars[i] == StatusFrameChars && comm.inBufferCount() == 0;
    const std::string frame = s.HeldFrame[i];
    clearTransmission(s, i);
    if (whole) {
        TakeFrame(st, i, frame);
    } else if (any) {
        // What is left of it waits unread in the buffer: the next
        // transmission must start on an empty one.
        resumeNext([&] { comm.setInBufferCount(0); });
        s.FrameValidMarker[i] = 0;
    }
}

void ResetLineFraming(Station& st, int i) {
    clearTransmission(st.s, i);
    st.Log().linePauseTimer(i).setEnabled(false);
}

bool FrameUnderWay(const SharedState& s, int i) { return s.LineBurstChars[i] > 0; }

}  // namespace le
