/*
 * Runs each engine's single slot for service requests, with one waiting place behind it. A request
 * enters the slot when serviceSlotTaken gives no reason against it, and otherwise
 * placeOrWaitServiceRequest parks it. serviceSlotCarried marks the request once it has gone out,
 * serviceRequestAnswered empties the slot only after that mark, and takeWaitingServiceRequest then
 * lets the parked one in.
 */
#include "common/service_slot.h"

namespace le {

namespace {

ServiceSource sourceOf(Byte b) { return static_cast<ServiceSource>(static_cast<int>(b)); }

void putInSlot(SharedState& s, int i, ServiceSource source, int serviceCode) {
    s.ServiceCode[i] = serviceCode;
    s.SpecialCommand[i] = SpecialDoService;
    s.ServiceRequestSource[i] = static_cast<int>(source);
    // Starts as not carried, so that an answer meant for the request before it cannot end this
    // one.
    s.ServiceRequestCarried[i] = 0;
}

void emptySlot(SharedState& s, int i) {
    s.SpecialCommand[i] = SpecialNone;
    s.ServiceRequestSource[i] = static_cast<int>(ServiceSource::None);
    s.ServiceRequestCarried[i] = 0;
}

void clearWaiting(SharedState& s, int i) {
    s.WaitingServiceSource[i] = static_cast<int>(ServiceSource::None);
    s.WaitingServiceCode[i] = 0;
}

}  // namespace

// An empty text means the request may be placed. That includes the same source asking for the same
// code again, and a Freeze request replacing another one that has not been carried yet.
std::string serviceSlotTaken(const SharedState& s, int i, ServiceSource source, int serviceCode) {
    switch (serviceSlotOf(s, i)) {
        case ServiceSlot::TestOutput:
            return "a hardware test output is on (\"All Off\" of the hardware tests ends it)";
        case ServiceSlot::Request: {
            const ServiceSource holder = sourceOf(s.ServiceRequestSource[i]);
            if (holder == source && s.ServiceCode[i] == serviceCode) return {};
            if (holder == ServiceSource::Freeze && source == ServiceSource::Freeze &&
                s.ServiceRequestCarried[i] == 0)
                return {};
            return "an earlier service request is still waiting for the board's answer";
        }
        case ServiceSlot::Free:
            break;
    }
    return {};
}

bool placeServiceRequest(SharedState& s, int i, ServiceSource source, int serviceCode) {
    if (!serviceSlotTaken(s, i, source, serviceCode).empty()) return false;
    // The same request still waiting in the slot keeps its place: an answer
    // may have carried it already.
    if (!requestWaiting(s, i, serviceCode) || sourceOf(s.ServiceRequestSource[i]) != source)
        putInSlot(s, i, source, serviceCode);
    return true;
}

void placeOrWaitServiceRequest(SharedState& s, int i, ServiceSource source, int serviceCode) {
    if (sourceOf(s.WaitingServiceSource[i]) == source) clearWaiting(s, i);  // overtaken
    if (placeServiceRequest(s, i, source, serviceCode)) return;
    // There is one waiting place per engine, so a request parked here takes the place of any still
    // waiting.
    s.WaitingServiceSource[i] = static_cast<int>(source);
    s.WaitingServiceCode[i] = serviceCode;
}

void withdrawServiceRequest(SharedState& s, int i, ServiceSource source) {
    if (sourceOf(s.WaitingServiceSource[i]) == source) clearWaiting(s, i);
    // The source is compared so that one requester cannot withdraw another's request; a test
    // output is left on.
    if (serviceSlotOf(s, i) == ServiceSlot::Request && sourceOf(s.ServiceRequestSource[i]) == source)
        emptySlot(s, i);
}

void takeWaitingServiceRequest(SharedState& s, int i) {
    const ServiceSource waiting = sourceOf(s.WaitingServiceSource[i]);
    if (waiting == ServiceSource::None) return;
    // The waiting place is cleared only once the slot has accepted the request; until then it
    // stays for the next call.
    if (placeServiceRequest(s, i, waiting, s.WaitingServiceCode[i])) clearWaiting(s, i);
}

void serviceSlotCarried(SharedState& s, int i) {
    if (serviceSlotOf(s, i) == ServiceSlot::Request) s.ServiceRequestCarried[i] = 1;
}

void serviceRequestAnswered(SharedState& s, int i) {
    // A frame that arrives before the request was carried cannot be its answer, so the request
    // stays in the slot.
    if (serviceSlotOf(s, i) == ServiceSlot::Request && s.ServiceRequestCarried[i] == 1) emptySlot(s, i);
}

void clearServiceSlots(SharedState& s) {
    // Empties the slot whatever it holds, a test output included, unlike withdrawServiceRequest.
    for (int i = 0; i < EngineCount; ++i) {
        emptySlot(s, i);
        clearWaiting(s, i);
    }
}

}  // namespace le
