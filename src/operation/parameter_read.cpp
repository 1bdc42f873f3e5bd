#include "operation/parameter_read.h"

#include <functional>

#include "link/answer_timer.h"
#include "link/link_times.h"
#include "link/parameter_write_frame.h"
#include "link/read_requests.h"
#include "operation/engine_start.h"
#include "platform/event_loop.h"
#include "shell/log_form.h"
#include "station/station.h"

namespace le {

bool PumpUntil(Station& st, const std::function<bool()>& done, int limitMs) {
    EventLoop& loop = EventLoop::current();
    const long long deadline = loop.nowMs() + limitMs;
    loop.runUntil([&] { return done() || st.ended || loop.nowMs() >= deadline; }, limitMs + 1000LL);
    return done();
}

namespace {

// The request of engine n goes, if it is still in the slot: no later answer
// asks the board for a bank nobody waits for.
void withdrawRequest(SharedState& s, int n) {
    if (s.TransferLE == n && s.FrameMode == FrameModeRead) {
        s.FrameMode = FrameModeNormal;
        s.TransferDone = 1;
    }
}

}  // namespace

void CloseNoticeOfEndedStart(Station& st, int i) {
    SharedState& s = st.s;
    if (s.NoticeForStart != i) return;
    s.NoticeForStart = -1;
    if (s.TransferDone == 1) return;
    st.Log().Timer44.setEnabled(false);
    TransferDoneTick(st);
}

ReadOutcome ReadEngineParameters(Station& st, int i, const std::function<bool()>& wanted) {
    SharedState& s = st.s;
    const int n = i + 1;
    const long repliesBefore = s.BankReplyCount[i];
    const long failuresBefore = s.BankReadFailures[i];

    // Another engine's read request in the slot goes out first: it is
    // never replaced, so this read waits for the slot, which that request
    // leaves within its own bound (link/read_requests.h).
    bool slotTaken = false;
    PumpUntil(st, [&] { return !wanted() || (slotTaken = RequestParameterRead(s, n)); }, ReadSlotLimitMs);
    if (st.ended) return ReadOutcome::Abandoned;
    if (!wanted()) {
        if (slotTaken) withdrawRequest(s, n);
        return ReadOutcome::Withdrawn;
    }
    if (!slotTaken) return ReadOutcome::NoReply;
    ReadRequested(st, n, false);
    s.TransferDone = 0;

    // Only this engine's read ends the wait: its reply, or its failure (no
    // answer carried the request, or no reply came, within their bounds).
    // The end of another engine's transfer (or of a write) says nothing
    // about these registers.
    PumpUntil(st,
              [&] {
                  return !wanted() || s.BankReplyCount[i] != repliesBefore ||
                         s.BankReadFailures[i] != failuresBefore;
              },
              ReadReplyLimitMs);
    if (s.BankReplyCount[i] == repliesBefore) {
        // Withdrawn already by its failure, unless the program is ending or
        // the start ended: then the request goes too when it is still ours.
        withdrawRequest(s, n);
        if (st.ended) return ReadOutcome::Abandoned;
        return wanted() ? ReadOutcome::NoReply : ReadOutcome::Withdrawn;
    }

    // The registers are stored; the start goes on once the notice has been
    // shown and closed, as after every read. The notice closes at once
    // should the start end meanwhile (CloseNoticeOfEndedStart).
    s.NoticeForStart = i;
    PumpUntil(st, [&] { return !wanted() || s.TransferDone == 1; }, NoticeLimitMs);
    if (s.NoticeForStart == i) s.NoticeForStart = -1;
    if (st.ended) return ReadOutcome::Abandoned;
    return wanted() ? ReadOutcome::Read : ReadOutcome::Withdrawn;
}

}  // namespace le
