#pragma once
// Who may do what: the access mode chosen at the login, and the lock of the
// station while its login pane stands.
#include "state/shared_state.h"

namespace le {

class Station;

// True only in service mode. A failed validation (LoginFailed) gives no more
// rights than operator mode: every reader of the access mode asks this
// instead of testing AccessMode against OperatorMode.
inline bool serviceRights(const SharedState& s) { return s.AccessMode == ServiceMode; }

// True while the station is locked behind its login pane (from a start-up
// with the password option, or "Start in Mode (Password)", until a password
// is accepted). Then nothing that starts an engine or switches an output on
// acts; stops, and switching off, stay available.
inline bool StationLocked(const SharedState& s) { return s.LoginPending == 1; }

// Locks the station or ends the lock. While it is locked the main window is
// the only window that takes the user's input (its login pane, the controls
// in front of its curtain, its "File" menu, and the message boxes they
// raise); every other window, open or opened meanwhile, stays as it is on
// the screen but takes nothing until the lock ends. No window but the main
// one offers a stop, so none is left usable.
void SetStationLocked(Station& st, bool locked);

}  // namespace le
