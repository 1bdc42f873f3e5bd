#pragma once
// The station's answer to a board's frame: the 32 values of the engine's last
// whole frame sent back, with the command values replaced, each as one raw
// byte, then CR LF (34 bytes).
#include <optional>
#include <string>

#include "link/frame_conversion.h"

namespace le {

// An answer's length on the line: as long as the board's line brings as
// many characters (both at the port's one speed).
inline constexpr int AnswerFrameBytes = FrameSlotCount + 2;

// What the answer carries besides the echo.
struct AnswerCommands {
    int transferRequest = 0;  // slot 0: FrameMode for the engine TransferLE, else 0
    int startStop = 0;        // slot 2
    int power = 0;            // slot 4, only while the engine runs (phase 5)
    int qthRelay = 0;         // slot 6
    int alarmRelay = 0;       // slot 8
    int serviceCode = 0;      // slot 12
    int motorSpeed = 0;       // slot 24
    int special = 0;          // slot 31
};

// The echo with the command values replaced. `phase` decides whether slot 4
// carries the power command (phase 5) or the echo.
FrameValues answerSlots(const FrameValues& echo, int phase, const AnswerCommands& c);

// The bytes on the wire: 32 values then CR LF. Nothing when a value is not a
// byte (then nothing may go out at all).
std::optional<std::string> frameBytes(const FrameValues& values);

}  // namespace le
