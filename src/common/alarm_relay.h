#pragma once
// The alarm relay of each engine (slot 8 of its answers) is the OR of the
// requests of its sources. Each source switches only its own request, so one
// alarm ending or being reset never silences another that still stands.
#include "state/shared_state.h"

namespace le {

enum class RelaySource { Qth, Lfc, Sht, HardwareTest };

// Sets or clears the request of one source for engine index 0..7.
void requestAlarmRelay(SharedState& s, RelaySource source, int engineIndex, bool on);

// True when that source asks for the engine's relay.
bool alarmRelayRequestedBy(const SharedState& s, RelaySource source, int engineIndex);

// True when any source asks: the value slot 8 of the engine's answer carries.
bool alarmRelayRequested(const SharedState& s, int engineIndex);

// Every request of every source off (every engine is off and no relay test
// runs).
void clearAllAlarmRelays(SharedState& s);

}  // namespace le
