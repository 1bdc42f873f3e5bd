#include "service/read_settings_window.h"

#include "common/register_lines.h"
#include "common/selected_engine.h"
#include "link/parameter_write_frame.h"
#include "link/read_requests.h"
#include "service/transfer_requests.h"
#include "service/valeur_des_param_form.h"
#include "shell/software_settings_form.h"
#include "state/register_table.h"
#include "station/station.h"

namespace le {

// "Read LE<n>": asks engine n's board for its register bank. The button does
// not wait; the layout tick enables it only for an engine in phase 0 with an
// open port, so the port is tested again here (the button may be pressed
// before the first tick).
void ReadEngineSettingsClick(ValeurDesParamForm& w, int engineNumber) {
    Station& st = w.station();
    if (!enginePortOpen(st, engineNumber)) {
        refusePortClosed(engineNumber);
        return;
    }
    if (const int waiting = WaitingReadEngine(st.s); waiting != 0 && waiting != engineNumber) {
        refuseReadWaiting(waiting);
        return;
    }
    SelectEngine(st, engineNumber);
    markReadTarget(st, engineNumber);
    RequestParameterRead(st.s, engineNumber);  // FrameMode := 2
    ReadRequested(st, engineNumber, true);
}

// Every list refilled from ParamTable, register 63 first.
void RefreshSettingsLists(ValeurDesParamForm& w) {
    const SharedState& s = w.station().s;
    for (int n = 1; n <= EngineCount; ++n) w.list(n).clear();
    for (int r = RegisterRowCount - 1; r >= 0; --r)
        for (int n = 1; n <= EngineCount; ++n)
            w.list(n).addItem(registerRefreshLine(FirstRegister + r, s.ParamTable(n - 1, r)));
}

// Columns of the activated engines only, LE1..LE6 packed from the left;
// a button is usable only for an engine in phase 0 with an open port.
void LayoutSettingsColumns(ValeurDesParamForm& w) {
    Station& st = w.station();
    SoftwareSettingsForm& settings = st.SoftwareSettings();
    int column = 0;
    for (int n = 1; n <= EngineCount; ++n) {
        ListBox& l = w.list(n);
        CommandButton& b = w.readButton(n);
        if (settings.Check1[n - 1].value() == 0) {
            l.setVisible(false);
            b.setVisible(false);
            continue;
        }
        l.setVisible(true);
        b.setVisible(true);
        b.setEnabled(st.s.LEPhase[n - 1] == 0 && enginePortOpen(st, n));
        if (n <= ValeurDesParamForm::PackedColumns) {
            l.setLeft(ValeurDesParamForm::columnLeft(column));
            b.setLeft(ValeurDesParamForm::columnLeft(column));
        }
        ++column;
    }
    // Narrow when no engine is activated; back to the design width as soon
    // as one is again, so that its column is not left outside the window.
    const int width = column == 0 ? ValeurDesParamForm::EmptyWidth : ValeurDesParamForm::DesignWidth;
    if (w.width() != width) w.setWidth(width);
}

}  // namespace le
