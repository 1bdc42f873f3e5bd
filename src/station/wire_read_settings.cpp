// The read-settings window ValeurDesParam: its eight read buttons, the list
// refresh and the column layout.
#include "service/read_settings_window.h"
#include "service/valeur_des_param_form.h"
#include "station/station.h"
#include "station/wiring.h"

namespace le {

void wireValeurDesParam(ValeurDesParamForm& w) {
    for (int n = 1; n <= EngineCount; ++n) w.readButton(n).onClick = [&w, n] { ReadEngineSettingsClick(w, n); };
    w.Timer1.onTimer = [&w] { RefreshSettingsLists(w); };
    w.Timer3.onTimer = [&w] { LayoutSettingsColumns(w); };
}

}  // namespace le
