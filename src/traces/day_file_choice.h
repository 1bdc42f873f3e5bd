#pragma once
// The viewer's choice of a day file: month and year, the list of the day
// files of that month, and the load of the one double-clicked.
#include <string>

namespace le {

class LectureDatalogger2Form;

// "Files", "Download file": opens the chooser where it was left; the year
// list offers every year of a day file in Stat besides its own years.
void OpenChooser(LectureDatalogger2Form& w);
// Combo1 click: the month of the chooser.
void MonthChosen(LectureDatalogger2Form& w);
// Combo2 click: the year, then (once a month is known) the list of the day
// files of that month and year, by the date in their names.
void YearChosen(LectureDatalogger2Form& w);
// List1 double-click: loads the chosen file into the table and draws it.
void LoadChosenFile(LectureDatalogger2Form& w);
// Loads the day file of that name from Stat: the chooser closes, the table
// gets the file, the curves are drawn. False (nothing changed) when the file
// cannot be read.
bool LoadDayFile(LectureDatalogger2Form& w, const std::string& name);

}  // namespace le
