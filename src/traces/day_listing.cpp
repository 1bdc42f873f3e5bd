/*
 * Copies the table's text into List2 and gives the list its open or closed place in the window,
 * hiding the four buttons it covers while open. The entries are copies, so ClearTable does not
 * change a listing already shown.
 */
#include "traces/day_listing.h"

#include <array>

#include "traces/datalog_channels.h"
#include "traces/day_table.h"
#include "traces/lecture_datalogger2_form.h"

namespace le {

namespace {

// The buttons that the open listing covers.
std::array<CommandButton*, 4> coveredButtons(LectureDatalogger2Form& w) {
    return {&w.CalculConsommationWe, &w.EclairageSolaire, &w.EclairageLEArtificiel, &w.EclairageSolairePlusLE};
}

}  // namespace

std::string ListingEntry(const DayTable& table, long row) {
    // The zeros in front guarantee four characters to cut: row 7 gives 00007 and then 0007.
    std::string n = "0000" + std::to_string(row);
    std::string entry = n.substr(n.size() - 4) + "  ";
    for (int c = 0; c < DataloggerItemCount; ++c) entry += "  " + TableCell(table, row, c);
    return entry;
}

void ShowListing(LectureDatalogger2Form& w) {
    for (CommandButton* b : coveredButtons(w)) b->setVisible(false);
    w.List2.setTop(6960);
    w.List2.setHeight(2595);
    w.List2.clear();
    // Rows after the last record are listed too, with empty columns.
    for (long r = 1; r <= ListedRows; ++r) w.List2.addItem(ListingEntry(w.view.table, r));
    w.List2.addItem("");
}

void HideListing(LectureDatalogger2Form& w) {
    for (CommandButton* b : coveredButtons(w)) b->setVisible(true);
    w.List2.setTop(9540);
    w.List2.setHeight(255);
    w.List2.clear();
}

void EmptyListing(LectureDatalogger2Form& w) { w.List2.clear(); }

void ClearTable(LectureDatalogger2Form& w) { EmptyTable(w.view.table); }

}  // namespace le
