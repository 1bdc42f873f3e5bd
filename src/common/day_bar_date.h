#pragma once
// The date part of the names of the daily files (day-bar images, datalogger
// day files): the date text in dotted form.
#include <string>

namespace le {

// A date text holding "/" is taken as dd/mm/yyyy and written dd.mm.yyyy
// (characters 1-2, ".", 4-5, ".", 7-10); any other text is used unchanged.
std::string DayBarDate(const std::string& dateText);

}  // namespace le
