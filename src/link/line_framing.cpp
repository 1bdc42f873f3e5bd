#include "link/line_framing.h"

#include "common/board_silence.h"
#include "link/answer_timer.h"
#include "link/frame_finder.h"
#include "link/link_times.h"
#include "link/read_requests.h"
#include "link/receive_handler.h"
#include "platform/errors.h"
#include "platform/event_loop.h"
#include "shell/log_form.h"
#include "station/station.h"

namespace le {

namespace {

long long now() { return EventLoop::current().nowMs(); }

void apply(Station& st, int i, FramingDecision&& d) {
    SharedState& s = st.s;
    switch (d.kind) {
    case FramingDecision::Kind::Take:
        TakeFrame(st, i, d.values, d.text, FramePlace{d.afterPause, d.followsFrame});
        ++s.Framing[i].framesTaken;
        // A bank reply is taken once what follows shows it whole: its time
        // to be answered is past.
        if (classifyFrame(d.values) != FrameKind::ParameterBankReply) OweAnswer(st, i, d.end, d.tail, d.lead);
        if (auto tell = s.Framing[i].onTaken) tell(d.values);
        break;
    case FramingDecision::Kind::NotAFrame: {
        // A single whole frame that fails to convert right after a status
        // frame in step is still answered, once, with that frame's echo;
        // not after a silence in which the board may have been reset.
        const bool afterStatus = d.afterFrame && s.LastWholeFrame(SlotBankIndex, i) != BankReplyIndex;
        const bool owed = afterStatus && !d.converts && s.FrameValidMarker[i] == FrameSyncValue && !BoardSilent(s, i);
        s.FrameValidMarker[i] = 0;
        if (owed) OweFailedFrameAnswer(st, i, d.end);
        break;
    }
    case FramingDecision::Kind::OutOfStep:
        s.FrameValidMarker[i] = 0;
        break;
    case FramingDecision::Kind::BankMissed:
        ReadFailed(st, i, d.replyUnchecked);
        break;
    }
}

// Characters read, or none after a pause: the decisions they allow, then
// the port's receive threshold for the next decision and the pause timer,
// which runs only while characters wait that make no frame yet.
void frame(Station& st, int i, const std::string& read) {
    LineFraming& f = st.s.Framing[i];
    FrameCharacters(f, read, [&](FramingDecision&& d) { apply(st, i, std::move(d)); });
    LogForm& log = st.Log();
    const long long settled = f.kind != StartKind::Search && !f.bankPending ? f.at : f.segmentAt;
    if (f.arrived <= settled) log.linePauseTimer(i).setEnabled(false);
    CommControl& comm = log.MSComm(i);
    const int needed = CharactersNeeded(f);
    if (comm.rThreshold() != needed) resumeNext([&] { comm.setRThreshold(needed); });
}

}  // namespace

void NoteArrival(Station& st, int i, int count, long long firstMs) {
    LineFraming& f = st.s.Framing[i];
    const long long t = now();
    // Silent from the last character (or from the port's opening) until
    // the first of these: a pause lies before them. Only when the device
    // can tell when they came: a station that was busy cannot.
    const long long since = f.lastArrivalMs >= 0 ? f.lastArrivalMs : f.openedMs;
    const bool paused = firstMs >= 0 && firstMs - since >= LinePauseMs;
    if (paused) NotePauseAt(f, f.arrived);
    NoteDelivery(f, f.arrived, firstMs);
    f.arrived += count;
    f.lastArrivalMs = t;
    f.heardMs = t;
    AnswerLineArrived(st, i, f.arrived);  // the answered frame's last blanks, maybe
    Timer& pause = st.Log().linePauseTimer(i);
    pause.setEnabled(true);
    pause.setInterval(static_cast<int>(LinePauseMs));  // counted from now
    if (paused) {
        // What waits before the pause is a fragment: the next decision is
        // a frame's characters after it.
        CommControl& comm = st.Log().MSComm(i);
        const int needed = CharactersNeeded(f);
        if (comm.rThreshold() != needed) resumeNext([&] { comm.setRThreshold(needed); });
    }
}

void FrameTheLine(Station& st, int i, const std::string& read) { frame(st, i, read); }

void NoteLostCharacters(Station& st, int i) {
    CommControl& comm = st.Log().MSComm(i);
    resumeNext([&] { comm.setInBufferCount(0); });
    const bool bankAwaited = LoseFraming(st.s.Framing[i]);
    st.s.FrameValidMarker[i] = 0;
    if (bankAwaited) ReadFailed(st, i);
    frame(st, i, {});
}

void LinePauseTick(Station& st, int i) {
    LogForm& log = st.Log();
    Timer& pause = log.linePauseTimer(i);
    pause.setEnabled(false);
    CommControl& comm = log.MSComm(i);
    if (!comm.portOpen()) return;
    // What the device holds comes in first: a station that was busy sees
    // the characters that came meanwhile, not a pause.
    LineFraming& f = st.s.Framing[i];
    const long long before = f.arrived;
    resumeNext([&] { comm.fetchArrived(); });
    if (f.arrived != before) return;  // not silent: the timer runs again
    NotePauseAt(f, f.arrived);
    std::string read;
    while (comm.portOpen() && comm.inBufferCount() > 0) {
        std::string piece;
        resumeNext([&] { piece = comm.input(); });
        if (piece.empty()) break;
        read += piece;
    }
    frame(st, i, read);
}

void ResetLineFraming(Station& st, int i) {
    const bool bankAwaited = st.s.Framing[i].bank.from >= 0;
    ResetFraming(st.s.Framing[i], now());
    if (bankAwaited) ReadFailed(st, i);  // what comes on the port now is told from nothing before
    // The port may hand a frame over as late as its answer is due: the
    // answer then goes in the same wake (see answer_timer.h).
    CommControl& comm = st.Log().MSComm(i);
    if (comm.receiveDelayMs() != AnswerDelayMs) comm.setReceiveDelayMs(static_cast<int>(AnswerDelayMs));
    // Nor late when a frame's last blanks may still be to come: they are
    // then dated as they come, and the answer from them.
    if (comm.receiveLookAhead() != FrameTailMost) comm.setReceiveLookAhead(FrameTailMost);
    st.Log().linePauseTimer(i).setEnabled(false);
}

}  // namespace le
