/*
 * Redraws the selected engine's temperature from the shared state on each call, clearing the old
 * bar first so that an early return leaves no stale one.
 */
#include "link/thermometer_bar.h"

#include "link/frame_slots.h"
#include "platform/numbers.h"
#include "shell/log_form.h"
#include "station/station.h"

namespace le {

void DrawThermometerBar(Station& st) {
    const SharedState& s = st.s;
    LogForm& log = st.Log();
    log.Picture1.cls();
    if (s.SelectedLE < 1 || s.SelectedLE > EngineCount) return;  // no engine selected yet
    const int e = s.SelectedLE - 1;

    const bool sht = s.TempIndicatorSelector != 0;
    const int t = sht ? s.ShtTemperature[e] : s.MatTemperature[e];
    if (sht && t == NoShtSensor) {
        log.Label68.setCaption("---");
        return;
    }
    log.Label68.setCaption(s.NoCommFlag[e] == 1 ? "---" : strNum(t) + "°C");
    // Twips grow downwards, so a warmer engine gets a smaller top: 20 degrees gives 3840 - 30 * 20
    // = 3240.
    log.Picture1.box(1, ThermometerBaseY, 90, ThermometerBaseY - ThermometerTwipsPerDegree * t, ColorCyan, true);
}

}  // namespace le
