#pragma once
// Who may do what: the access mode chosen at the login.
#include "state/shared_state.h"

namespace le {

// True only in service mode. A failed validation (LoginFailed) gives no more
// rights than operator mode: every reader of the access mode asks this
// instead of testing AccessMode against OperatorMode.
inline bool serviceRights(const SharedState& s) { return s.AccessMode == ServiceMode; }

}  // namespace le
