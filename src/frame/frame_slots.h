#pragma once
// The 32 positions shared by the boards' frames and the station's answers:
// one layout for the station's link and for the board simulator, which both
// include this header (it includes nothing of src/).
namespace le {

enum FrameSlot : int {
    SlotBankIndex = 0,          // 0 status, 2 bank reply; answer: the transfer request (1 write, 2 read)
    SlotPhase = 1,
    SlotStartStop = 2,          // answer: StartStopCommand (0 none, 1 start, 2 stop)
    SlotActivationConfirm = 3,
    SlotPowerSetpoint = 4,      // answer: PowerCommand in phase 5
    SlotStep = 5,
    SlotQthRelay = 6,           // answer: QthRelayCommand
    SlotQthState = 7,
    SlotAlarmRelay = 8,         // answer: the alarm relay
    SlotErrorCode = 9,
    SlotMatTemperature = 10,
    SlotShtTemperature = 11,
    SlotLpc = 12,               // answer: ServiceCode, carried out on special command 4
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
    SlotMotorSpeed = 24,        // answer: MotorSpeedCommand (units of 30 rpm)
    SlotFixedSpeedReturn = 25,
    SlotBoardVersion = 26,
    SlotTachoM = 27,
    SlotTachoV1 = 28,
    SlotTachoV2 = 29,
    SlotSync = 30,              // 123 when the board is in step
    SlotSpecialCommand = 31,    // answer: 0 none, 1..3 test outputs, 4 service; ServiceDone from the board
};

// The answer's meaning of slot 12.
inline constexpr int SlotServiceCode = SlotLpc;

// Slot 31 of a wear-counter reply: the service request is done.
inline constexpr int ServiceDone = 5;

}  // namespace le
