#include "operation/parameter_read.h"

#include <functional>

#include "link/link_times.h"
#include "link/parameter_write_frame.h"
#include "link/read_requests.h"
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
    const long failuresBefore = s.BankReadFailures[i];

    // Another engine's read request in the slot goes out first: it is
    // never replaced, so this read waits for the slot, which that request
    // leaves within its own bound (link/read_requests.h).
    if (!PumpUntil(st, [&] { return RequestParameterRead(s, n); }, ReadSlotLimitMs))
        return st.ended ? ReadOutcome::Abandoned : ReadOutcome::NoReply;
    ReadRequested(st, n, false);
    s.TransferDone = 0;

    // Only this engine's read ends the wait: its reply, or its failure (no
    // answer carried the request, or no reply came, within their bounds).
    // The end of another engine's transfer (or of a write) says nothing
    // about these registers.
    PumpUntil(st, [&] { return s.BankReplyCount[i] != repliesBefore || s.BankReadFailures[i] != failuresBefore; },
              ReadReplyLimitMs);
    if (s.BankReplyCount[i] == repliesBefore) {
        // Withdrawn already, unless the program is ending: then the request
        // goes too when it is still ours, so that no later answer asks this
        // board for a bank nobody waits for.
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
