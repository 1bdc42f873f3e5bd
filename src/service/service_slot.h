#pragma once
// The service slot of an engine's answer frame (slot 31, SpecialCommand) and
// its service code (slot 12, ServiceCode), which the service windows share:
//  - the hardware tests hold a test output there (1 all, 2 motor M, 3 fans)
//    for as long as the test runs;
//  - the wear-counter window puts a service request there (4, with the
//    ServiceCode to carry out), sent with every answer until the board
//    acknowledges it (slot 31 = 5), which empties the slot.
// What one window put there is never replaced by the other's: a request
// still waiting in the slot keeps it until it is answered, and a test
// output keeps it until the test ends.
#include "state/shared_state.h"

namespace le {

constexpr int SpecialNone = 0;
constexpr int SpecialLastTestOutput = 3;
constexpr int SpecialDoService = 4;

enum class ServiceSlot {
    Free,        // 0: nothing in it
    TestOutput,  // a hardware test output is on
    Request,     // a service request waits for its acknowledgement
};

inline ServiceSlot serviceSlotOf(const SharedState& s, int i) {
    const int special = s.SpecialCommand[i];
    if (special == SpecialDoService) return ServiceSlot::Request;
    if (special >= 1 && special <= SpecialLastTestOutput) return ServiceSlot::TestOutput;
    return ServiceSlot::Free;
}

// True when engine index i's slot already holds this very request.
inline bool requestWaiting(const SharedState& s, int i, int serviceCode) {
    return s.SpecialCommand[i] == SpecialDoService && s.ServiceCode[i] == serviceCode;
}

}  // namespace le
