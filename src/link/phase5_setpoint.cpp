/*
 * Refreshes the setpoints first, then makes one engine's entry its power command.
 */
#include "link/phase5_setpoint.h"

#include "common/power_setpoints.h"
#include "platform/numbers.h"
#include "shell/log_form.h"
#include "station/station.h"

namespace le {

void LoadPhase5Setpoint(Station& st, int i) {
    SharedState& s = st.s;
    ReadPowerSetpoints(st);
    const int own = s.PowerSetpoint[i];
    SetPowerCommand(s, i, own);
    s.SetpointLoaded[i] = 1;
    // Shown at ten times the setpoint: 80 appears as 800.
    st.Log().Label15[i].setCaption(cstr(own * 10));
}

}  // namespace le
