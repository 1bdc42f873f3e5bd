/*
 * Draws power input and the on/off curve, then adds up the power of the records marked on and
 * lists each step in List3, with the totals below.
 */
#include "traces/energy_sum.h"

#include <algorithm>

#include "platform/numbers.h"
#include "traces/day_cells.h"
#include "traces/day_curves.h"
#include "traces/day_presets.h"
#include "traces/day_table.h"
#include "traces/lecture_datalogger2_form.h"

namespace le {

namespace {

constexpr int PowerColumn = 2 + 11;  // channel 11, power input
constexpr int OnOffColumn = 2 + 15;  // channel 15, 128 while on
constexpr double OnMark = 128;

std::string fourDigits(long n) {
    std::string s = "0000" + std::to_string(n);
    return s.substr(s.size() - 4);
}

}  // namespace

void CalculConsommationWe(LectureDatalogger2Form& w) {
    DayViewerState& v = w.view;
    ClearCurveArea(w);
    UntickChannels(w);
    w.Check1[11].setValue(1);
    w.Check1[15].setValue(1);
    AffichageCourbes(w);
    v.dragging = false;
    v.zoomSpan = 0;
    ListBox& list = w.List3;
    list.clear();

    double sum = 0;
    long count = 0;
    // A day's rows at most: the sum is the one of 24 hours that the button names.
    const long last = std::min(v.rowEnd - 1, LastDayRow);
    // rowEnd is one past the last record: with rowEnd 5 rows 3 and 4 are summed, with rowEnd 3
    // none.
    for (long r = FirstRecordRow; r <= last; ++r) {
        // A cell without a number reads as 0 and so counts as off.
        if (CellNumber(w, r, OnOffColumn, "CalculConsommationWe") != OnMark) continue;
        sum += roundHalfEven(CellNumber(w, r, PowerColumn, "CalculConsommationWe") * 10);
        // The last item is the sum so far, not this record's share.
        list.addItem(fourDigits(r) + " " + TableCell(v.table, r, PowerColumn) + "  " + cstr(sum));
        ++count;
    }
    list.addItem("");
    list.addItem(cstr(double(count)));
    // With one record a minute, 90 counted records make 1.5 hours.
    list.addItem(cstr(count / 60.0));
    list.addItem(cstr(sum / 60));
    list.addItem(cstr(sum / 60 / 1000));
}

}  // namespace le
