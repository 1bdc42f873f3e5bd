#pragma once
// Reading a day file of the datalogger into the viewer's table, and what a
// day file's name says about it.
#include <optional>
#include <string>

#include "traces/day_table.h"

namespace le {

// The parts of a day file's name "LE-<n>_<dd>.<mm>.<yyyy>.cvs".
struct DayFileName {
    int engine = 0;
    int day = 0;
    int month = 0;
    int year = 0;
};
// Nothing when the name is not a day file's name.
std::optional<DayFileName> ParseDayFileName(const std::string& name);

// The header of a loaded file: time and date of its creation.
struct DayFileHeader {
    std::string time;
    std::string date;
};

// Fills the table from a day file's bytes: the table is emptied first; row 1
// gets the header (the first line); each record line after it becomes one
// row from row 3 on (items split at commas, blanks around them dropped,
// missing items empty, items past the 29th dropped, blank lines skipped, so
// the one-blank second line too when the file has it); records that do not
// fit the table are not read. Returns the header; rowEnd is set to the first row
// after the last record.
DayFileHeader LoadDayTable(const std::string& bytes, DayTable& table, long& rowEnd);

}  // namespace le
