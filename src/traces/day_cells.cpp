/*
 * Turns the text of one table cell into the number that the curves and the energy sum work with,
 * logging a record's cell that holds none while the caller goes on with 0.
 */
#include "traces/day_cells.h"

#include <optional>
#include <string>

#include "common/error_log.h"
#include "platform/errors.h"
#include "platform/numbers.h"
#include "traces/day_table.h"
#include "traces/lecture_datalogger2_form.h"

namespace le {

namespace {

constexpr int FirstChannelColumn = 2;

}  // namespace

double CellNumber(LectureDatalogger2Form& w, long row, int column, const char* routine) {
    const DayViewerState& v = w.view;
    const std::string& cell = TableCell(v.table, row, column);
    if (const std::optional<double> number = toNumber(cell)) return *number;
    // The drawing also reads rows outside the records; with rowEnd 5 only rows 3 and 4 can reach
    // the log.
    if (row >= FirstRecordRow && row < v.rowEnd) {
        // Column 15 is logged as channel 13, column 0 as column 0.
        const std::string where = column >= FirstChannelColumn ? "channel " + std::to_string(column - FirstChannelColumn)
                                                               : "column " + std::to_string(column);
        ReportOnce(w.station(), "LectureDatalogger2 " + v.dayFileName,
                   {"LectureDatalogger2", routine,
                    outsideText(v.dayFileName) + ": row " + std::to_string(row) + ", " + where + ": " +
                        quotedItem(cell) + " is no number, taken as 0"});
    }
    return 0;
}

}  // namespace le
