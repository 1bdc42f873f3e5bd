#pragma once
// The behaviour of the LFC-3 reference dialog RefLevelTrigLFC3: its opening
// tick, the width switch of its hidden area, the reading it shows with its
// blink, "Valide " and "Cancel".
//
// "Valide " checks every entry before it stores anything: H1 and H2 are whole
// numbers 0..130, the START and STOP hours 00..23 and minutes 00..59 (one or
// two digits; an empty box stands for 00). A bad entry is refused with a
// message naming its field and the dialog stays open with what was typed.
namespace le {

class Station;

// Timer1, 50 ms after the dialog is created or started again: narrow width,
// placed beside the main window, the engine number, and the settings file
// read again into the boxes (the four times as two digits) and the test
// window's texts.
void Lfc3DialogOpening(Station& st);
// A click on the hidden area Picture2: narrow <-> wide (diagnostics panel).
void Lfc3WidthSwitch(Station& st);
// Timer2, the first half of the two-second blink: the square lit and the
// LFC-3 reading of the engine shown.
void Lfc3BlinkTick(Station& st);
// "Valide ": the settings stored in Level.LFC3b.ini and the test window's
// texts, the dialog and the start-selection window hidden, LE1's day bar
// blanked when it was the bar clicked last, the time scale redrawn.
void Lfc3Valide(Station& st);
// "Cancel": the dialog hidden; nothing stored, the boxes keep their text.
void Lfc3Cancel(Station& st);

}  // namespace le
