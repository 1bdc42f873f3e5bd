#pragma once
// The hardware-test window TestsMateriel: test outputs, relay tests, start
// and stop of the selected engine, speed read-outs. Its speed labels are
// written every 500 ms by the main window's monitor, which loads it hidden
// within the first second of the run.
#include "platform/controls.h"
#include "station/station_form.h"

namespace le {

class TestsMaterielForm : public StationForm {
public:
    explicit TestsMaterielForm(Station& st);
    void load() override;

    Label Label1{this, "Label1"};
    Label Label2{this, "Label2"};
    Frame Frame2{this, "Frame2"};                       // "Light Engine Selection "
    ControlArray<OptionButton> Option2{this, "Option2"};  // LE1..LE8
    Frame Frame1{this, "Frame1"};                       // "Tests V1, V2, M "
    ControlArray<OptionButton> Option1{this, "Option1"};  // test outputs 0..3
    Label Label4{this, "Label4"};                       // speed of motor M
    Label Label5{this, "Label5"};                       // speed of fan V1
    Label Label6{this, "Label6"};                       // speed of fan V2
    Frame Frame3{this, "Frame3"};                       // " Add ON Relais "
    CheckBox Check1{this, "Check1"};                    // QTH relay
    CheckBox Check2{this, "Check2"};                    // alarm relay
    CommandButton StartTestLE{this, "StartTestLE"};
    CommandButton StoptTestLE{this, "StoptTestLE"};

    Timer Timer1{this, "Timer1"};  // link colours, 300 ms
    Timer Timer3{this, "Timer3"};  // plot tick (stopped until Start)
    Timer Timer4{this, "Timer4"};  // button captions, 500 ms

    static constexpr Color SpeedLabelColor = 14737632;  // RGB(224,224,224)
};

}  // namespace le
