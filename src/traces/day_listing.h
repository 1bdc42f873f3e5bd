#pragma once
// The viewer's text listing of its table and the clearing of the table.
#include <string>

#include "traces/day_table.h"

namespace le {

class LectureDatalogger2Form;

// Rows listed, 1 to 1441 (the header and a day of minutes).
inline constexpr long ListedRows = LastDayRow;

// One listing entry: the row number as four digits, two blanks, then two
// blanks before each of the columns 0 to 28.
std::string ListingEntry(const DayTable& table, long row);

void ShowListing(LectureDatalogger2Form& w);   // "Affichage du fichier"
void HideListing(LectureDatalogger2Form& w);   // "Cacher la Liste"
void EmptyListing(LectureDatalogger2Form& w);  // "Effacer Liste"
// "Effacer le tableau": every cell of the table becomes empty.
void ClearTable(LectureDatalogger2Form& w);

}  // namespace le
