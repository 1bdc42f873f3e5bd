#include "common/access_rights.h"

#include "platform/dialogs.h"

namespace le {

bool RefusedWhileLocked(const SharedState& s) {
    if (!StationLocked(s)) return false;
    MsgBox("The station is locked: log in (Password) to start an engine ! ", BoxExclamation, " Warning!");
    return true;
}

}  // namespace le
