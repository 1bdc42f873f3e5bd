#pragma once
// The COM-port window: a serial port number and a "connected" box per engine.
// "OK" stores the choices in ParamComx2.ini and in the program-wide port
// tables and activates the ports; the close box drops them.
#include "station/station_form.h"

namespace le {

class ConfigurationRS232Form : public StationForm {
public:
    explicit ConfigurationRS232Form(Station& st);

    Label Label8{this, "Label8"};  // "COMx"
    Label Label9{this, "Label9"};  // "Selection"
    ControlArray<TextBox> Text1{this, "Text1"};     // port number of LE1..LE8
    ControlArray<CheckBox> Check1{this, "Check1"};  // "Activated"
    // Row captions "LE-1" to "LE-8".
    Label Label2{this, "Label2"};
    Label Label3{this, "Label3"};
    Label Label4{this, "Label4"};
    Label Label5{this, "Label5"};
    Label Label6{this, "Label6"};
    Label Label7{this, "Label7"};
    Label Label11{this, "Label11"};
    Label Label12{this, "Label12"};
    CheckBox Check2{this, "Check2"};         // "All activated"
    CommandButton Command1{this, "Command1"};  // "OK"
    Timer Timer1{this, "Timer1"};  // 50 ms, stopped: applies Check2 to all rows
    Timer Timer2{this, "Timer2"};  // 100 ms: checks the port numbers

    void load() override;

    // The row caption label of engine index i.
    Label& rowLabel(int i);

private:
    void applyAllActivated();
    void checkPortNumbers();
};

}  // namespace le
