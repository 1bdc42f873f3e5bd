#pragma once
// One simulated DRAVO board, driven by time without threads: the owner feeds
// it the bytes that the station writes (receive), moves its clock
// (advanceTo, at or before nextEventMs) and gets its frames through `send`.
//
// The board sends a frame every period on its own: a status frame, or once
// after a read request the parameter bank, or once after a service request
// the wear-counter reply. It obeys each answer as it arrives: start, stop,
// relays, power, motor speed, hardware-test outputs, service codes, and the
// parameter write.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sim/board_config.h"
#include "sim/frame_codec.h"
#include "sim/live_readings.h"
#include "sim/start_sequence.h"

namespace le::sim {

class Board {
public:
    explicit Board(BoardConfig config = {});

    // Bytes to the station: one call per frame (fault injection may add or
    // drop characters).
    std::function<void(std::string bytes)> send;
    // Called for every whole answer received, before it is obeyed.
    std::function<void(const AnswerBytes& answer)> onAnswer;

    // Bytes from the station, in any pieces, received at the board's current
    // time (advance the clock first). Answers are framed by their length of
    // 34 bytes; a candidate that does not end in CR LF is slid by one byte
    // until one does, and a fragment left over for longer than the answer
    // gap is dropped.
    void receive(std::string_view bytes);

    // The time of the next frame or step change.
    std::optional<long long> nextEventMs() const;
    // Runs every step change and frame due up to nowMs, in time order. A
    // frame slot that is already a whole period late when reached is
    // skipped: the board sends no backlog. Time never goes back.
    void advanceTo(long long nowMs);
    long long now() const { return now_; }

    // State.
    int phase() const { return phase_; }
    int step() const { return step_; }
    int startStopState() const { return startStop_; }
    const RegisterBank& registers() const { return registers_; }
    WearCounter wearCounter(WearCounterIndex counter) const;
    bool frozen() const { return frozen_; }
    int testOutputs() const { return testOutputs_; }
    int power() const { return power_; }
    int qthRelay() const { return qthRelay_; }
    int alarmRelay() const { return alarmRelay_; }
    int motorSpeedCommand() const { return motorSpeed_; }
    const std::optional<AnswerBytes>& lastAnswer() const { return lastAnswer_; }
    long long answersReceived() const { return answersReceived_; }
    long long bytesDiscarded() const { return bytesDiscarded_; }
    long long framesSent() const { return framesSent_; }
    const std::string& lastFrameSent() const { return lastFrame_; }
    const BoardConfig& config() const { return config_; }

    // Faults that last until changed: the error code in slot 9 (0 = none),
    // the value in slot 30 of status frames, and silence (no frames at all;
    // the engine runs on and pending replies wait for the first frame after).
    void setErrorCode(int code) { errorCode_ = code; }
    int errorCode() const { return errorCode_; }
    void setSyncValue(int value) { syncValue_ = value; }
    void setSilent(bool silent) { silent_ = silent; }
    bool silent() const { return silent_; }
    // A reading of the status frames held at a value until released (a
    // probe that sees daylight, a lamp whose channel reads low), whatever
    // the engine does; the slot is a reading's (SlotLpc to SlotRh).
    void holdReading(int slot, int value);
    void releaseReading(int slot);
    // The engine stops on its own while starting or running (a lamp that
    // goes out): it runs its stop sequence and reports the stop in slot 2,
    // or, when `reportStop` is false, keeps reporting the start it had.
    void stopOnItsOwn(bool reportStop = true);
    // Starts taken late from now on (BoardConfig::startLatchMs; 0: at once).
    void setStartLatch(long long ms) { config_.startLatchMs = ms; }
    // A start latched and not yet taken: when the board takes it.
    std::optional<long long> latchedStartAt() const { return latchedStartAt_; }

    // Faults of the next frame sent, whatever its kind (several may be set):
    // a slot's five characters replaced by a text (cut or filled with blanks
    // to five), for example one that is no number or a value above 255;
    void injectSlotText(int slot, std::string text);
    void injectNonNumericSlot(int slot) { injectSlotText(slot, "     "); }
    void injectSlotValue(int slot, int value) { injectSlotText(slot, encodeSlot(value)); }
    // the frame cut to its first `length` characters;
    void injectShortFrame(int length) { shortLength_ = length; }
    // the frame run on to `length` characters with further slots "    0";
    void injectLongFrame(int length) { longLength_ = length; }
    // a burst of `count` characters of line noise (digits, blanks, line
    // ends and other bytes) put in before character `position` of the frame
    // (after its end when position is 160 or more);
    void injectNoise(int count, int position = 0);
    // a one-character slip: +1 sends one extra blank before the frame, -1
    // leaves out its first character, so a station that reads 160
    // characters at a time stands one character off from then on.
    void injectSlip(int direction) { slip_ = direction; }

private:
    void runChange(const StepChange& change);
    void accumulateCounters(long long toMs);
    void emitFrame();
    SlotValues statusValues();
    std::string applyFrameFaults(std::string frame);
    void obey(const AnswerBytes& answer);
    void carryOutService(int code);
    void startSequence(std::vector<StepChange> schedule);
    void takeStart();
    long long nextChangeMs() const;

    BoardConfig config_;
    long long now_;
    long long nextFrameMs_;
    long long countedToMs_;

    std::vector<StepChange> schedule_;
    std::size_t scheduleIndex_ = 0;
    int phase_ = 0;
    int step_ = 0;
    int startStop_ = 0;
    int power_ = 0;
    int qthRelay_ = 0;
    int alarmRelay_ = 0;
    int motorSpeed_ = 0;
    int testOutputs_ = 0;
    std::optional<long long> latchedStartAt_;
    bool frozen_ = false;
    RegisterBank registers_;
    std::array<long long, 3> counterMs_;
    bool bankReplyPending_ = false;
    bool serviceAckPending_ = false;
    LiveReadings readings_;

    std::string rx_;
    long long lastRxMs_ = 0;
    std::optional<AnswerBytes> lastAnswer_;
    long long answersReceived_ = 0;
    long long bytesDiscarded_ = 0;
    long long framesSent_ = 0;
    std::string lastFrame_;

    int errorCode_ = 0;
    int syncValue_ = FrameSyncValue;
    bool silent_ = false;
    std::map<int, int> heldReadings_;
    std::vector<std::pair<int, std::string>> slotTexts_;
    std::optional<int> shortLength_;
    std::optional<int> longLength_;
    std::string noise_;
    std::size_t noiseAt_ = 0;
    int slip_ = 0;
};

}  // namespace le::sim
