#pragma once
// Reading and writing the viewer's table of one day file. Row 1 holds the
// file's header (column 0 the time, column 1 the date of its creation), rows
// 3 on the records: column 0 the time, column 1 the date, column 2 + k
// channel k. Rows 0 and 2 stay empty. A row or column outside the table
// reads as an empty cell and is never written, whatever a pointer or a zoom
// asks for.
#include <string>

#include "traces/lecture_datalogger2_form.h"

namespace le {

inline constexpr long HeaderRow = 1;
inline constexpr long FirstRecordRow = 3;
// The last row of a day: the header and the records of a day's minutes fill
// rows 1 to 1441. The listing and the 24-hour energy sum stop there, however
// many records a copied or edited file brings.
inline constexpr long LastDayRow = 1441;

bool InsideTable(long row, int column);
// The cell's text; empty outside the table.
const std::string& TableCell(const DayTable& t, long row, int column);
// Writes the cell; nothing outside the table.
void SetTableCell(DayTable& t, long row, int column, std::string text);
// Every cell empty.
void EmptyTable(DayTable& t);

}  // namespace le
