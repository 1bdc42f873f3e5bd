// The datalogger viewer's file choice, loading and listing: day files found
// by the date in their names, the table filled afresh by each load and never
// read or written outside its rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/error_log.h"
#include "station/traces/datalogger_fixture.h"
#include "traces/day_readout.h"
#include "traces/day_table.h"

namespace le {
namespace {

// Opens the viewer the way the main window does, through its menu, on day files a test puts in
// Stat. The tests then read the table by row and column: the header is row 1, row 2 belongs to the
// blank second line, records begin at row 3, and channel k stands in column k + 2, after the time
// and the date.
struct ViewerTest : DataloggerTest {
    // Calls start() itself, so a test calls it once. The reference stays good after Quit, which
    // hides the window and keeps the object.
    LectureDatalogger2Form& openViewer() {
        start();
        log().mnuDataloggerLecture.userClick();
        return viewer();
    }
    std::vector<std::string> listed() { return viewer().List1.items(); }
    static std::string withoutCR(std::string s) {
        std::erase(s, '\r');
        return s;
    }
};

TEST_F(ViewerTest, ChooserListsTheDayFilesOfAMonthByTheDateInTheirNames) {
    // Two names match December 2015. The others differ in month or year, carry no date, or write
    // the day with one digit ("1.12.2015"), which the chooser does not take as a day file.
    for (const char* name : {"LE-1_13.12.2015.cvs", "LE-8_01.12.2015.cvs", "LE-1_13.11.2015.cvs",
                             "LE-1_13.12.2016.cvs", "LE-1_05.03.2031.cvs", "notes.cvs", "LE-3_1.12.2015.cvs"})
        writeStatFile(name, dayHeader());
    LectureDatalogger2Form& w = openViewer();
    EXPECT_TRUE(w.visible());
    EXPECT_FALSE(w.List1.visible()) << "the chooser is closed at first";

    w.mnuDownloadFiles.userClick();
    EXPECT_TRUE(w.List1.visible());
    EXPECT_EQ(w.List1.height(), 6300);
    EXPECT_TRUE(w.Combo1.visible());
    EXPECT_FALSE(w.HScroll1.visible());
    const auto& years = w.Combo2.items();
    EXPECT_EQ(years.front(), "2015");
    EXPECT_EQ(years.back(), "2031") << "every year present in Stat is offered";

    // A year chosen before any month lists nothing, and a double-click then
    // loads nothing.
    selectItem(w.Combo2, "2015");
    EXPECT_TRUE(listed().empty());
    selectItem(w.Combo1, "Décembre");
    EXPECT_EQ(w.view.chosenMonth, 12);
    EXPECT_TRUE(listed().empty()) << "a month after the year waits for the year";
    w.List1.userDblClick();
    // A load closes the chooser, so a list still visible shows that the double-click loaded
    // nothing.
    EXPECT_TRUE(w.List1.visible());

    // The same year is picked a second time on purpose: it is the choice of the year that fills
    // the list, using the month already held in chosenMonth.
    selectItem(w.Combo2, "2015");
    EXPECT_EQ(listed(), (std::vector<std::string>{"LE-1_13.12.2015.cvs", "LE-8_01.12.2015.cvs"}));
    selectItem(w.Combo1, "Mars");
    selectItem(w.Combo2, "2031");
    EXPECT_EQ(listed(), std::vector<std::string>{"LE-1_05.03.2031.cvs"});
}

TEST_F(ViewerTest, AHeaderOnlyFileShowsItsHeader) {
    writeStatFile("LE-1_13.12.2015.cvs", "14:01:07,13/12/2015\r\n \r\n");
    LectureDatalogger2Form& w = openViewer();
    chooseAndLoad("Décembre", "2015", "LE-1_13.12.2015.cvs");
    EXPECT_EQ(w.Label1.caption(), "14:01:07");
    EXPECT_EQ(w.Label3.caption(), "13/12/2015");
    EXPECT_EQ(w.Label2.caption(), "LE-1_13.12.2015.cvs");
    EXPECT_EQ(TableCell(w.view.table, 1, 0), "14:01:07");
    EXPECT_EQ(TableCell(w.view.table, 1, 1), "13/12/2015");
    // rowEnd is one past the last row filled. The header and the blank line take rows 1 and 2, so
    // a file without records gives 3 and one with n records gives 3 + n.
    EXPECT_EQ(w.view.rowEnd, 3);
    EXPECT_FALSE(w.List1.visible()) << "the chooser closes";
    EXPECT_EQ(w.List1.height(), 255);
    // HScroll1 is among these because opening the chooser hides it; the load has to bring it back.
    for (Control* c : std::vector<Control*>{&w.Label1, &w.Label2, &w.Label3, &w.Label4, &w.Check2, &w.Check3,
                                            &w.HScroll1, &w.Picture2})
        EXPECT_TRUE(c->visible()) << c->name();

    // "Download file" shows the earlier list again; a double-click loads at once.
    w.mnuDownloadFiles.userClick();
    EXPECT_EQ(listed(), std::vector<std::string>{"LE-1_13.12.2015.cvs"});
    w.List1.userDblClick();
    EXPECT_FALSE(w.List1.visible());
}

TEST_F(ViewerTest, TheFirstRecordIsLoadedWithOrWithoutTheBlankSecondLine) {
    const std::string header = "14:01:07,13/12/2015\r\n";
    const std::string records = record("14:02:07", {{1, "118"}}) + record("14:03:07", {{1, "119"}});
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The second line may be dropped only when it is blank. If it were skipped regardless, the
    // files without it would lose the 14:02:07 record and row 3 would show 14:03:07. The values
    // 118 and 119 differ so that such a shift shows in the channel too.
    const Case cases[] = {
        {"as the recorder writes it", header + " \r\n" + records},
        {"without its second line", header + records},
        {"an empty second line", header + "\r\n" + records},
        {"without its second line, lines ended by LF alone", withoutCR(header + records)},
    };
    LectureDatalogger2Form& w = openViewer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same name is rewritten for each case in one open viewer, so each load must read the
        // file again from disk.
        writeStatFile("LE-1_13.12.2015.cvs", c.bytes);
        chooseAndLoad("Décembre", "2015", "LE-1_13.12.2015.cvs");
        EXPECT_EQ(w.Label1.caption(), "14:01:07");
        EXPECT_EQ(TableCell(w.view.table, 3, 0), "14:02:07");
        EXPECT_EQ(TableCell(w.view.table, 3, 3), "118");
        EXPECT_EQ(TableCell(w.view.table, 4, 3), "119");
        EXPECT_EQ(w.view.rowEnd, 5);
    }
}

TEST_F(ViewerTest, ListingShowsRowsOneTo1441AndAnEmptyEnd) {
    writeStatFile("LE-1_13.12.2015.cvs",
                  dayHeader("14:01:07") + record("14:02:07", {{0, "005"}, {1, "118"}, {11, "1000"}}));
    LectureDatalogger2Form& w = openViewer();
    chooseAndLoad("Décembre", "2015", "LE-1_13.12.2015.cvs");
    w.AffichageDuFichier.userClick();
    // Item i of the list shows table row i + 1: rows 1 to 1441 are items 0 to 1440, and item 1441
    // is the empty end.
    ASSERT_EQ(w.List2.listCount(), 1442);
    EXPECT_EQ(w.List2.top(), 6960);
    EXPECT_EQ(w.List2.height(), 2595);
    EXPECT_FALSE(w.CalculConsommationWe.visible());
    EXPECT_EQ(w.List2.list(0), "0001    14:01:07  13/12/2015" + std::string(2 * 27, ' '));
    // An empty row keeps its separators: 4 spaces after the row number, 2 before the date and 2
    // before each of the 27 channels, 4 + 2 + 54 = 60.
    EXPECT_EQ(w.List2.list(1), "0002" + std::string(60, ' '));
    EXPECT_EQ(w.List2.list(2),
              "0003    14:02:07  13/12/2015  005  118  000  000  000  000  000  000  000  000  000  1000"
              "  000  000  000  000  000  000  000  000  000  000  000  000  000  000  000");
    EXPECT_EQ(w.List2.list(1440), "1441" + std::string(60, ' '));
    EXPECT_EQ(w.List2.list(1441), "");

    // Clearing empties the list but leaves it open at its place; hiding it is what moves it back
    // down, shrinks it and shows CalculConsommationWe again.
    w.EffacerListe.userClick();
    EXPECT_EQ(w.List2.listCount(), 0);
    EXPECT_EQ(w.List2.top(), 6960);
    w.CacherLaListe.userClick();
    EXPECT_TRUE(w.CalculConsommationWe.visible());
    EXPECT_EQ(w.List2.top(), 9540);
    EXPECT_EQ(w.List2.height(), 255);
}

TEST_F(ViewerTest, EachLoadStartsFromAnEmptyTable) {
    // The longer file comes first, and its channel 11 differs (0450 against 0100), so rows 103 to
    // 1002 left over from it would show both in the cells and in the sum.
    writeStatFile("LE-1_01.12.2015.cvs", dayFile(1000, {{15, "128"}, {11, "0450"}}));
    writeStatFile("LE-1_02.12.2015.cvs", dayFile(100, {{15, "128"}, {11, "0100"}}));
    LectureDatalogger2Form& w = openViewer();
    chooseAndLoad("Décembre", "2015", "LE-1_01.12.2015.cvs");
    EXPECT_EQ(w.view.rowEnd, 1003);
    chooseAndLoad("Décembre", "2015", "LE-1_02.12.2015.cvs");
    EXPECT_EQ(w.view.rowEnd, 103);
    EXPECT_EQ(TableCell(w.view.table, 102, 13), "0100");
    EXPECT_EQ(TableCell(w.view.table, 103, 0), "") << "no row of the earlier file is left";
    EXPECT_EQ(TableCell(w.view.table, 1002, 13), "");

    w.CalculConsommationWe.userClick();
    const auto& sum = w.List3.items();
    // The results are read from the end of the list, and the sizes are unsigned: with fewer than
    // five items the subtractions below would wrap round to a huge index.
    ASSERT_GE(sum.size(), 5u);
    EXPECT_EQ(sum[sum.size() - 5], "");
    EXPECT_EQ(sum[sum.size() - 4], "100") << "only the rows of the file loaded last are counted";

    w.AffichageDuFichier.userClick();
    // Item 102 is row 103, the first after the 100 records in rows 3 to 102.
    EXPECT_EQ(w.List2.list(102), "0103" + std::string(60, ' '));
    w.EffTableau.userClick();
    // The rows tried are the header, the first and last records, the last row the listing shows
    // and the last row of the table.
    for (long r : {1L, 3L, 102L, 1441L, 3000L}) EXPECT_EQ(TableCell(w.view.table, r, 0), "") << r;
}

TEST_F(ViewerTest, TheTableIsNeverAddressedOutsideItsRows) {
    errorsExpected = true;
    // More records than the table holds, the last line cut short.
    std::string bytes = dayFile(3100, {{1, "100"}});
    // This is record 3101, which would need row 3103, so it falls beyond the table. The short line
    // that does reach a row is the one in LE-2's file.
    bytes += "23:59:30,13/12/2015,005,118\r\n";
    writeStatFile("LE-1_13.12.2015.cvs", bytes);
    writeStatFile("LE-2_13.12.2015.cvs", dayFile(2) + "00:02:30,13/12/2015,005\r\n");
    LectureDatalogger2Form& w = openViewer();
    for (int k = 0; k < 18; ++k) w.Check1[k].setValue(1);
    chooseAndLoad("Décembre", "2015", "LE-1_13.12.2015.cvs");
    // The table ends at row 3000, and loading stops there instead of failing. Row 3 takes record
    // 0, so row 3000 holds record 2997.
    EXPECT_EQ(w.view.rowEnd, 3001);
    EXPECT_EQ(TableCell(w.view.table, 3000, 0), minuteText(2997));

    // Pointer far outside the area, a drag beyond both ends, a zoom that
    // would read past the last row.
    for (double x : {-7000.0, -1.0, 0.0, 21000.0, 1e9})
        for (double y : {-1e6, 0.0, 3650.0, 1e6}) CurvePointerMove(w, MouseEvent{0, 0, x, y});
    // Unzoomed, a row is 7 units wide, so this drag runs from row 2990 to row 2998, close to the
    // table's end. Its 8 rows give 10140 / 8 = 1267.5, rounded to 1268.
    CurvePointerMove(w, MouseEvent{1, 0, 7.0 * 2990, 1000});
    CurvePointerMove(w, MouseEvent{1, 0, 7.0 * 2998, 1000});
    w.Picture1.userMouseUp(MouseEvent{1, 0, 7.0 * 2998, 1000});
    EXPECT_EQ(w.view.zoomFactor, 1268);  // 10140 / 8
    // The extreme positions are tried again now that the view is zoomed near the last rows, with
    // and without the button held, and with a drag that begins left of the area.
    CurvePointerMove(w, MouseEvent{1, 0, 1e9, 1000});
    CurvePointerMove(w, MouseEvent{0, 0, -5, 1000});
    CurvePointerMove(w, MouseEvent{1, 0, -700, 1000});
    CurvePointerMove(w, MouseEvent{1, 0, 1e9, 1000});
    w.Picture1.userMouseUp(MouseEvent{1, 0, 1e9, 1000});
    w.CalculConsommationWe.userClick();
    w.AffichageDuFichier.userClick();

    chooseAndLoad("Décembre", "2015", "LE-2_13.12.2015.cvs");
    EXPECT_EQ(w.view.rowEnd, 6);
    // The line ends after channel 0, in column 2. The cells after it stay empty rather than
    // keeping values of LE-1's file, which filled this same row.
    EXPECT_EQ(TableCell(w.view.table, 5, 2), "005") << "a short last line fills what it holds";
    EXPECT_EQ(TableCell(w.view.table, 5, 3), "");
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
    // The cells the short line lacks are said once, when the curves meet
    // the first of them.
    EXPECT_EQ(file(ErrorLogName), "14/12/2026 08:00:00 | LectureDatalogger2 | AffichageCourbes | LE-2_13.12.2015.cvs: "
                                  "row 5, channel 15: \"\" is no number, taken as 0\r\n");
}

TEST_F(ViewerTest, QuitHidesTheViewerWithItsTable) {
    writeStatFile("LE-1_13.12.2015.cvs", dayFile(3));
    LectureDatalogger2Form& w = openViewer();
    chooseAndLoad("Décembre", "2015", "LE-1_13.12.2015.cvs");
    w.mnuQuit.userClick();
    EXPECT_FALSE(w.visible());
    log().mnuDataloggerLecture.userClick();
    EXPECT_TRUE(viewer().visible());
    // The same object must come back: a window created anew would have lost the loaded table.
    // Three records after rows 1 and 2 make rowEnd 6.
    EXPECT_EQ(&viewer(), &w);
    EXPECT_EQ(viewer().view.rowEnd, 6);
}

}  // namespace
}  // namespace le
