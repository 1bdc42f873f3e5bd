#pragma once
// The frame's slots (frame/frame_slots.h, shared with the board simulator)
// and the few slot values the link acts on.
#include "frame/frame_slots.h"

namespace le {

constexpr int BankReplyIndex = 2;  // slot 0 of a ParameterBankReply
constexpr int CommandStop = 2;     // StartStopCommand: stop
constexpr int PhaseOff = 0;
constexpr int PhaseRunning = 5;
constexpr int PhaseStopping = 6;
constexpr int NoShtSensor = 255;   // SHT slot without a sensor
constexpr int NoReading = 255;     // VIS, IR, RH slot without a reading

}  // namespace le
