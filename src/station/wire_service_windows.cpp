// The handlers of the display coefficients window and the wear-counter
// window.
#include "service/coefficients.h"
#include "service/coefficients_form.h"
#include "service/counter_codes.h"
#include "service/usures_form.h"
#include "service/wear_counters.h"
#include "shell/exit.h"
#include "station/station.h"
#include "station/wiring.h"

namespace le {

void wireCoefficients(CoefficientsForm& w) {
    Station& st = w.station();
    w.Timer1.onTimer = [&st] { CoefficientsLoadPass(st); };
    w.Timer2.onTimer = [&st] { CoefficientsLayoutPass(st); };
    w.onQueryUnload = [&st](int) {
        // The exit saves the window's file before it closes anything, and
        // asks about it when it fails (shell/exit.h).
        if (!ExitUnderWay(st)) CoefficientsSave(st);
        return false;  // closing is always allowed: it saves
    };
}

void wireUsures(UsuresForm& w) {
    Station& st = w.station();
    w.Timer1.onTimer = [&st] { ReadCounterCodesTick(st); };
    w.Timer5.onTimer = [&st] { WearCounterPassTick(st); };
    w.Timer8.onTimer = [&st] { CounterHoldEnd(st); };
    for (int i = 0; i < WearColumnCount; ++i) {
        w.BoutonErase[i].onClick = [&st, i] { SelectWearEngineClick(st, i); };
        w.ReadCDM[i].onClick = [&st, i] { CounterReadClick(st, i); };
    }
    for (int k = 0; k < 3; ++k) w.Activation[k].onClick = [&st, k] { CounterResetClick(st, k); };
}

}  // namespace le
