/*
 * Runs one simulated board on a millisecond clock moved by its owner. Advancing the clock replays
 * step changes and frame slots in time order; received bytes are cut into answers, whose commands
 * change the relays, power, registers and step schedule that later frames report. Replies to
 * requests are kept as pending flags until a frame goes out. Commands take effect at the board's
 * current time, so the clock has to be advanced before bytes are handed in.
 */
#include "sim/board.h"

#include <algorithm>
#include <limits>

namespace le::sim {

namespace {

constexpr long long kNever = std::numeric_limits<long long>::max();
constexpr long long kMsPerMinute = 60000;

}  // namespace

Board::Board(BoardConfig config)
    : config_(config),
      now_(config.firstFrameMs),
      nextFrameMs_(config.firstFrameMs),
      countedToMs_(config.firstFrameMs),
      registers_(config.registers),
      readings_(config.seed) {
    for (std::size_t i = 0; i < counterMs_.size(); ++i)
        counterMs_[i] = std::max(0LL, config.counterMinutes[i]) * kMsPerMinute;
    // Frame slots move on by this period, so with zero or less the loop in advanceTo would never
    // get past nowMs.
    if (config_.periodMs <= 0) config_.periodMs = 1;
}

WearCounter Board::wearCounter(WearCounterIndex counter) const {
    // Whole minutes only: 119999 ms reads as 1. The remainder stays in counterMs_ and goes on
    // counting.
    return WearCounter::fromMinutes(counterMs_[static_cast<std::size_t>(counter)] / kMsPerMinute);
}

// The next step change, or the moment a latched start is taken.
long long Board::nextChangeMs() const {
    // An exhausted schedule counts as kNever, so the minimum falls to the latched start if there
    // is one.
    const long long step = scheduleIndex_ < schedule_.size() ? schedule_[scheduleIndex_].atMs : kNever;
    return std::min(step, latchedStartAt_.value_or(kNever));
}

// Frame slots never run out, even while the board is silent, so a value is always returned.
std::optional<long long> Board::nextEventMs() const { return std::min(nextChangeMs(), nextFrameMs_); }

void Board::advanceTo(long long nowMs) {
    for (;;) {
        const long long change = nextChangeMs();
        const long long t = std::min(change, nextFrameMs_);
        if (t > nowMs) break;
        // The time up to t is credited under the old phase and relay state, before the event at t
        // changes them.
        accumulateCounters(t);
        now_ = std::max(now_, t);
        // On a tie the step change goes first, so a frame due at the same moment reports the new
        // step.
        if (change <= nextFrameMs_) {
            if (latchedStartAt_ && *latchedStartAt_ == change) {
                latchedStartAt_.reset();
                // A start latched earlier is dropped if the board has left phase 0 meanwhile.
                if (phase_ == 0) takeStart();
            } else {
                runChange(schedule_[scheduleIndex_++]);
            }
            continue;
        }
        nextFrameMs_ += config_.periodMs;
        // With a period of 1000 and slots due at 1000, 2000 and 3000, a jump to 3500 finds them
        // 2500, 1500 and 500 late, so just the last is sent.
        if (nowMs - t < config_.periodMs) emitFrame();
    }
    // Credits the stretch after the last event, so that commands received next change the relay
    // from nowMs on.
    accumulateCounters(nowMs);
    now_ = std::max(now_, nowMs);
}

void Board::runChange(const StepChange& change) {
    phase_ = change.phase;
    step_ = change.step;
}

void Board::accumulateCounters(long long toMs) {
    const long long dt = toMs - countedToMs_;
    if (dt <= 0) return;
    // Moving this mark along with each credit keeps any millisecond from being counted twice.
    countedToMs_ = toMs;
    if (phase_ == 5) counterMs_[CounterSLamp] += dt;
    if (qthRelay_ != 0) counterMs_[CounterHLamp] += dt;
    if (phase_ >= 2 && phase_ <= 5) counterMs_[CounterMagnetron] += dt;
}

SlotValues Board::statusValues() {
    ReadingInputs in;
    in.phase = phase_;
    in.step = step_;
    in.power = power_;
    in.motorSpeed = motorSpeed_;
    in.testOutputs = phase_ == 0 ? testOutputs_ : 0;
    // While frozen, the readings repeat their last values; phase, relays and the other state slots
    // stay live.
    const ReadingValues r = frozen_ ? readings_.last() : readings_.update(now_, in);

    SlotValues v{};
    v[SlotBankIndex] = 0;
    v[SlotPhase] = phase_;
    v[SlotStartStop] = startStop_;
    v[SlotActivationConfirm] = phase_ >= 1 && phase_ <= 5 ? 1 : 0;
    v[SlotPowerSetpoint] = phase_ >= 2 && phase_ <= 5 ? power_ : 0;
    v[SlotStep] = step_;
    v[SlotQthRelay] = qthRelay_;
    v[SlotQthState] = qthRelay_ != 0 ? 1 : 0;
    v[SlotAlarmRelay] = alarmRelay_;
    v[SlotErrorCode] = errorCode_;
    v[SlotMatTemperature] = r.mat;
    v[SlotShtTemperature] = r.sht;
    v[SlotLpc] = r.lpc;
    v[SlotLfc] = r.lfc;
    v[SlotLfc2] = r.lfc2;
    v[SlotLfc3] = r.lfc3;
    v[SlotVis] = r.vis;
    v[SlotIr] = r.ir;
    v[SlotRh] = r.rh;
    v[SlotMotorSpeed] = motorSpeed_;
    v[SlotBoardVersion] = config_.boardVersion;
    v[SlotTachoM] = r.tachoM;
    v[SlotTachoV1] = r.tachoV1;
    v[SlotTachoV2] = r.tachoV2;
    v[SlotSync] = syncValue_;
    // Held values are written last, so they override the simulated readings, frozen or not.
    for (const auto& [slot, value] : heldReadings_) v[static_cast<std::size_t>(slot)] = value;
    return v;
}

void Board::emitFrame() {
    // Returning before the flags and injected faults are touched leaves them waiting for the next
    // frame sent.
    if (silent_) return;
    SlotValues v{};
    // If both replies are pending, the bank goes first and the service acknowledge rides on the
    // following frame.
    if (bankReplyPending_) {
        // The parameter bank: slot 0 names the reply, slots 1..31 hold
        // registers 33..63 (so slot 30 carries register 62, not the sync).
        bankReplyPending_ = false;
        v[SlotBankIndex] = 2;
        for (int k = 1; k < kSlotCount; ++k) v[static_cast<std::size_t>(k)] = registers_[static_cast<std::size_t>(k)];
    } else {
        v = statusValues();
        if (serviceAckPending_) {
            // The acknowledge of a service request carries the three wear
            // counters (L, M, H each) in place of slots 13 to 21.
            serviceAckPending_ = false;
            v[SlotSpecialCommand] = ServiceDone;
            for (int g = 0; g < 3; ++g) {
                const WearCounter c = wearCounter(static_cast<WearCounterIndex>(g));
                v[static_cast<std::size_t>(SlotLfc + 3 * g)] = c.l;
                v[static_cast<std::size_t>(SlotLfc + 3 * g + 1)] = c.m;
                v[static_cast<std::size_t>(SlotLfc + 3 * g + 2)] = c.h;
            }
        }
    }
    std::string frame = applyFrameFaults(encodeStatusFrame(v, config_.numbers));
    // The copy is taken before the frame is moved into the callback.
    lastFrame_ = frame;
    ++framesSent_;
    if (send) send(std::move(frame));
}

void Board::holdReading(int slot, int value) {
    if (slot >= SlotLpc && slot <= SlotRh) heldReadings_[slot] = value;
}

void Board::releaseReading(int slot) { heldReadings_.erase(slot); }

void Board::injectSlotText(int slot, std::string text) {
    if (slot < 0 || slot >= kSlotCount) return;
    // Exactly one slot width, so the replacement does not shift the slots after it.
    text.resize(kSlotWidth, ' ');
    slotTexts_.emplace_back(slot, std::move(text));
}

void Board::injectNoise(int count, int position) {
    // Looks enough like frame text to be taken for it by a careless reader.
    static constexpr char kNoise[] = {'9', ' ', '4', '\r', ' ', '1', '\x13', '\0', '7', '2',
                                      ' ', '\xff', '\n', '5', ' ', ' ', '3', '\x11', '0', ' '};
    noise_.clear();
    // The table repeats when the count exceeds its 20 bytes: 25 gives the whole table and its
    // first five again.
    for (int k = 0; k < count; ++k) noise_ += kNoise[static_cast<std::size_t>(k) % sizeof kNoise];
    noiseAt_ = static_cast<std::size_t>(std::max(0, position));
}

std::string Board::applyFrameFaults(std::string frame) {
    // Slot texts go in while the frame still has its full length, because their offsets count from
    // its start: slot 3 begins at character 15. Cutting, lengthening, noise and slip follow in
    // that order.
    for (const auto& [slot, text] : slotTexts_)
        frame.replace(static_cast<std::size_t>(slot) * kSlotWidth, kSlotWidth, text);
    slotTexts_.clear();
    if (shortLength_) {
        frame.resize(static_cast<std::size_t>(std::clamp(*shortLength_, 0, kStatusFrameLength)));
        shortLength_.reset();
    }
    if (longLength_) {
        while (frame.size() < static_cast<std::size_t>(*longLength_)) frame += encodeSlot(0, config_.numbers);
        // Whole slots may overshoot: for 163 characters the frame grows from 160 to 165 and is cut
        // back here.
        frame.resize(static_cast<std::size_t>(std::max(*longLength_, kStatusFrameLength)));
        longLength_.reset();
    }
    if (!noise_.empty()) {
        frame.insert(std::min(noiseAt_, frame.size()), noise_);
        noise_.clear();
    }
    if (slip_ > 0) frame.insert(frame.begin(), ' ');
    if (slip_ < 0 && !frame.empty()) frame.erase(frame.begin());
    slip_ = 0;
    return frame;
}

void Board::receive(std::string_view bytes) {
    // The gap is measured from the latest bytes, not from the start of the fragment, so an answer
    // arriving in closely spaced pieces survives.
    if (!rx_.empty() && now_ - lastRxMs_ > config_.answerGapMs) {
        bytesDiscarded_ += static_cast<long long>(rx_.size());
        rx_.clear();
    }
    lastRxMs_ = now_;
    rx_.append(bytes);
    std::size_t pos = 0;
    // Two stray bytes before an answer make 36: if the windows at 0 and 1 do not decode, the one
    // at 2 does, and two bytes count as discarded. Fewer than 34 bytes left over wait for the next
    // call.
    while (rx_.size() - pos >= static_cast<std::size_t>(kAnswerFrameLength)) {
        auto answer = decodeAnswerFrame(std::string_view(rx_).substr(pos, kAnswerFrameLength));
        if (!answer) {
            ++pos;
            ++bytesDiscarded_;
            continue;
        }
        pos += kAnswerFrameLength;
        lastAnswer_ = *answer;
        ++answersReceived_;
        if (onAnswer) onAnswer(*answer);
        obey(*answer);
    }
    rx_.erase(0, pos);
}

void Board::obey(const AnswerBytes& a) {
    const AnswerKind kind = answerKind(a);
    // Returning here keeps register values from being taken for relay, speed or start commands; a
    // read request, by contrast, goes on to have its commands obeyed.
    if (kind == AnswerKind::ParameterWrite) {
        // A write frame carries no commands: bytes 1..31 are registers 33..63.
        for (int k = 1; k < kSlotCount; ++k) registers_[static_cast<std::size_t>(k)] = a[static_cast<std::size_t>(k)];
        return;
    }
    if (kind == AnswerKind::ParameterRead) bankReplyPending_ = true;

    qthRelay_ = a[SlotQthRelay];
    alarmRelay_ = a[SlotAlarmRelay];
    motorSpeed_ = a[SlotMotorSpeed];
    // The station sends its setpoint in phase 5 only; before that slot 4
    // is our own report coming back.
    if (phase_ == 5) power_ = a[SlotPowerSetpoint];
    const int special = a[SlotSpecialCommand];
    // A special command above 3 leaves the test outputs as they were.
    if (special <= 3) testOutputs_ = special;
    if (special == 4) {
        carryOutService(a[SlotServiceCode]);
        serviceAckPending_ = true;
    }
    const int startStop = a[SlotStartStop];
    // A stop is the latest word: a start latched before it is dropped.
    if (startStop == 2) latchedStartAt_.reset();
    if (startStop == 1 && phase_ == 0) {
        // Repeated starts keep the first deadline: with a latch of 3000 ms, starts at 10000 and
        // 11000 lead to one start at 13000.
        if (config_.startLatchMs <= 0)
            takeStart();
        else if (!latchedStartAt_)
            latchedStartAt_ = now_ + config_.startLatchMs;
    } else if (startStop == 2 && phase_ >= 1 && phase_ <= 5) {
        // Reached in phases 1 to 5 only, so a stop repeated in phase 6 does not restart the stop
        // sequence.
        startStop_ = 2;
        startSequence(stopSchedule(now_, config_.stopPhaseMs));
    }
}

void Board::takeStart() {
    startStop_ = 1;
    // The start power comes from the register; the station's setpoint replaces it once phase 5 is
    // reached.
    power_ = registers_[RowMagnetronPowerStart];
    startSequence(startSchedule(now_, registers_[RowStartDelayZ1], registers_[RowStartDelayZ2],
                                registers_[RowStartDelayZ3], config_.startPhaseMs));
}

void Board::stopOnItsOwn(bool reportStop) {
    if (phase_ < 1 || phase_ > 5) return;
    if (reportStop) startStop_ = 2;
    startSequence(stopSchedule(now_, config_.stopPhaseMs));
}

void Board::startSequence(std::vector<StepChange> schedule) {
    // Replacing the whole schedule discards steps still to come, so a stop during starting leaves
    // no start step to fire later.
    schedule_ = std::move(schedule);
    scheduleIndex_ = 0;
    // Steps due now are applied at once, so the new phase already holds for the next answer or
    // frame.
    while (scheduleIndex_ < schedule_.size() && schedule_[scheduleIndex_].atMs <= now_)
        runChange(schedule_[scheduleIndex_++]);
}

void Board::carryOutService(int code) {
    switch (code) {
    case 0: frozen_ = false; break;
    case 1: frozen_ = true; break;
    // A reset also drops the part minute gathered so far.
    case 2: counterMs_[CounterSLamp] = 0; break;
    case 3: counterMs_[CounterHLamp] = 0; break;
    case 4: counterMs_[CounterMagnetron] = 0; break;
    default: break;  // 5 reads the counters: the acknowledge carries them
    }
}

}  // namespace le::sim
