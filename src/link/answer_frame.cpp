/*
 * Builds an answer in two steps: answerSlots lays the commands over a copy of the echo, then
 * frameBytes turns the result into bytes.
 */
#include "link/answer_frame.h"

namespace le {

FrameValues answerSlots(const FrameValues& echo, int phase, const AnswerCommands& c) {
    FrameValues a = echo;
    a[SlotBankIndex] = c.transferRequest;
    a[SlotStartStop] = c.startStop;
    if (phase == PhaseRunning) a[SlotPowerSetpoint] = c.power;
    a[SlotQthRelay] = c.qthRelay;
    a[SlotAlarmRelay] = c.alarmRelay;
    a[SlotServiceCode] = c.serviceCode;
    a[SlotMotorSpeed] = c.motorSpeed;
    a[SlotSpecialCommand] = c.special;
    return a;
}

std::optional<std::string> frameBytes(const FrameValues& values) {
    std::string out;
    out.reserve(FrameSlotCount + 2);
    for (int v : values) {
        // The cast would cut 256 to 0, so one value out of range refuses the whole frame.
        if (v < 0 || v > 255) return std::nullopt;
        out += static_cast<char>(static_cast<unsigned char>(v));
    }
    out += "\r\n";
    return out;
}

}  // namespace le
