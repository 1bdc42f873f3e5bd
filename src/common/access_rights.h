#pragma once
// Who may do what: the access mode chosen at the login, and the lock of the
// station while its login pane stands.
#include "state/shared_state.h"

namespace le {

// True only in service mode. A failed validation (LoginFailed) gives no more
// rights than operator mode: every reader of the access mode asks this
// instead of testing AccessMode against OperatorMode.
inline bool serviceRights(const SharedState& s) { return s.AccessMode == ServiceMode; }

// True while the station is locked behind its login pane (from a start-up
// with the password option, or "Start in Mode (Password)", until a password
// is accepted). Then nothing that starts an engine or switches an output on
// acts; stops, and switching off, stay available.
inline bool StationLocked(const SharedState& s) { return s.LoginPending == 1; }

// For the start entries of windows that stay open over a locked station (the
// start-selection window, the timed-operation dialog, the hardware tests):
// true, after a message that says why, when the station is locked.
bool RefusedWhileLocked(const SharedState& s);

}  // namespace le
