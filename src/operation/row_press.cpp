#include "operation/row_press.h"

#include <array>
#include <string>

#include "common/power_setpoints.h"
#include "common/selected_engine.h"
#include "platform/control.h"
#include "platform/line_item_file.h"
#include "service/dravo_parameters_form.h"
#include "shell/log_form.h"
#include "state/colors.h"
#include "station/station.h"

namespace le {

namespace {

// The seven items of the row menu, in menu order; item k stands for column
// k + 1 of StartModeTable.
std::array<MenuItem*, 7> rowMenuItems(LogForm& log) {
    return {&log.MListeNormal, &log.MListeSymetrique, &log.MListeAsymetrique, &log.MListePlanning,
            &log.MListeStop,   &log.MListeStartAllLE, &log.MListeStopAllLE};
}

// Enabled items by the engine's mode column (0 = no mode): an engine in a
// schedule mode offers its own mode and "Stop"; after a collective start
// only the two collective items; otherwise everything.
constexpr bool EnabledByColumn[8][7] = {
    {1, 1, 1, 1, 1, 1, 1},  // none
    {1, 0, 0, 0, 1, 0, 0},  // Normal
    {0, 1, 0, 0, 1, 0, 0},  // Sym
    {0, 0, 1, 0, 1, 0, 0},  // Asym
    {0, 0, 0, 1, 1, 0, 0},  // Plan
    {1, 1, 1, 1, 1, 1, 1},  // Stop
    {0, 0, 0, 0, 0, 1, 1},  // Start All
    {1, 1, 1, 1, 1, 1, 1},  // Stop All
};

// Floor of 50 on every setpoint, the file rewritten whole with eight valid
// items and the "PWR in" column refreshed. A missing, short or bad file
// never stops the press: its items are read by the setpoint rules (a bad
// item keeps the engine's setpoint).
void applyPowerFloor(Station& st) {
    SharedState& s = st.s;
    LogForm& log = st.Log();
    ReadPowerSetpoints(st);
    LineItemWriter file;
    for (int i = 0; i < EngineCount; ++i) {
        if (s.PowerSetpoint[i] < RowPressPowerFloor) s.PowerSetpoint[i] = RowPressPowerFloor;
        file.number(s.PowerSetpoint[i]);
    }
    file.save(s.ProgramFolder + "\\" + PowerSetpointFileName);
    for (int i = 0; i < EngineCount; ++i) log.Label15[i].setCaption(std::to_string(s.PowerSetpoint[i] * 10));
}

}  // namespace

void SetRowMenuItems(Station& st, int engineIndex) {
    SharedState& s = st.s;
    const auto items = rowMenuItems(st.Log());
    for (auto* item : items) item->setChecked(false);
    int mode = 0;
    for (int c = 1; c <= 7; ++c) {
        const bool set = s.StartModeTable(engineIndex, c) == 1;
        items[c - 1]->setChecked(set);
        if (set) mode = c;  // were there several, the highest decides
    }
    for (int k = 0; k < 7; ++k) items[k]->setEnabled(EnabledByColumn[mode][k]);
}

void EngineTileMouseDown(Station& st, int i, const MouseEvent& e) {
    if (i < 0 || i >= EngineCount) return;
    SharedState& s = st.s;
    LogForm& log = st.Log();

    // Under a box or notice the station raised (a start's transfer notice, a
    // read-failure or lost-link box) the tile takes the press only for the
    // stops of its row menu: the menu opens for this engine, and nothing else
    // changes behind the box (the selection, the setpoint file, the slider,
    // the parameter values and the SHT latch stay as they are).
    if (log.heldByModal()) {
        if (e.button != 1) return;
        s.RowMenuLE = i + 1;
        SetRowMenuItems(st, i);
        log.popupMenu(log.mnuMListe);
        return;
    }

    // Orange until Log.Timer64 ends the flash; a second press restarts its count.
    log.Label26[i].setBackColor(ColorSelected);
    log.Timer64.setInterval(1000);
    log.Timer64.setEnabled(true);

    SelectEngine(st, i + 1);
    s.RowMenuLE = s.SelectedLE;
    s.SelectedBarLE = static_cast<Byte>(i);
    st.DravoParameters().Label64.setCaption("Selected LE : " + std::to_string(s.SelectedLE));

    applyPowerFloor(st);

    for (int k = 0; k < 7; ++k) s.LENameLabelIdle[k] = 1;  // LE8's flag stays as it is
    for (int r = 32; r <= 63; ++r) st.DravoParameters().Label59[r].setCaption("0");

    // The slider takes the engine's setpoint as just written (always in its range).
    log.VScroll1.setValue(PowerInRange(s.PowerSetpoint[i]));

    s.ShtAlarmLatch = 0;
    SetRowMenuItems(st, i);
    if (e.button == 1) log.popupMenu(log.mnuMListe);
}

}  // namespace le
