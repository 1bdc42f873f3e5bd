#pragma once
// The value input box: a modal box for typing one whole number, either a
// board register of the parameter window (register mode) or the motor speed
// in rpm (speed mode, RpmInputMode 1). The caller fills the four information
// lines and shows the box modal; "OK" checks the typed text and, when it is
// accepted, stores it where the mode says and closes the box.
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

    void load() override;

    // Run by "OK" once the value has been accepted and stored, just before
    // the box closes. A box closed any other way (Cancel, the warning box,
    // the exit) never runs it.
    std::function<void()> onAccepted;

private:
    void restoreRowColours();
    void ok();
    void cancel();
};

// Whether `text` is accepted between the bounds `minText` and `maxText`:
// digits only is checked by the caller; a bound that is not a whole number
// bounds nothing on its side. Works on numbers of any length.
bool InputWithinBounds(const std::string& digits, const std::string& minText, const std::string& maxText);

// The motor-speed input of the main window: fills the box in speed mode,
// shows it modal beside the main window and, when a speed was accepted,
// gives the engine selected when the box opened its speed command
// (rpm / 30, rounded down). Cancel, or a box closed by an alarm, changes
// nothing.
void AskMotorSpeed(Station& st);

}  // namespace le
