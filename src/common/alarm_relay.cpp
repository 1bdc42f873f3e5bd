/*
 * Keeps the requests as a table of 0/1 flags, a row per source and a column per engine; a request
 * writes one cell, and the relay's state is read down the engine's column.
 */
#include "common/alarm_relay.h"

namespace le {

namespace {

// A source left out here could still set its flag, but alarmRelayRequested would miss it.
constexpr RelaySource AllSources[] = {RelaySource::Qth, RelaySource::Lfc, RelaySource::Sht,
                                      RelaySource::HardwareTest};

int row(RelaySource source) { return static_cast<int>(source); }

}  // namespace

void requestAlarmRelay(SharedState& s, RelaySource source, int engineIndex, bool on) {
    s.AlarmRelayRequests(row(source), engineIndex) = on ? 1 : 0;
}

bool alarmRelayRequestedBy(const SharedState& s, RelaySource source, int engineIndex) {
    return s.AlarmRelayRequests(row(source), engineIndex) == 1;
}

bool alarmRelayRequested(const SharedState& s, int engineIndex) {
    for (RelaySource source : AllSources)
        if (alarmRelayRequestedBy(s, source, engineIndex)) return true;
    return false;
}

void clearAllAlarmRelays(SharedState& s) { s.AlarmRelayRequests.fill(0); }

}  // namespace le
