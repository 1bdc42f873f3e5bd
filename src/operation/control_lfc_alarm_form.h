#pragma once
// The LFC alarm window ControlLfcAlarm: its controls hold the LFC alarm's
// settings (the Min and Max limits and the supervised engines). Loaded hidden
// whenever one of its controls is touched; it then stays loaded and its
// timers run until the program ends.
#include "platform/controls.h"
#include "platform/picture_box.h"
#include "station/station_form.h"

namespace le {

class ControlLfcAlarmForm : public StationForm {
public:
    explicit ControlLfcAlarmForm(Station& st);
    void load() override;

    MenuItem mnuFile{this, "mnuFile"};
    MenuItem mnuResetAlarm{this, "mnuResetAlarm", -1, &mnuFile};
    MenuItem mnuQuit{this, "mnuQuit", -1, &mnuFile};


    Frame Frame1{this, "Frame1"};                      // " Adjust Alarm  "
    Label Label4{this, "Label4"};                      // "Min"
    Label Label5{this, "Label5"};                      // "Max"
    ControlArray<VScrollBar> VScroll1{this, "VScroll1"};  // 0 Min, 1 Max: 255 top .. 0 bottom
    ControlArray<Label> Label3{this, "Label3"};        // the two limits as text
    Frame Frame2{this, "Frame2"};                      // " LFC Read "
    ControlArray<CheckBox> Check1{this, "Check1"};     // engine i + 1 supervised, i = 0..5
    ControlArray<PictureBox> Picture3{this, "Picture3"};  // level bars of LE1..LE6
    Label Label6{this, "Label6"};
    Label Label7{this, "Label7"};
    Label Label8{this, "Label8"};
    Label Label9{this, "Label9"};
    Label Label10{this, "Label10"};
    Label Label11{this, "Label11"};
    Label Label2{this, "Label2"};                      // "LE Active : " n
    PictureBox Picture5{this, "Picture5"};             // alarm icon
    Label Label1{this, "Label1"};                      // "Alarm  (Reset)"
    Label Label12{this, "Label12"};                    // blinking "LFC Activated"
    CheckBox Check2{this, "Check2"};                   // hidden "Warning Indicator Active "

    // The Min and Max limits as dotted lines across the window, in front of
    // the frames and the level bars they are read against.
    Line MinLine{this, "MinLine"};
    Line MaxLine{this, "MaxLine"};

    Timer Timer1{this, "Timer1"};  // monitor tick, 200 ms
    Timer Timer2{this, "Timer2"};  // settings file read once after the load, 50 ms
    Timer Timer3{this, "Timer3"};  // icon hidden once after the load, 2 s
    Timer Timer4{this, "Timer4"};  // columns of the engines in use, 300 ms
    Timer Timer5{this, "Timer5"};  // blink, first half
    Timer Timer6{this, "Timer6"};  // blink, second half

    // Title label of engine i + 1 (Label6..Label11).
    Label& engineTitle(int engineIndex);

private:
    // Label3(k) shows the value its scroll bar holds.
    void showLimit(int k);
};

}  // namespace le
