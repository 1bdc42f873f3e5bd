#include "operation/parameter_read.h"

#include <functional>

#include "link/parameter_write_frame.h"
#include "operation/engine_start.h"
#include "platform/event_loop.h"
#include "station/station.h"

namespace le {

bool PumpUntil(Station& st, const std::function<bool()>& done, int limitMs) {
    EventLoop& loop = EventLoop::current();
    const long long deadline = loop.nowMs() + limitMs;
    loop.runUntil([&] { return done() || st.ended || loop.nowMs() >= deadline; }, limitMs + 1000LL);
    return done();
}

ReadOutcome ReadEngineParameters(Station& st, int i) {
    SharedState& s = st.s;
    const int n = i + 1;
    const long repliesBefore = s.BankReplyCount[i];

    // Another engine's read request in the slot goes out first: it is
    // never replaced, so this read waits for the slot (within the limit of
    // the reply's own wait).
    if (!PumpUntil(st, [&] { return RequestParameterRead(s, n); }, ReadReplyLimitMs))
        return st.ended ? ReadOutcome::Abandoned : ReadOutcome::NoReply;
    s.TransferDone = 0;

    // Only a reply of this engine ends the wait: the end of another
    // engine's transfer (or of a write) says nothing about these registers.
    const bool replied = PumpUntil(st, [&] { return s.BankReplyCount[i] != repliesBefore; }, ReadReplyLimitMs);
    if (!replied) {
        // Withdraw the request when it is still ours, so that no later answer
        // asks this board for a bank nobody waits for; a request that another
        // requester has put in the slot meanwhile is left to it.
        if (s.TransferLE == n && s.FrameMode == FrameModeRead) {
            s.FrameMode = FrameModeNormal;
            s.TransferDone = 1;
        }
        return st.ended ? ReadOutcome::Abandoned : ReadOutcome::NoReply;
    }

    // The registers are stored; the start goes on once the notice has been
    // shown and closed, as after every read.
    PumpUntil(st, [&] { return s.TransferDone == 1; }, NoticeLimitMs);
    return st.ended ? ReadOutcome::Abandoned : ReadOutcome::Read;
}

}  // namespace le
