#pragma once
// The occupation viewer's routines: the hour grid and the list of saved
// days, showing a day's eight bars, the on/off read-out of a bar and the
// pointer read-out. A day counts as saved when its LE-1 bar file
// "<dd.mm.yyyy>_02.bmp" lies in the program folder's Images_Traces.
#include <string>

#include "platform/control.h"

namespace le {

class Station;

// The time of a bar position: " <h>h<mm>" (4560 -> " 9h30", 4392 -> " 9h09").
std::string calculText(long ret);
// The same, kept in CalculText.
void Calcul(Station& st, long ret);

// The day-list item of a bar file name ("31.12.2024_02.bmp" -> " 2024.12.31"),
// or "" when the name is not an LE-1 bar of a day (characters 12 and 13 not
// "02", or no date dd.mm.yyyy in its first ten characters).
std::string dayListItem(const std::string& fileName);

// Load of the window: no day named, the grid and the day list 100 ms later.
void ViewerLoad(Station& st);

// Timer1 (once, 100 ms after a load or a day click): draws the hour grid and
// appends the saved days to List3, newest first.
void ViewerGridAndDaysTick(Station& st);

// A click on List3: loads the chosen day's eight bars (a bar whose file is
// missing or unreadable shows empty), names the day and empties List3, which
// Timer1 fills again.
void ViewerDayClick(Station& st);

// A press on the bar of engine index i (0..5): List2 gets an "H" line at the first
// on point of each green stretch and an "L" line at the first point after it.
void ViewerBarPress(Station& st, int i);

// The pointer over the bar of engine index i (0..5): its position in Label10 and
// Label11 ("X= " and "Y= " in front over LE-1's bar).
void ViewerBarMove(Station& st, int i, const MouseEvent& e);

}  // namespace le
