#pragma once
// A row's list mode chosen as the operator chooses it: a press on the
// engine's tile in the main window opens the row menu, then a click on the
// mode's item. The entry itself does the rest (its resets, the marks, the
// start-selection window opened with its one-shots armed), so a test that
// chooses a mode this way cannot drift from the entry. No test framework
// here: the week run uses it too.
#include "platform/control.h"
#include "shell/log_form.h"
#include "state/shared_state.h"
#include "station/station.h"

namespace le {

// Column ModeNormal (1) to ModeStop (5) for engine index i. The menu offers a
// row already in a schedule mode only that mode and "Stop": false, and
// nothing chosen, when it does not offer the item.
inline bool ChooseListMode(Station& st, int i, int column) {
    if (column < ModeNormal || column > ModeStop) return false;
    LogForm& log = st.Log();
    MenuItem* const items[] = {&log.MListeNormal, &log.MListeSymetrique, &log.MListeAsymetrique,
                               &log.MListePlanning, &log.MListeStop};
    log.Label26[i].userMouseDown(MouseEvent{});
    MenuItem& item = *items[column - ModeNormal];
    if (!item.enabled()) return false;
    item.userClick();
    return true;
}

}  // namespace le
