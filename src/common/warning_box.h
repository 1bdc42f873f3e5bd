#pragma once
// Showing an alarm in the warning box.
namespace le {

class Station;

// Headline "Alarm", the time line from the clock read now ("time / date"),
// caption " Warning !", then shows the box modeless. The caller sets the
// detail line BoiteDialogue.Label2 first. Showing a shown box refreshes it.
void AffAlarm(Station& st);

}  // namespace le
