#pragma once
// The station's own SHT alarm window SHTPC: its controls hold that alarm's
// settings (reference level, watched engine, source). Loaded hidden whenever
// one of its controls is touched; it then stays loaded and its monitor ticks
// until the program ends.
#include "platform/byte.h"
#include "platform/controls.h"
#include "platform/picture_box.h"
#include "station/station_form.h"

namespace le {

class SHTPCForm : public StationForm {
public:
    explicit SHTPCForm(Station& st);
    void load() override;

    MenuItem mnuFileSHT{this, "mnuFileSHT"};
    MenuItem mnuLES{this, "mnuLES", -1, &mnuFileSHT};
    MenuItem mnuSHTLE1{this, "mnuSHTLE1", -1, &mnuLES};
    MenuItem mnuSHTLE2{this, "mnuSHTLE2", -1, &mnuLES};
    MenuItem mnuSHTLE3{this, "mnuSHTLE3", -1, &mnuLES};
    MenuItem mnuSHTLE4{this, "mnuSHTLE4", -1, &mnuLES};
    MenuItem mnuSHTLE5{this, "mnuSHTLE5", -1, &mnuLES};
    MenuItem mnuSHTLE6{this, "mnuSHTLE6", -1, &mnuLES};
    MenuItem mnuSHTSelAD1{this, "mnuSHTSelAD1", -1, &mnuFileSHT};
    MenuItem mnuHolderThermo{this, "mnuHolderThermo", -1, &mnuSHTSelAD1};
    MenuItem mnuSHTChannel0{this, "mnuSHTChannel0", -1, &mnuSHTSelAD1};
    MenuItem mnuSHTChannel1{this, "mnuSHTChannel1", -1, &mnuSHTSelAD1};
    MenuItem mnuSHTChannel2{this, "mnuSHTChannel2", -1, &mnuSHTSelAD1};
    MenuItem mnuSHTChannel3{this, "mnuSHTChannel3", -1, &mnuSHTSelAD1};
    MenuItem mnuSHTUnselect{this, "mnuSHTUnselect", -1, &mnuSHTSelAD1};
    MenuItem mnuSep1{this, "mnuSep1", -1, &mnuFileSHT};
    MenuItem mnuSHTRAlarm{this, "mnuSHTRAlarm", -1, &mnuFileSHT};
    MenuItem mnuSep2{this, "mnuSep2", -1, &mnuFileSHT};
    MenuItem mnuSHTQuit{this, "mnuSHTQuit", -1, &mnuFileSHT};

    Line Line1{this, "Line1"};                         // under the menu bar
    Label Label7{this, "Label7"};                      // blinking armed text
    PictureBox Picture5{this, "Picture5"};             // alarm icon
    Label Label3{this, "Label3"};                      // "Source"
    Label Label4{this, "Label4"};                      // "Reference level"
    Label Label1{this, "Label1"};                      // "Alarm  (Reset)"
    ControlArray<PictureBox> Picture3{this, "Picture3"};  // (0): level bar
    ControlArray<VScrollBar> VScroll1{this, "VScroll1"};  // (0): reference level
    PictureBox Picture1{this, "Picture1"};             // tag of the board limit
    Label Label2{this, "Label2"};                      // name of the source
    Label Label5{this, "Label5"};                      // current value
    Label Label6{this, "Label6"};                      // reference

    Timer Timer1{this, "Timer1"};  // monitor tick, 100 ms
    Timer Timer2{this, "Timer2"};  // blink, first half
    Timer Timer3{this, "Timer3"};  // blink, second half

    // The engine items LE1..LE6, and the twelve items in the order of the
    // state file: six engines, "Unselect", channels 0..3, "SHT".
    MenuItem& engineItem(int engineIndex);
    MenuItem& stateItem(int line);  // line 0..11
    // The source items in the order of ShtSource: channels 0..3, then "SHT".
    MenuItem& sourceItem(int source);

    Byte drawnLimit;  // the board's SHT limit last drawn on the scale
};

}  // namespace le
