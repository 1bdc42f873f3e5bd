#pragma once
// The COM watchdog: after every port activation it checks that each engine
// whose port is active has sent a valid frame since the COM-port window was
// last confirmed: an engine is silent when its marker is 0 and no frame was
// taken since the last check. A silent engine has its port closed and, a
// second later, reopened through ActivationCOM; after 11 such retries (until the engine is
// next started) its next silent check gives it up and unticks its
// "Activated" box in the COM-port window. Each check lists one status line
// per engine in Log.List3.
//
// A port whose device goes away while it is open (the board's simulator
// ended, a serial adapter pulled out) is closed at the next monitor tick and
// the chain armed for it, as after an activation: its retries open the port
// again once the device is back, within the same allowance of retries, so
// the board's row comes back without "Connect/Disconnect" and "OK".
//
// A chain of one-shot timers of the main window:
//   Log.Timer57 (2 s)   the check
//   Log.Timer58 (1 s)   the retry: ActivationCOM
//   Log.Timer59 (2.5 s) the re-test notice, which arms a further check
//   Log.Timer60 (5 s)   clears the status list
#include <string>

namespace le {

class Station;

inline constexpr int WatchdogRetries = 11;  // closes and reopens per engine

// One status line: " " + marker as three digits + "   COM(i) = " + active
// flag + "   LE-" + number + "   " and, for an engine found silent, " <---  ? ".
std::string WatchdogStatusLine(int frameValidMarker, int active, int engineNumber, bool silent);

// Each monitor tick (Log.Timer12): every engine port open on a device that
// has gone is closed, its engine watched anew (marker 0, its port to be
// opened again), a line " LE-<n>   COM<p>: the device has gone" in the
// status list, and the check armed.
void CloseGonePorts(Station& st);

void ComWatchdogCheck(Station& st);      // Log.Timer57
void ComWatchdogRetry(Station& st);      // Log.Timer58
void ComWatchdogNotice(Station& st);     // Log.Timer59
void ComWatchdogClearList(Station& st);  // Log.Timer60

}  // namespace le
