#include "link/line_framing.h"

#include "link/answer_timer.h"
#include "link/frame_finder.h"
#include "link/link_times.h"
#include "link/receive_handler.h"
#include "platform/errors.h"
#include "shell/log_form.h"
#include "station/station.h"

namespace le {

namespace {

void apply(Station& st, int i, const FramingDecision& d) {
    SharedState& s = st.s;
    switch (d.kind) {
    case FramingDecision::Kind::Take:
        TakeFrame(st, i, d.text);
        ++s.Framing[i].framesTaken;
        if (s.FrameValidMarker[i] == FrameSyncValue)
            OweAnswer(st, i);
        else
            ArmAnswerTimer(st, i);  // a bank reply without the sync value
        break;
    case FramingDecision::Kind::NotAFrame: {
        // A single whole frame that fails to convert right after one in
        // step is still answered, once, with the last good frame's echo.
        const bool owed = d.strong && !d.converts && s.FrameValidMarker[i] == FrameSyncValue;
        s.FrameValidMarker[i] = 0;
        if (owed)
            OweFailedFrameAnswer(st, i, d.end);
        else
            ArmAnswerTimer(st, i);
        break;
    }
    case FramingDecision::Kind::Dropped:
        s.FrameValidMarker[i] = 0;
        break;
    }
}

// After the decisions: the port raises its next receive event when the
// characters for the next decision are in; the pause timer runs only while
// characters wait that make no frame yet.
void settle(Station& st, int i) {
    const LineFraming& f = st.s.Framing[i];
    LogForm& log = st.Log();
    if (f.arrived <= f.textAt) log.linePauseTimer(i).setEnabled(false);
    CommControl& comm = log.MSComm(i);
    const int needed = CharactersNeeded(f);
    if (comm.rThreshold() != needed) resumeNext([&] { comm.setRThreshold(needed); });
}

}  // namespace

void NoteArrival(Station& st, int i, int count) {
    st.s.Framing[i].arrived += count;
    Timer& pause = st.Log().linePauseTimer(i);
    pause.setEnabled(true);
    pause.setInterval(static_cast<int>(LinePauseMs));  // counted from now
}

void FrameTheLine(Station& st, int i, const std::string& read) {
    LineFraming& f = st.s.Framing[i];
    f.text += read;
    while (auto d = NextDecision(f)) apply(st, i, *d);
    settle(st, i);
}

void NoteLostCharacters(Station& st, int i) {
    CommControl& comm = st.Log().MSComm(i);
    resumeNext([&] { comm.setInBufferCount(0); });
    LoseFraming(st.s.Framing[i]);
    st.s.FrameValidMarker[i] = 0;
    settle(st, i);
}

void LinePauseTick(Station& st, int i) {
    st.Log().linePauseTimer(i).setEnabled(false);
    if (!st.Log().MSComm(i).portOpen()) return;
    NotePause(st.s.Framing[i]);
    settle(st, i);
}

void ResetLineFraming(Station& st, int i) {
    ResetFraming(st.s.Framing[i]);
    st.Log().linePauseTimer(i).setEnabled(false);
}

}  // namespace le
