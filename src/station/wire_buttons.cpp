// The buttons family: the QTH switch, "Set All LE", the clickable headers
// and cells, the motor speed input and the thermometer selector.
#include "shell/buttons.h"
#include "shell/log_form.h"
#include "shell/value_input.h"
#include "shell/temp_indicator.h"
#include "station/station.h"
#include "station/wiring.h"

namespace le {

void wireButtons(LogForm& log) {
    Station& st = log.station();
    log.CommHalOperator.onClick = [&st] { SwitchQthLamps(st); };
    log.CopiePWSlider.onClick = [&st] { SetAllPowerSetpoints(st); };
    log.Label6.onClick = [&st] { st.s.LpcLineRequest = 1; };
    log.Label13.onClick = [&st] { st.s.LfcLineRequest = 1; };
    log.Label8.onClick = [&st] { st.s.VisLineRequest = 1; };
    log.Label17.onClick = [&st] { ReloadPowerSetpoints(st); };
    for (int i = 0; i < EngineCount; ++i) {
        log.Label37[i].onMouseDown = [&st, i](const MouseEvent& e) { OpenLfcReference(st, i, false, e.x, e.y); };
        log.Label42[i].onMouseDown = [&st, i](const MouseEvent& e) { OpenLfcReference(st, i, true, e.x, e.y); };
    }
    log.Label9.onClick = [&st] { AskMotorSpeed(st); };

    // The thermometer selector: its boxes and their labels.
    for (int k = 0; k < 2; ++k) log.Picture6[k].onClick = [&st, k] { ChooseTempIndicator(st, k); };
    log.Label72.onClick = [&st] { ChooseTempIndicator(st, 0); };
    log.Label75.onClick = [&st] { ChooseTempIndicator(st, 1); };
}

}  // namespace le
