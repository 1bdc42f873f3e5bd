#pragma once
// The datalogger recorder window Datalog2. Its clock label is written every
// second by the main window's clock, which loads it hidden within the first
// second of the run; it stays loaded and records while hidden.
#include "platform/controls.h"
#include "platform/picture_box.h"
#include "station/station_form.h"

namespace le {

// Names of the datalogger's channels 0..17 (18..26 are unused), as the tick
// boxes of the recorder and the viewer show them.
inline constexpr const char* DataloggerChannelNames[18] = {
    "Phase (0-6)",         "LPC (1) Sonde DRAVO", "LFC (1) Sonde DRAVO",    "LFC (2) Sonde dessus",
    "LFC (3) Sonde intégrée", "LFC (4) Sonde sol", "VIS",                   "IR",
    "RH",                  "MAT  (thermo 0-127)", "SHT  (thermo 0-127)",    "PWRin (Pwe)",
    "Consigne (Ref CAL)",  "H1 (< 12h)",          "H2 (> 12h)",             "LE ON/OFF",
    "Diff.",               "Diff_Norme",
};

class Datalog2Form : public StationForm {
public:
    explicit Datalog2Form(Station& st);

    static constexpr int ChannelCount = 27;

    Line Line1{this, "Line1"};
    Line Line2{this, "Line2"};
    Label Label1{this, "Label1"};   // "Nom du fichier (du jour)"
    Label Label2{this, "Label2"};   // day-file path, or "Watting..."
    Label Label15{this, "Label15"};  // "LE-" n
    ControlArray<CheckBox> Check1{this, "Check1"};  // channel ticks 0..26
    CommandButton GroupeSelectionMorva{this, "GroupeSelectionMorva"};
    CommandButton TotalSelection{this, "TotalSelection"};
    CommandButton EffacerLesCoches{this, "EffacerLesCoches"};
    ListBox List1{this, "List1"};    // mirror of the engines' datalogger flags
    Label Label3{this, "Label3"};    // "Recording number :"
    PictureBox Picture1{this, "Picture1"};
    Label Label19{this, "Label19"};  // record count
    Frame Frame1{this, "Frame1"};    // "  Timing "
    Label Label4{this, "Label4"};    // "Recording"
    Label Label6{this, "Label6"};    // time of the last record
    Label Label5{this, "Label5"};    // "HMS System"
    Label Label9{this, "Label9"};    // clock
    Label Label7{this, "Label7"};    // "[" and "]" around the two times
    Label Label8{this, "Label8"};
    Label Label10{this, "Label10"};
    Label Label11{this, "Label11"};
    CommandButton DatalogActivation{this, "DatalogActivation"};
    CommandButton DatalogArret{this, "DatalogArret"};
    CommandButton DatalogQuit{this, "DatalogQuit"};

    Timer Timer1{this, "Timer1"};  // recording pass, 60 s
    Timer Timer2{this, "Timer2"};  // end of the record flash, 1 s
    Timer Timer4{this, "Timer4"};  // set-up step, 20 ms, stops itself after one tick
};

}  // namespace le
