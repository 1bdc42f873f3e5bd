#pragma once
// The 32 positions shared by the boards' frames and the station's answers,
// and the few slot values the link acts on.
namespace le {

enum FrameSlot : int {
    SlotBankIndex = 0,          // 2 in a parameter-bank reply; answer: the transfer request
    SlotPhase = 1,
    SlotStartStop = 2,          // answer: StartStopCommand
    SlotActivationConfirm = 3,
    SlotPowerSetpoint = 4,      // answer: PowerCommand in phase 5
    SlotStep = 5,
    SlotQthRelay = 6,           // answer: QthRelayCommand
    SlotQthState = 7,
    SlotAlarmRelay = 8,         // answer: the alarm relay (common/alarm_relay.h)
    SlotErrorCode = 9,
    SlotMatTemperature = 10,
    SlotShtTemperature = 11,
    SlotLpc = 12,               // answer: ServiceCode
    SlotLfc = 13,
    SlotLfc2 = 14,
    SlotLfc3 = 15,
    SlotVis = 16,
    SlotIr = 17,
    SlotRh = 18,
    SlotAd13 = 19,
    SlotAd20 = 20,
    SlotAd21 = 21,
    SlotAd22 = 22,
    SlotAd23 = 23,
    SlotMotorSpeed = 24,        // answer: MotorSpeedCommand
    SlotFixedSpeedReturn = 25,
    SlotBoardVersion = 26,
    SlotTachoM = 27,
    SlotTachoV1 = 28,
    SlotTachoV2 = 29,
    SlotSync = 30,              // FrameSyncValue when the board is in step
    SlotSpecialCommand = 31,    // ServiceDone acknowledges a service request
};

constexpr int SlotServiceCode = SlotLpc;  // the answer's meaning of slot 12

constexpr int BankReplyIndex = 2;  // slot 0 of a ParameterBankReply
constexpr int ServiceDone = 5;     // slot 31 of a WearCounterReply
constexpr int CommandStop = 2;     // StartStopCommand: stop
constexpr int PhaseOff = 0;
constexpr int PhaseRunning = 5;
constexpr int PhaseStopping = 6;
constexpr int NoShtSensor = 255;   // SHT slot without a sensor
constexpr int NoReading = 255;     // VIS, IR, RH slot without a reading

}  // namespace le
