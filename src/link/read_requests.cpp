/*
 * Bounds a parameter read in two stages, timed by the ReadWatch timer. ReadRequested stamps the
 * wait in the transfer slot, ReadCarried opens the wait for the bank reply in the engine's
 * framing, and ReadReplied or ReadFailed closes it. Failures of window reads are only flagged in
 * ReadFailureUnsaid; ReadWatchTick shows them later and switches the timer off when nothing is
 * left.
 */
#include "link/read_requests.h"

#include <string>
#include <utility>
#include <vector>

#include "link/frame_finder.h"
#include "link/link_times.h"
#include "platform/dialogs.h"
#include "platform/event_loop.h"
#include "shell/log_form.h"
#include "station/station.h"

namespace le {

namespace {

long long now() { return EventLoop::current().nowMs(); }

// The range check keeps TransferLE - 1 usable as an engine index in ReadWatchTick.
bool readWaitsInSlot(const SharedState& s) {
    return s.FrameMode == FrameModeRead && s.TransferLE >= 1 && s.TransferLE <= EngineCount;
}

bool anythingWaits(const SharedState& s) {
    if (readWaitsInSlot(s)) return true;
    for (int i = 0; i < EngineCount; ++i)
        if (s.Framing[i].bank.from >= 0 || s.ReadFailureUnsaid[i] != 0) return true;
    return false;
}

void watch(Station& st) {
    Timer& t = st.Log().ReadWatch;
    if (!t.enabled()) t.setEnabled(true);
}

// The request in the slot goes: a write pending beside it takes the slot.
void withdrawRequest(SharedState& s) {
    s.FrameMode = s.PendingWriteLE != 0 ? FrameModeWrite : FrameModeNormal;
}

}  // namespace

void ReadRequested(Station& st, int engineNumber, bool byWindow) {
    SharedState& s = st.s;
    s.ReadRequestedAtMs = now();
    // Written for a start too, so a flag left by an earlier window read cannot make the start's
    // failure raise a box.
    s.ReadAskedByWindow[engineNumber - 1] = byWindow ? 1 : 0;
    watch(st);
}

void ReadCarried(Station& st, int i, long long place) {
    AskBank(st.s.Framing[i], place, now());
    watch(st);
}

void ReadReplied(Station& st, int i) {
    SharedState& s = st.s;
    EndBankAsk(s.Framing[i]);
    s.ReadAskedByWindow[i] = 0;
    ++s.BankReplyCount[i];  // ends this engine's start wait
}

void ReadFailed(Station& st, int i, bool replyUnchecked) {
    SharedState& s = st.s;
    EndBankAsk(s.Framing[i]);
    ++s.BankReadFailures[i];  // ends this engine's start wait
    if (s.ReadAskedByWindow[i] == 1) {
        s.ReadAskedByWindow[i] = 0;
        s.ReadFailureUnsaid[i] = replyUnchecked ? 2 : 1;  // said by the watch, outside the receive handler
        watch(st);
    }
}

void ReadWatchTick(Station& st) {
    SharedState& s = st.s;
    const long long t = now();
    // Measured from the request, whereas the loop below measures from the answer that carried it;
    // a read may thus last about twice BankReplyWaitMs before it fails.
    if (readWaitsInSlot(s) && t - s.ReadRequestedAtMs >= BankReplyWaitMs) {
        const int i = s.TransferLE - 1;
        withdrawRequest(s);
        ReadFailed(st, i);
    }
    for (int i = 0; i < EngineCount; ++i)
        if (s.Framing[i].bank.from >= 0 && t - s.Framing[i].bank.askedMs >= BankReplyWaitMs) ReadFailed(st, i);
    // Flags are cleared before a box opens, so a tick that runs while one stands does not say the
    // same failure again.
    std::vector<std::pair<int, bool>> unsaid;
    for (int i = 0; i < EngineCount; ++i)
        if (s.ReadFailureUnsaid[i] != 0) {
            unsaid.push_back({i + 1, s.ReadFailureUnsaid[i] == 2});
            s.ReadFailureUnsaid[i] = 0;
        }
    // The boxes only tell: nothing waits for them (a start waiting for its
    // own read goes on while they stand).
    for (const auto& [n, unchecked] : unsaid) sayReadFailed(n, unchecked);
    // Evaluated after the boxes close, so a read requested while one stood keeps the watch
    // running.
    st.Log().ReadWatch.setEnabled(anythingWaits(s));
}

void sayReadFailed(int engineNumber, bool replyUnchecked) {
    const std::string why = replyUnchecked
                                ? "what may be its reply came, but the frame after it was not in step, so it "
                                  "was not taken"
                                : "its board did not reply";
    MsgBox("Reading the settings on LE" + std::to_string(engineNumber) + " failed: " + why + " ! ",
           BoxExclamation + BoxOkOnly, " Warning ! ");
}

}  // namespace le
