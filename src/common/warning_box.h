#pragma once
// Showing an alarm in the warning box, and what its loading and its "OK" do
// beyond the box itself.
#include <string>

namespace le {

class Station;
class BoiteDialogueForm;

// Headline "Alarm", the time line from the clock read now ("time / date"),
// caption " Warning !", then shows the box modeless. The caller sets the
// detail line BoiteDialogue.Label2 first. Showing a shown box refreshes it.
void AffAlarm(Station& st);

// A file the station could not write (a log that stopped taking lines):
// headline "File not written", the file's name as the detail line, the time
// line, caption " Warning !"; shown modeless. While the box already names
// files not written, the new one is added below them (one name a line, the
// box grows), so that files failing together are all named.
void ShowFileNotWritten(Station& st, const std::string& fileName);

// When the box loads: the parameter editor would hide the alarm, so it is
// hidden; an open value input is closed without storing what was typed in
// it.
void MakeWayForWarningBox(BoiteDialogueForm& box);

// "OK": closes the box; the lost-link box (LostLinkHeadline or
// OutOfStepHeadline) first re-arms the lost-link report of every engine.
void CloseWarningBox(BoiteDialogueForm& box);

}  // namespace le
