#include "link/answer_timer.h"

#include "common/alarm_relay.h"
#include "common/power_setpoints.h"
#include "link/answer_frame.h"
#include "link/line_framing.h"
#include "link/parameter_write_frame.h"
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

bool sendAnswer(Station& st, int i, CommControl& comm) {
    SharedState& s = st.s;
    const FrameValues sent = answerSlots(lastWholeFrame(s, i), s.LEPhase[i], commandsOf(s, i));
    const auto bytes = frameBytes(sent);
    if (!bytes || !send(comm, *bytes)) return false;
    recordSent(s, i, sent);
    ClearCarriedRequest(s, i);
    return true;
}

}  // namespace

void AnswerTick(Station& st, int i) {
    SharedState& s = st.s;
    LogForm& log = st.Log();
    // Not in step, or a frame still coming in: try again in 30 ms. A single
    // frame that failed to convert is still answered, with no parameter
    // write in place of the answer.
    const bool inStep = s.FrameValidMarker[i] == FrameSyncValue;
    if ((!inStep && s.FailedFrameAnswerOwed[i] != 1) || FrameUnderWay(s, i)) return;

    CommControl& comm = log.MSComm(i);
    bool written = false;
    if (comm.portOpen())
        written = inStep && PendingWriteFor(s, i) ? sendParameterWrite(st, i, comm) : sendAnswer(st, i, comm);
    s.FailedFrameAnswerOwed[i] = 0;
    if (written) {
        log.Label21[i].setBackColor(ColorRunning);
        log.Label21[i].setCaption("yes");
    }
    log.readyResetTimer(i).setEnabled(true);
    log.answerTimer(i).setEnabled(false);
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
