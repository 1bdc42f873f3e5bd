/*
 * Stores which of two temperature sources the operator picked and recolours the two label and box
 * pairs to match; a selector other than 0 highlights the second pair.
 */
#include "shell/temp_indicator.h"

#include "shell/log_form.h"
#include "state/colors.h"
#include "station/station.h"

namespace le {

namespace {

constexpr Color SelectorIdle = 16777152;  // light cyan

}  // namespace

void ShowTempIndicatorChoice(Station& st) {
    LogForm& log = st.Log();
    // Both labels drop to idle first, so each branch highlights just its own.
    log.Label72.setBackColor(SelectorIdle);
    log.Label75.setBackColor(SelectorIdle);
    if (st.s.TempIndicatorSelector == 0) {
        log.Label72.setBackColor(ColorRunning);
        log.Picture6[0].setBackColor(ColorRunning);
        log.Picture6[1].setBackColor(SelectorIdle);
    } else {
        log.Label75.setBackColor(ColorRunning);
        log.Picture6[1].setBackColor(ColorRunning);
        log.Picture6[0].setBackColor(SelectorIdle);
    }
}

void ChooseTempIndicator(Station& st, int selector) {
    st.s.TempIndicatorSelector = selector;
    ShowTempIndicatorChoice(st);
}

}  // namespace le
