#pragma once
// The work of the value input box (saisie_form.h): the line it edits, its
// "OK" and "Cancel", and the motor-speed input of the main window.
#include <string>

namespace le {

class Station;
class SaisieForm;

// Whether `text` is accepted between the bounds `minText` and `maxText`:
// digits only is checked by the caller; a bound that is not a whole number
// bounds nothing on its side. Works on numbers of any length.
bool InputWithinBounds(const std::string& digits, const std::string& minText, const std::string& maxText);

// When the box loads: it edits the parameter line selected now.
void TakeEditedLine(SaisieForm& box);

// "OK": the parameter window's rows lose their highlight; the typed text (or
// the current value when nothing was typed) must be digits within the box's
// bounds, and a speed within the motor's range, else a box says why and the
// input stays open. An accepted value is stored where the mode says, the
// box's onAccepted runs and the box closes.
void AcceptValueInput(SaisieForm& box);

// "Cancel": the rows lose their highlight and the box closes, storing
// nothing.
void CancelValueInput(SaisieForm& box);

// The motor-speed input of the main window: fills the box in speed mode and
// shows it modal beside the main window, returning at once; when a speed is
// accepted (its OK), the engine selected when the box opened gets its speed
// command (rpm / 30, rounded down). Cancel, or a box closed by an alarm,
// changes nothing.
void AskMotorSpeed(Station& st);

}  // namespace le
