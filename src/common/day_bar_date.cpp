#include "common/day_bar_date.h"

namespace le {

namespace {

// Characters from..from+count-1 (counting from 1); shorter when the text ends.
std::string mid(const std::string& s, std::size_t from, std::size_t count) {
    if (from - 1 >= s.size()) return {};
    return s.substr(from - 1, count);
}

}  // namespace

std::string DayBarDate(const std::string& dateText) {
    if (dateText.find('/') == std::string::npos) return dateText;
    return mid(dateText, 1, 2) + "." + mid(dateText, 4, 2) + "." + mid(dateText, 7, 4);
}

}  // namespace le
