#pragma once
// The value input box: a modal box for typing one whole number, either a
// board register of the parameter window (register mode) or the motor speed
// in rpm (speed mode, RpmInputMode 1). The caller fills the four information
// lines and shows the box modal; "OK" checks the typed text and, when it is
// accepted, stores it where the mode says and closes the box (the work of
// its buttons is in value_input.h).
#include <functional>
#include <string>

#include "station/station_form.h"

namespace le {

// The three refusals, each shown with the exclamation icon and this title.
inline constexpr const char* InputRefusalTitle = " Warning!";
inline constexpr const char* InputNotDigits = "Input error, use number 0-9";
inline constexpr const char* InputOutOfRange = "Input error, Value < Min or > Max ";
inline constexpr const char* InputBadSpeed = "Standard input, 1000-4000 RPM ";

constexpr int MotorSpeedMinRpm = 1000;
constexpr int MotorSpeedMaxRpm = 4000;

class SaisieForm : public StationForm {
public:
    explicit SaisieForm(Station& st);

    Label Label5{this, "Label5"};  // "Line :"
    Label Label1{this, "Label1"};  // the item edited
    Label Label7{this, "Label7"};  // "Min :"
    Label Label3{this, "Label3"};  // smallest accepted value
    Label Label6{this, "Label6"};  // "Value :"
    Label Label2{this, "Label2"};  // current value
    Label Label8{this, "Label8"};  // "Max :"
    Label Label4{this, "Label4"};  // largest accepted value
    Label Label9{this, "Label9"};  // "Enter Value :"
    TextBox Text1{this, "Text1"};  // the new value
    CommandButton ValidationSaisie{this, "ValidationSaisie"};  // "OK"
    CommandButton AnnulerSaisie{this, "AnnulerSaisie"};        // "Cancel"
    Timer Timer17{this, "Timer17"};  // 100 ms after loading: entry ready for typing

    // Run by "OK" once the value has been accepted and stored, just before
    // the box closes. A box closed any other way (Cancel, the warning box,
    // the exit) never runs it.
    std::function<void()> onAccepted;
};

}  // namespace le
