#include "link/answer_timer.h"

#include <algorithm>

#include "common/alarm_relay.h"
#include "common/held_start.h"
#include "common/power_setpoints.h"
#include "common/service_slot.h"
#include "link/answer_frame.h"
#include "link/link_times.h"
#include "link/parameter_write_frame.h"
#include "link/read_requests.h"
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

AnswerCommands commandsOf(const SharedState& s, int i, bool failedFrame) {
    AnswerCommands c;
    // Only the engine of the transfer slot carries a transfer request; every
    // other engine gets 0, never the echo of a bank reply's 2 (a new read
    // request).
    c.transferRequest = s.TransferLE - 1 == i ? AnswerModeSlot(s) : FrameModeNormal;
    c.startStop = StartStopToSend(s, i, failedFrame);  // never a start held from before a reset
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

bool sendAnswer(Station& st, int i, CommControl& comm, const FrameValues& echo, bool failedFrame) {
    SharedState& s = st.s;
    takeWaitingServiceRequest(s, i);  // a freeze request waiting for a free slot
    const AnswerCommands commands = commandsOf(s, i, failedFrame);
    const FrameValues sent = answerSlots(echo, s.LEPhase[i], commands);
    const auto bytes = frameBytes(sent);
    if (!bytes) return false;
    // Where the line stands as the request goes out: what comes after it
    // on the line came after the request (the board's reply among it).
    const long long place = s.Framing[i].arrived + comm.heldByDevice();
    if (!send(comm, *bytes)) return false;
    recordSent(s, i, sent);
    if (commands.transferRequest == FrameModeRead) ReadCarried(st, i, place);
    ClearCarriedRequest(s, i);
    serviceSlotCarried(s, i);
    return true;
}

// One answer: the parameter write bound to this engine in place of the
// answer to a frame in step, else the answer with its echo.
bool sendOne(Station& st, int i, const FrameValues& echo, bool failedFrame) {
    CommControl& comm = st.Log().MSComm(i);
    if (!comm.portOpen()) return false;
    return !failedFrame && PendingWriteFor(st.s, i) ? sendParameterWrite(st, i, comm)
                                                    : sendAnswer(st, i, comm, echo, failedFrame);
}

// Due AnswerDelayMs after the frame's last character came: a port read
// lazily hands a frame over up to that much later on purpose, and that much
// is already past.
void owe(Station& st, int i, const OwedAnswer& owed) {
    const long long late = std::min(st.Log().MSComm(i).receivedLateMs(), AnswerDelayMs);
    st.s.Framing[i].answer = owed;
    Timer& timer = st.Log().answerTimer(i);
    if (late < AnswerDelayMs) {
        timer.setInterval(static_cast<int>(AnswerDelayMs - late));  // counted from this frame
        timer.setEnabled(true);
        return;
    }
    // Due now: it goes in this wake, after what is due already.
    timer.setEnabled(false);
    timer.setInterval(static_cast<int>(AnswerDelayMs));
    EventLoop::current().post([&st, i] {
        if (st.s.Framing[i].answer.owed && !st.Log().answerTimer(i).enabled()) AnswerTick(st, i);
    });
}

}  // namespace

void OweAnswer(Station& st, int i) { owe(st, i, OwedAnswer{true, lastWholeFrame(st.s, i), -1}); }

void OweFailedFrameAnswer(Station& st, int i, long long end) {
    owe(st, i, OwedAnswer{true, lastWholeFrame(st.s, i), end});
}

void AnswerTick(Station& st, int i) {
    LogForm& log = st.Log();
    LineFraming& f = st.s.Framing[i];
    const OwedAnswer a = f.answer;
    f.answer = OwedAnswer{};
    log.answerTimer(i).setEnabled(false);
    if (!a.owed) return;
    // A frame that failed is answered only when it was whole.
    if (a.failedEnd >= 0 && f.arrived > a.failedEnd) return;
    if (sendOne(st, i, a.echo, a.failedEnd >= 0)) showReady(log, i);
    log.readyResetTimer(i).setEnabled(true);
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
