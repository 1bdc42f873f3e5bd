#pragma once
// The LFC-2 reference dialog RefCapteurLFC2 ("    Capteur LFC-2  (CAL)"):
// the CAL reference of one engine with the light probes, "---" or a level
// 0..255, kept for all eight engines in `Level.LFC2b.ini`. It opens beside
// the engine's LFC-2 cell of the main window and is unloaded by its two
// buttons (it has no close box). Its opening tick and buttons are attached
// by the station (scheduler/lfc2_dialog.h).
#include "platform/controls.h"
#include "station/station_form.h"

namespace le {

class RefCapteurLFC2Form : public StationForm {
public:
    explicit RefCapteurLFC2Form(Station& st);

    Label Label1{this, "Label1"};        // "Select LE-"
    Label Label2{this, "Label2"};        // engine number 1..8
    Label Label3{this, "Label3"};        // "Value CAL :"
    TextBox Text1{this, "Text1"};        // the reference being edited
    Line Line2{this, "Line2"};
    CommandButton Valide{this, "Valide"};
    CommandButton Command1{this, "Command1"};  // "Cancel"
    Timer Timer1{this, "Timer1"};        // opening tick, 20 ms, one-shot
};

}  // namespace le
