#pragma once
// The settings window SoftwareSettings: the settings store of the whole
// station. Its check boxes, option group, customer-name box and six colour
// scroll bars are the settings themselves; every subsystem reads the control
// it needs when it needs it. Loaded hidden in the first moments of the run,
// saved to Param4LogStart.ini and CocheSelect.ini whenever it closes, and
// loaded again (hidden, from the file) at the next read of a setting.
#include <cstdint>

#include "platform/controls.h"
#include "platform/picture_box.h"
#include "station/station_form.h"

namespace le {

class SoftwareSettingsForm : public StationForm {
public:
    explicit SoftwareSettingsForm(Station& st);

    // Frames and labels (captions only).
    Frame Frame1{this, "Frame1"};    // " Activated Light Engine (LE) "
    Frame Frame2{this, "Frame2"};    // " Activated LE (Soufre) "
    Frame Frame3{this, "Frame3"};    // " Capteur(s)  LFC2 "
    Frame Frame4{this, "Frame4"};    // "Sample Holder Temp. (SHT) "
    Frame Frame5{this, "Frame5"};    // " Display Num/Coeff "
    Frame Frame6{this, "Frame6"};    // " Alarm COM Port "
    Frame Frame7{this, "Frame7"};    // " Password (Program Start) "
    Frame Frame8{this, "Frame8"};    // " QTH Option "
    Frame Frame9{this, "Frame9"};    // " Bulb Motor RPM Control "
    Frame Frame10{this, "Frame10"};  // " MAT Indicator "
    Frame Frame11{this, "Frame11"};  // " hidden program " (hidden)
    Frame Frame12{this, "Frame12"};  // " USA / Europe " (hidden)
    Label Label1{this, "Label1"};    // "Customer Name :"
    Label Label2{this, "Label2"};    // "text"
    Label Label3{this, "Label3"};    // " R     V      B"
    Label Label4{this, "Label4"};    // "Background"
    Label Label5{this, "Label5"};    // " R     V      B"

    // The settings.
    ControlArray<CheckBox> Check1{this, "Check1"};  // engine i + 1 in use
    ControlArray<CheckBox> Check7{this, "Check7"};  // engine i + 1 has a sulphur lamp
    ControlArray<CheckBox> Check4{this, "Check4"};  // engine i + 1 has the LFC-2/LFC-3 probes
    ControlArray<OptionButton> Option1{this, "Option1"};  // SHT-supervised engine 0..5, 6 none
    CheckBox Check2{this, "Check2"};    // values shown with coefficients
    CheckBox Check3{this, "Check3"};    // lost-link alarm
    CheckBox Check18{this, "Check18"};  // start-up password
    CheckBox Check5{this, "Check5"};    // QTH lamps option
    CheckBox Check6{this, "Check6"};    // motor speed display
    CheckBox Check8{this, "Check8"};    // MAT scale for water cooling
    CheckBox Check9{this, "Check9"};    // hide the LFC column
    CheckBox Check10{this, "Check10"};  // hide the VIS column
    CheckBox Check11{this, "Check11"};  // hide the IR column
    CheckBox Check12{this, "Check12"};  // hide the RH column
    CheckBox Check13{this, "Check13"};  // Li column (no effect)
    CheckBox Check14{this, "Check14"};  // VCC column (no effect)
    CheckBox Check16{this, "Check16"};  // hide the SHT column
    CheckBox Check15{this, "Check15"};  // no effect (frame hidden)
    CheckBox Check17{this, "Check17"};  // no effect (frame hidden)
    TextBox Text2{this, "Text2"};       // customer name
    VScrollBar VScroll1{this, "VScroll1"};  // text colour red
    VScrollBar VScroll2{this, "VScroll2"};  // text colour green
    VScrollBar VScroll3{this, "VScroll3"};  // text colour blue
    VScrollBar VScroll4{this, "VScroll4"};  // background red
    VScrollBar VScroll5{this, "VScroll5"};  // background green
    VScrollBar VScroll6{this, "VScroll6"};  // background blue

    PictureBox Picture1{this, "Picture1"};  // preview of the text colour
    PictureBox Picture2{this, "Picture2"};  // preview of the background colour
    CommandButton HidenProgram{this, "HidenProgram"};  // "hidden program "
    Timer Timer1{this, "Timer1"};           // colour preview, 50 ms

    // Set while the settings file is being applied to the controls: a tick
    // of the password box made then is not the user's.
    bool applyingFile = false;
    // Set by the save on closing: the exit path that the save may start
    // closes the window again without saving twice.
    bool savedOnClose = false;
    // The question of a closing that must restart the program, while it
    // stands: the window stays until it is answered.
    std::uint64_t closeQuestion = 0;

    // The six colour bars in file order (text red, green, blue; background
    // red, green, blue).
    VScrollBar& colourBar(int k);
    // The check boxes of file lines 23 to 33 in file order.
    CheckBox& line23to33(int k);

private:
    void design();
    void wire();
    void previewTick();
};

}  // namespace le
