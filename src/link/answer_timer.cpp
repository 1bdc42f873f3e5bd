#include "link/answer_timer.h"

#include <algorithm>

#include "common/alarm_relay.h"
#include "common/power_setpoints.h"
#include "common/service_slot.h"
#include "link/answer_frame.h"
#include "link/link_times.h"
#include "link/parameter_write_frame.h"
#include "platform/event_loop.h"
#include "service/ok_transfert_form.h"
#include "shell/log_form.h"
#include "state/colors.h"
#include "station/station.h"

namespace le {

namespace {

FrameValues lastWholeFrame(const SharedState& s, int i) {
    FrameValues v{};
    for (int k = 0; k < FrameSlotCount; ++k) v[static_cast<std::size_t>(k)] = s.LastWholeFrame(k, i);
    return v;
}

AnswerCommands commandsOf(const SharedState& s, int i) {
    AnswerCommands c;
    // Only the engine of the transfer slot carries a transfer request; every
    // other engine gets 0, never the echo of a bank reply's 2 (a new read
    // request).
    c.transferRequest = s.TransferLE - 1 == i ? AnswerModeSlot(s) : FrameModeNormal;
    c.startStop = s.StartStopCommand[i];
    c.power = PowerInRange(s.PowerCommand[i]);  // never outside the slider's range
    c.qthRelay = s.QthRelayCommand[i];
    c.alarmRelay = alarmRelayRequested(s, i) ? 1 : 0;  // any source asks
    c.serviceCode = s.ServiceCode[i];
    c.motorSpeed = s.MotorSpeedCommand[i];
    c.special = s.SpecialCommand[i];
    return c;
}

void showReady(LogForm& log, int i) {
    log.Label21[i].setBackColor(ColorRunning);
    log.Label21[i].setCaption("yes");
}

// Writes the bytes in one output call; false when nothing went out.
bool send(CommControl& comm, const std::string& bytes) {
    try {
        comm.output(bytes);
        return true;
    } catch (const RuntimeError&) {
        return false;
    }
}

void recordSent(SharedState& s, int i, const FrameValues& sent) {
    for (int k = 0; k < FrameSlotCount; ++k) {
        s.FrameTable(k, i) = sent[static_cast<std::size_t>(k)];
        s.LastSentFrame(k, i) = sent[static_cast<std::size_t>(k)];
    }
}

// The pending parameter write of engine i, in place of its answer.
bool sendParameterWrite(Station& st, int i, CommControl& comm) {
    SharedState& s = st.s;
    RegisterBank rows{};
    for (int k = 0; k < FrameSlotCount; ++k) rows[static_cast<std::size_t>(k)] = s.PendingWriteValues[k].value();
    const std::string bytes = ParameterWriteFrameBytes(rows);
    if (!send(comm, bytes)) return false;  // the write stays pending
    FrameValues sent{};
    sent[SlotBankIndex] = FrameModeWrite;
    for (int k = 1; k < FrameSlotCount; ++k) sent[static_cast<std::size_t>(k)] = rows[static_cast<std::size_t>(k)];
    recordSent(s, i, sent);
    TakePendingWrite(s, i);  // ParamTable rows 1..31, the notice text, request cleared
    st.Log().Timer44.setEnabled(true);
    return true;
}

bool sendAnswer(Station& st, int i, CommControl& comm, const FrameValues& echo) {
    SharedState& s = st.s;
    takeWaitingServiceRequest(s, i);  // a freeze request waiting for a free slot
    const FrameValues sent = answerSlots(echo, s.LEPhase[i], commandsOf(s, i));
    const auto bytes = frameBytes(sent);
    if (!bytes || !send(comm, *bytes)) return false;
    recordSent(s, i, sent);
    ClearCarriedRequest(s, i);
    serviceSlotCarried(s, i);
    return true;
}

// One answer: the parameter write bound to this engine in place of the
// answer to a frame in step, else the answer with its echo.
bool sendOne(Station& st, int i, const FrameValues& echo, bool inStep) {
    CommControl& comm = st.Log().MSComm(i);
    if (!comm.portOpen()) return false;
    return inStep && PendingWriteFor(st.s, i) ? sendParameterWrite(st, i, comm) : sendAnswer(st, i, comm, echo);
}

long long now() { return EventLoop::current().nowMs(); }

void owe(Station& st, int i, OwedAnswer owed) {
    std::vector<OwedAnswer>& answers = st.s.Framing[i].answers;
    const bool first = answers.empty();
    answers.push_back(owed);
    Timer& timer = st.Log().answerTimer(i);
    // The first answer owed counts its delay from now, even when the timer
    // was already trying again every 30 ms; a later one waits its turn.
    if (first || !timer.enabled()) timer.setInterval(static_cast<int>(AnswerDelayMs));
    timer.setEnabled(true);
}

}  // namespace

void OweAnswer(Station& st, int i) { owe(st, i, OwedAnswer{now() + AnswerDelayMs, lastWholeFrame(st.s, i), -1}); }

void OweFailedFrameAnswer(Station& st, int i, long long end) {
    owe(st, i, OwedAnswer{now() + AnswerDelayMs, lastWholeFrame(st.s, i), end});
}

void ArmAnswerTimer(Station& st, int i) {
    Timer& timer = st.Log().answerTimer(i);
    if (!timer.enabled()) timer.setInterval(static_cast<int>(AnswerDelayMs));
    timer.setEnabled(true);
}

void AnswerTick(Station& st, int i) {
    SharedState& s = st.s;
    LogForm& log = st.Log();
    Timer& timer = log.answerTimer(i);
    LineFraming& f = s.Framing[i];
    const long long t = now();

    bool tried = false, written = false;
    std::size_t due = 0;
    for (; due < f.answers.size() && f.answers[due].dueMs <= t; ++due) {
        const OwedAnswer& a = f.answers[due];
        // A frame that failed is answered only when it was whole.
        if (a.failedEnd >= 0 && f.arrived > a.failedEnd) continue;
        tried = true;
        written = sendOne(st, i, a.echo, a.failedEnd < 0) || written;
    }
    f.answers.erase(f.answers.begin(), f.answers.begin() + static_cast<std::ptrdiff_t>(due));
    if (!f.answers.empty()) {
        timer.setInterval(static_cast<int>(std::max(1LL, f.answers.front().dueMs - t)));
        if (written) showReady(log, i);
        return;
    }
    if (!tried) {
        // Nothing owed: not in step, try again in 30 ms; in step, the last
        // whole frame's echo.
        timer.setInterval(static_cast<int>(AnswerDelayMs));
        if (s.FrameValidMarker[i] != FrameSyncValue) return;
        written = sendOne(st, i, lastWholeFrame(s, i), true);
    }
    if (written) showReady(log, i);
    timer.setInterval(static_cast<int>(AnswerDelayMs));
    log.readyResetTimer(i).setEnabled(true);
    timer.setEnabled(false);
}

void ReadyResetTick(Station& st, int i) {
    LogForm& log = st.Log();
    log.Label21[i].setBackColor(ColorIdle);
    log.Label21[i].setCaption("no");
    log.readyResetTimer(i).setEnabled(false);
}

void TransferNoticeTick(Station& st) {
    LogForm& log = st.Log();
    log.Timer45.setEnabled(true);
    st.OKTransfert().showModal();
    log.Timer44.setEnabled(false);
}

void TransferDoneTick(Station& st) {
    st.OKTransfert.unload();
    st.s.TransferDone = 1;
    st.Log().Timer45.setEnabled(false);
}

}  // namespace le
