#include "link/answer_timer.h"

#include <algorithm>

#include "common/alarm_relay.h"
#include "common/power_setpoints.h"
#include "common/service_slot.h"
#include "common/start_life.h"
#include "common/start_on_wire.h"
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

constexpr int CommandStart = 1;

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
    c.startStop = StartStopToSend(s, i);  // a start only while it is on the wire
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
    const AnswerCommands commands = commandsOf(s, i);
    const FrameValues sent = answerSlots(echo, s.LEPhase[i], commands);
    const auto bytes = frameBytes(sent);
    if (!bytes) return false;
    // Where the line stands as the request goes out: what comes after it
    // on the line came after the request (the board's reply among it).
    const long long place = s.Framing[i].arrived + comm.heldByDevice();
    if (!send(comm, *bytes)) return false;
    recordSent(s, i, sent);
    // The frame table keeps the engine's start/stop order in slot 2 (the
    // start-sequence debugger follows a start by it); LastSentFrame, what
    // went on the wire.
    s.FrameTable(SlotStartStop, i) = s.StartStopCommand[i];
    if (commands.startStop == CommandStart) NoteStartCarried(st, i);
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
                                                    : sendAnswer(st, i, comm, echo);
}

// Arms the answer timer for the answer owed: due AnswerDelayMs after the
// latest moment its frame's last character can have come. When that is
// now or past (a port read lazily hands a frame over that much later on
// purpose), it goes in this wake, after what is due already.
void schedule(Station& st, int i) {
    const OwedAnswer& a = st.s.Framing[i].answer;
    Timer& timer = st.Log().answerTimer(i);
    const long long wait = a.lastMs + AnswerDelayMs - EventLoop::current().nowMs();
    if (wait > 0) {
        timer.setInterval(static_cast<int>(wait));  // counted from now
        timer.setEnabled(true);
        return;
    }
    timer.setEnabled(false);
    timer.setInterval(static_cast<int>(AnswerDelayMs));
    EventLoop::current().post([&st, i] {
        if (st.s.Framing[i].answer.owed && !st.Log().answerTimer(i).enabled()) AnswerTick(st, i);
    });
}

// The latest moment the characters the port handed over last can have
// come: it says how long before now they had all come.
long long lastDeliveryBy(Station& st, int i) {
    return EventLoop::current().latestNowMs() - st.Log().MSComm(i).receivedLateMs();
}

// The answer owed in place of any owed before: that frame is past.
void owe(Station& st, int i, OwedAnswer owed, long long end, int tail, int lead) {
    const LineFraming& f = st.s.Framing[i];
    owed.owed = true;
    owed.end = end;
    owed.earliestEnd = end - std::max(lead, 0);
    owed.tailEnd = end + std::max(tail, 0);
    // What came with the frame came by the same moment.
    owed.tailSeen = std::min(std::max(end, f.arrived), owed.tailEnd);
    owed.lastMs = lastDeliveryBy(st, i);
    st.s.Framing[i].answer = owed;
    schedule(st, i);
}

}  // namespace

void OweAnswer(Station& st, int i, long long end, int tail, int lead) {
    owe(st, i, OwedAnswer{true, lastWholeFrame(st.s, i), -1}, end, tail, lead);
}

void OweFailedFrameAnswer(Station& st, int i, long long end) {
    owe(st, i, OwedAnswer{true, lastWholeFrame(st.s, i), end}, end, 0, 0);
}

void AnswerLineArrived(Station& st, int i, long long upTo) {
    OwedAnswer& a = st.s.Framing[i].answer;
    if (!a.owed) return;
    if (upTo <= a.tailSeen || a.tailSeen >= a.tailEnd) return;
    // Characters that may be the frame's own last blanks: it may have ended
    // only now.
    a.tailSeen = std::min(upTo, a.tailEnd);
    a.lastMs = std::max(a.lastMs, lastDeliveryBy(st, i));
    schedule(st, i);
}

void AnswerTick(Station& st, int i) {
    LogForm& log = st.Log();
    LineFraming& f = st.s.Framing[i];
    log.answerTimer(i).setEnabled(false);
    if (!f.answer.owed) return;
    // A newer frame's worth of characters has come after the frame, read
    // or not, or will have by the time the answer has reached the board:
    // that frame is whole, and it is the one the board waits on (a station
    // busy past the answer's time finds the timer due before the newer
    // frames waiting in the port; the newest of them is answered once
    // read). The board would take this answer as the answer to that one.
    const long long onLine = f.arrived + log.MSComm(i).heldByDevice();
    if (onLine + AnswerFrameBytes >= f.answer.earliestEnd + StatusFrameChars) {
        f.answer = OwedAnswer{};
        return;
    }
    if (onLine > f.answer.tailSeen && f.answer.tailSeen < f.answer.tailEnd) {
        // The port holds characters that may be the frame's own last
        // blanks: they came by now.
        f.answer.tailSeen = std::min(onLine, f.answer.tailEnd);
        f.answer.lastMs = EventLoop::current().latestNowMs();
        schedule(st, i);
        return;
    }
    // However late: until a newer frame has come whole, the board waits on
    // this one, and an answer late beats none (a stop in it would otherwise
    // wait a whole frame).
    const OwedAnswer a = f.answer;
    f.answer = OwedAnswer{};
    // A frame that failed is answered only when it was whole.
    if (a.failedEnd >= 0 && onLine > a.failedEnd) return;
    const bool sent = sendOne(st, i, a.echo, a.failedEnd >= 0);
    if (sent) showReady(log, i);
    Timer& ready = log.readyResetTimer(i);
    ready.setEnabled(true);
    // Each answer written counts the Ready-reset interval afresh (setting
    // the interval of a running timer restarts its countdown): "yes" stands
    // while answers go out, and "no" comes that interval after the last.
    if (sent) ready.setInterval(ready.interval());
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
    // The notice stands in front until Timer45 closes it; nothing waits for
    // it here.
    st.OKTransfert().showModal();
    log.Timer44.setEnabled(false);
}

void TransferDoneTick(Station& st) {
    st.OKTransfert.unload();
    st.s.TransferDone = 1;
    LogForm& log = st.Log();
    log.Timer45.setEnabled(false);
    // A transfer that ended while the notice stood opens no second notice
    // after it: the one that closes now said it.
    log.Timer44.setEnabled(false);
}

}  // namespace le
