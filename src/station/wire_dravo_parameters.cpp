// The parameter window DravoParameters: its bank buttons, the 300 ms tick
// that enables them, and the value box of a register row.
#include "service/dravo_parameters_actions.h"
#include "service/dravo_parameters_form.h"
#include "service/register_routines.h"
#include "state/register_table.h"
#include "station/station.h"
#include "station/wiring.h"

namespace le {

void wireDravoParameters(DravoParametersForm& w) {
    Station& st = w.station();
    w.ParamZero.onClick = [&w] { clearWorkingCopy(w); };
    w.ReadConfig.onClick = [&st] { ReadSettingsFromBoard(st); };
    w.WriteConfig.onClick = [&st] { WriteSettingsToBoard(st); };
    w.ParamDefault.onClick = [&st] { TableParamDefaut(st); };
    w.ReadParamHdd.onClick = [&st] { ReadSettingsFromDisk(st); };
    w.WriteConfHdd.onClick = [&st] { StoreSettingsOnDisk(st); };
    w.CDMQuitter.onClick = [&w] { w.hide(); };

    // The six bank buttons are usable exactly while an engine is named.
    w.Timer1.onTimer = [&w] {
        const bool chosen = !w.Label64.caption().empty();
        for (CommandButton* b : {&w.ParamZero, &w.ReadConfig, &w.WriteConfig, &w.ParamDefault, &w.ReadParamHdd,
                                 &w.WriteConfHdd})
            b->setEnabled(chosen);
    };
    w.Timer1.setPoll(Timer::Poll::Display);

    for (int k = 0; k < RegisterRowCount; ++k)
        w.Label61[k].onMouseDown = [&st, k](const MouseEvent& e) { OpenRegisterValueBox(st, k, e.x); };
}

}  // namespace le
