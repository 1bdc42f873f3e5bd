#pragma once
// The LFC-3 reference dialog RefLevelTrigLFC3: the two light thresholds of
// LE1's regulation and the daily test window, kept in `Level.LFC3b.ini`, and
// the regulation's working values on a wider panel. Created hidden at
// start-up and kept for the whole run; its buttons only hide it. Its opening
// tick, the width switch, the reading it blinks with and its two buttons are
// attached by the station (scheduler/lfc3_dialog.h).
#include "platform/controls.h"
#include "platform/picture_box.h"
#include "station/station_form.h"

namespace le {

class RefLevelTrigLFC3Form : public StationForm {
public:
    explicit RefLevelTrigLFC3Form(Station& st);

    static constexpr int NarrowWidth = 3315;
    static constexpr int WideWidth = 6195;

    // Settings side.
    Label Label1{this, "Label1"};          // "Select ...........  LE-"
    Label Label2{this, "Label2"};          // engine number shown
    PictureBox Picture1{this, "Picture1"};  // blinking square
    PictureBox Picture2{this, "Picture2"};  // hidden click area: width switch
    Label Label3{this, "Label3"};          // "Value LFC3 ..."
    Label Label4{this, "Label4"};          // the engine's LFC-3 reading
    Line Line1{this, "Line1"};
    ControlArray<Label> Label7{this, "Label7"};  // (0) "(START/STOP LE)", (1) "h"
    Frame Frame1{this, "Frame1"};          // "Value H1"
    Label Label30{this, "Label30"};
    TextBox Text1{this, "Text1"};          // threshold H1
    Label Label31{this, "Label31"};
    Label Label33{this, "Label33"};        // ON / OFF before 12 h
    Frame Frame2{this, "Frame2"};          // "Value H2"
    Label Label6{this, "Label6"};
    TextBox Text2{this, "Text2"};          // threshold H2
    Label Label28{this, "Label28"};
    Label Label34{this, "Label34"};        // ON / OFF from 12 h
    ControlArray<Line> Line3{this, "Line3"};
    ControlArray<Label> Label5{this, "Label5"};  // (1) "START test :"
    TextBox Text3{this, "Text3"};          // START hour
    TextBox Text4{this, "Text4"};          // START minute
    Label Label9{this, "Label9"};          // "STOP   test :"
    TextBox Text5{this, "Text5"};          // STOP hour
    Label Label11{this, "Label11"};        // "h"
    TextBox Text6{this, "Text6"};          // STOP minute
    CommandButton Valide{this, "Valide"};
    CommandButton Command1{this, "Command1"};  // "Cancel"
    Line Line2{this, "Line2"};             // between settings and diagnostics

    // Diagnostics side (seen only when wide): titles and values.
    Label Label10{this, "Label10"};
    Label Label16{this, "Label16"};
    Label Label12{this, "Label12"};
    Label Label17{this, "Label17"};
    Label Label13{this, "Label13"};
    Label Label18{this, "Label18"};
    Label Label14{this, "Label14"};
    Label Label19{this, "Label19"};
    Label Label15{this, "Label15"};
    Label Label20{this, "Label20"};
    Label Label26{this, "Label26"};
    Label Label27{this, "Label27"};
    Label Label21{this, "Label21"};
    Label Label22{this, "Label22"};
    Label Label25{this, "Label25"};
    Label Label23{this, "Label23"};
    Label Label24{this, "Label24"};
    Label Label29{this, "Label29"};
    Label Label32{this, "Label32"};

    Timer Timer1{this, "Timer1"};  // opening tick, 50 ms, one-shot
    Timer Timer2{this, "Timer2"};  // blink, first half, 1 s
    Timer Timer3{this, "Timer3"};  // blink, second half, 1 s

    // The four test-window boxes, START hour first.
    TextBox& timeBox(int k);
};

}  // namespace le
