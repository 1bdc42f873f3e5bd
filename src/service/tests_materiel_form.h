#pragma once
// The hardware-test window TestsMateriel: test outputs, relay tests, start
// and stop of the selected engine, speed read-outs, and in its lower half
// the plot of the engine's LPC, LFC, magnetron and holder readings. Its speed
// labels are written every 500 ms by the main window's monitor, which loads
// it hidden within the first second of the run and again after each close.
#include <functional>

#include "platform/controls.h"
#include "platform/picture_box.h"
#include "station/station_form.h"

namespace le {

class TestsMaterielForm : public StationForm {
public:
    explicit TestsMaterielForm(Station& st);
    void load() override;

    // Upper half: engine choice, tests, relays, start and stop.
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

    // Lower half: the plot and its settings.
    Label Label3{this, "Label3"};                       // plot title
    CheckBox Check4{this, "Check4"};                    // time base / frozen bars
    CheckBox Check9{this, "Check9"};                    // sweep speed
    CheckBox Check3{this, "Check3"};                    // grid
    CheckBox Check5{this, "Check5"};                    // LPC trace
    CheckBox Check6{this, "Check6"};                    // LPC level dots
    CheckBox Check7{this, "Check7"};                    // LFC trace
    CheckBox Check8{this, "Check8"};                    // LFC level dots
    CheckBox Check10{this, "Check10"};                  // magnetron temperature trace
    CheckBox Check11{this, "Check11"};                  // holder temperature trace
    PictureBox Picture1{this, "Picture1"};              // the plot, 3015 x 3015
    Label Label12{this, "Label12"};                     // "Step :"
    Label Label9{this, "Label9"};                       // point counter
    Label Label14{this, "Label14"};                     // "Tension Y:"
    Label Label15{this, "Label15"};                     // voltage under the pointer
    CommandButton ClearScreen{this, "ClearScreen"};
    Label Label10{this, "Label10"};                     // hidden: pointer X
    Label Label11{this, "Label11"};                     // hidden: pointer Y
    Label Label7{this, "Label7"};                       // hidden notes of the timers
    Label Label8{this, "Label8"};
    Label Label13{this, "Label13"};

    Timer Timer1{this, "Timer1"};  // link colours, 300 ms
    Timer Timer2{this, "Timer2"};  // grid, 10 ms, stopped until asked for
    Timer Timer3{this, "Timer3"};  // plot tick, 500 ms (250 ms fast)
    Timer Timer4{this, "Timer4"};  // button captions and frozen bars, 500 ms

    // Raised when the station's selected engine changes (common/
    // selected_engine.h), whoever changed it: the window shows that engine.
    std::function<void()> onSelectedEngine;

    static constexpr Color WindowColor = 16761024;      // RGB(192,192,255)
    static constexpr Color SpeedLabelColor = 14737632;  // RGB(224,224,224)
    static constexpr Color ReadoutColor = 16744576;     // RGB(128,128,255)
    static constexpr Color TitleColor = 16777152;       // RGB(192,255,255)
};

}  // namespace le
