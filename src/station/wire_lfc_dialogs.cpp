// The light-probe reference dialogs: the LFC-3 dialog of LE1's regulation
// and the LFC-2 (CAL reference) dialog.
#include "scheduler/lfc2_dialog.h"
#include "scheduler/lfc3_dialog.h"
#include "scheduler/ref_capteur_lfc2_form.h"
#include "scheduler/ref_level_trig_lfc3_form.h"
#include "station/station.h"
#include "station/wiring.h"

namespace le {

void wireRefLevelTrigLFC3(RefLevelTrigLFC3Form& w) {
    Station& st = w.station();
    w.Timer1.onTimer = [&st] { Lfc3DialogOpening(st); };
    w.Timer2.onTimer = [&st] { Lfc3BlinkTick(st); };
    w.Picture2.onClick = [&st] { Lfc3WidthSwitch(st); };
    w.Valide.onClick = [&st] { Lfc3Valide(st); };
    w.Command1.onClick = [&st] { Lfc3Cancel(st); };
    // The dialog is never unloaded: its controls hold the regulation's
    // settings. A close box that a window manager draws although the
    // dialog has none is its Cancel.
    w.onQueryUnload = [&st](int mode) {
        if (mode != 0) return false;
        Lfc3Cancel(st);
        return true;
    };
}

void wireRefCapteurLFC2(RefCapteurLFC2Form& w) {
    Station& st = w.station();
    w.Timer1.onTimer = [&st] { Lfc2DialogOpening(st); };
    w.Valide.onClick = [&st] { Lfc2Valide(st); };
    w.Command1.onClick = [&st] { Lfc2Cancel(st); };
}

}  // namespace le
