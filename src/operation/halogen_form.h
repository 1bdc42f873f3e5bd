#pragma once
// The QTH alarm window Halogen: its controls hold the QTH alarm's settings
// (watched engines, tested channels, threshold). Loaded hidden whenever one
// of its controls is touched; it then stays loaded and its monitor ticks
// until the program ends.
#include "platform/controls.h"
#include "platform/picture_box.h"
#include "station/station_form.h"

namespace le {

class HalogenForm : public StationForm {
public:
    explicit HalogenForm(Station& st);
    void load() override;

    // Menu "File".
    MenuItem mnuFile{this, "mnuFile"};
    MenuItem mnuLightEngineSelection{this, "mnuLightEngineSelection", -1, &mnuFile};
    MenuItem mnuLP1Active{this, "mnuLP1Active", -1, &mnuLightEngineSelection};
    MenuItem mnuLP2Active{this, "mnuLP2Active", -1, &mnuLightEngineSelection};
    MenuItem mnuLP3Active{this, "mnuLP3Active", -1, &mnuLightEngineSelection};
    MenuItem mnuLP4Active{this, "mnuLP4Active", -1, &mnuLightEngineSelection};
    MenuItem mnuLP5Active{this, "mnuLP5Active", -1, &mnuLightEngineSelection};
    MenuItem mnuLP6Active{this, "mnuLP6Active", -1, &mnuLightEngineSelection};
    MenuItem mnuSep1{this, "mnuSep1", -1, &mnuFile};
    MenuItem mnuResetAlarm{this, "mnuResetAlarm", -1, &mnuFile};
    MenuItem mnuSep2{this, "mnuSep2", -1, &mnuFile};
    MenuItem mnuQuit{this, "mnuQuit", -1, &mnuFile};

    Frame Frame1{this, "Frame1"};                  // "  Channel  (AD1-X) "
    ControlArray<CheckBox> Check1{this, "Check1"};  // channel ADk tested, k = 0..3
    ControlArray<Label> Label1{this, "Label1"};     // channel numbers "0".."3"
    VScrollBar VScroll1{this, "VScroll1"};          // QTH alarm threshold, 255 top .. 1 bottom
    ControlArray<Label> Label78{this, "Label78"};   // 0..3 channel values, 4 threshold
    ControlArray<PictureBox> Picture1{this, "Picture1"};  // channel bars 0..3
    PictureBox Picture5{this, "Picture5"};           // alarm icon
    ControlArray<PictureBox> Picture3{this, "Picture3"};  // (1): click area of the icon
    Label Label3{this, "Label3"};                   // "Alarm  (Reset)"
    Label Label2{this, "Label2"};                   // blinking "QTH-Lamp Activated"

    Timer Timer3{this, "Timer3"};  // monitor tick, 100 ms
    Timer Timer2{this, "Timer2"};  // confirmation delay, 3 s
    Timer Timer4{this, "Timer4"};  // blink, first half
    Timer Timer5{this, "Timer5"};  // blink, second half

    // The six engine items, LE1 first.
    MenuItem& engineItem(int engineIndex);
};

}  // namespace le
