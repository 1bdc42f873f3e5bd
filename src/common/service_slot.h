#pragma once
// The service slot of an engine's answer frame (slot 31, SpecialCommand) and
// its service code (slot 12, ServiceCode), which several sources share:
//  - the hardware tests hold a test output there (1 all, 2 motor M, 3 fans)
//    for as long as the test runs;
//  - the wear-counter window, "Freeze" with its end thirty seconds later, and
//    the "Reset Stelvane" pulse put a service request there (4, with the
//    ServiceCode to carry out). It is sent with every answer until the board
//    acknowledges it (slot 31 = 5), which empties the slot; the pulse is also
//    taken back by its own end after a second.
// This file is the one place that decides who may write the slot. What one
// source put there is never replaced by another's: a request still waiting
// keeps the slot until the board answers it, and a test output keeps it
// until the test ends. A later request is refused (the caller says why), or,
// for the freeze and its end, waits for the slot and is put there before the
// engine's next answer once the slot is free: an engine asked to freeze must
// also be released.
#include <string>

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

// Who put a service request in the slot (SharedState::ServiceRequestSource).
enum class ServiceSource {
    None = 0,
    WearCounters = 1,   // a counter reset or read
    Freeze = 2,         // "Freeze" (code 1) and its end (code 0)
    ResetStelvane = 3,  // the one-second pulse (code 0)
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

// Why engine index i's slot cannot take this request now, as the end of a
// sentence ("a hardware test output is on (...)"); empty when it can: the
// slot is free, holds this very request, or holds a freeze request of the
// freeze's own that no answer has carried yet (the freeze and its end
// replace each other until one is sent).
std::string serviceSlotTaken(const SharedState& s, int i, ServiceSource source, int serviceCode);

// Puts the request in engine index i's slot when serviceSlotTaken allows it
// and says so; otherwise changes nothing and returns false.
bool placeServiceRequest(SharedState& s, int i, ServiceSource source, int serviceCode);

// The freeze's way: the request is put in the slot, or, while the slot is
// taken, waits for it in place of any request of the same source waiting
// already.
void placeOrWaitServiceRequest(SharedState& s, int i, ServiceSource source, int serviceCode);

// Takes back what this source asked of engine index i: a request of it
// waiting for the slot, and its request in the slot (the slot is emptied).
// The slot is left alone when it holds another source's.
void withdrawServiceRequest(SharedState& s, int i, ServiceSource source);

// Just before engine index i's answer is made: a waiting request that the
// slot can take now goes in.
void takeWaitingServiceRequest(SharedState& s, int i);

// An answer carrying engine index i's slot was sent: a request in it is now
// on its way, and the board's next acknowledgement is its answer.
void serviceSlotCarried(SharedState& s, int i);

// The board acknowledged a service request (slot 31 = 5): a request that an
// answer carried is done and the slot is empty. A request put there since
// (after the carried one was taken back) was not what the board answered and
// stays; so does a test output.
void serviceRequestAnswered(SharedState& s, int i);

// Every engine's slot empty, nothing waiting (the program's start).
void clearServiceSlots(SharedState& s);

}  // namespace le
