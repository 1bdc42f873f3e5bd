/*
 * Sends reads and writes of a cell through one bounds test, so callers can pass row and column
 * unchecked.
 */
#include "traces/day_table.h"

namespace le {

bool InsideTable(long row, int column) {
    return row >= 0 && row <= DayTable::LastRow && column >= 0 && column < DayTable::Columns;
}

const std::string& TableCell(const DayTable& t, long row, int column) {
    // Static because the returned reference has to outlive the call.
    static const std::string empty;
    return InsideTable(row, column) ? t.rows[row][column] : empty;
}

void SetTableCell(DayTable& t, long row, int column, std::string text) {
    if (InsideTable(row, column)) t.rows[row][column] = std::move(text);
}

void EmptyTable(DayTable& t) {
    for (auto& r : t.rows)
        for (auto& c : r) c.clear();
}

}  // namespace le
