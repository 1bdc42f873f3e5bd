#include "shell/temp_indicator.h"

#include "shell/log_form.h"
#include "state/colors.h"
#include "station/station.h"

namespace le {

namespace {

constexpr Color SelectorIdle = 16777152;  // light cyan

void choose(Station& st, int selector) {
    st.s.TempIndicatorSelector = selector;
    ShowTempIndicatorChoice(st);
}

}  // namespace

void ShowTempIndicatorChoice(Station& st) {
    LogForm& log = st.Log();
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

void wireTempIndicator(LogForm& log) {
    Station& st = log.station();
    for (int k = 0; k < 2; ++k) {
        log.Picture6[k].onClick = [&log, &st, k] {
            log.Picture6[0].setBackColor(SelectorIdle);
            log.Picture6[1].setBackColor(SelectorIdle);
            log.Picture6[k].setBackColor(ColorRunning);
            choose(st, k);
        };
    }
    log.Label72.onClick = [&st] { choose(st, 0); };
    log.Label75.onClick = [&st] { choose(st, 1); };
}

}  // namespace le
