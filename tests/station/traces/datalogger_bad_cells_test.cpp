// Day files with cells that hold no number, as a damaged or hand-edited file
// brings them: the viewer's curves and energy sum take such a cell as 0, go
// on with the other cells, and say once per file which cell it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/error_log.h"
#include "platform/line_item_file.h"
#include "station/bad_numbers.h"
#include "station/traces/datalogger_fixture.h"

namespace le {
namespace {

struct BadCellsTest : DataloggerTest {
    BadCellsTest() { errorsExpected = true; }
    std::vector<std::string> logLines() const { return splitLines(file(ErrorLogName)); }
};

TEST_F(BadCellsTest, ABadNumberInADayFileCellIsTakenAs0AndReportedOnceForTheFile) {
    start();
    log().mnuDataloggerLecture.userClick();
    LectureDatalogger2Form& w = viewer();

    int day = 0;
    for (const BadNumber& c : badNumbers()) {
        // The middle record's LPC and power cells hold the bad number; every
        // record is on, with 450 W.
        const std::string name = "LE-1_0" + std::to_string(++day) + ".12.2015.cvs";
        std::string bytes = dayHeader();
        for (const std::string& cell : {std::string("118"), c.text, std::string("118")})
            bytes += record(minuteText(0), {{1, cell}, {2, "045"}, {11, cell == "118" ? "0450" : cell}, {15, "128"}});
        writeStatFile(name, bytes);
        for (int k = 0; k < 27; ++k) w.Check1[k].setValue(k == 1 || k == 2 ? 1 : 0);
        chooseAndLoad("Décembre", "2015", name);

        // Drawn at level 0 between its neighbours at 118; LFC at its level.
        EXPECT_EQ(w.Picture1.point(21, 1932), rgb(255, 0, 255)) << c.quoted;
        EXPECT_EQ(w.Picture1.point(28, 3584), rgb(255, 0, 255)) << c.quoted;
        EXPECT_EQ(w.Picture1.point(28, 2954), rgb(0, 128, 0)) << c.quoted;

        w.CalculConsommationWe.userClick();
        EXPECT_EQ(w.List3.items().size(), 8u) << c.quoted;
        EXPECT_EQ(w.List3.list(1), "0004 " + c.text + "  4500") << c.quoted;
        EXPECT_EQ(w.List3.list(4), "3") << "three minutes on";
        EXPECT_EQ(w.List3.list(6), "150") << "9000 W over two of them";
        w.Redessiner.userClick();

        const std::vector<std::string> lines = logLines();
        ASSERT_EQ(lines.size(), static_cast<std::size_t>(day)) << file(ErrorLogName);
        EXPECT_EQ(lines.back().substr(20), "| LectureDatalogger2 | AffichageCourbes | " + name +
                                               ": row 4, channel 1: " + c.quoted + " is no number, taken as 0");
    }
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

}  // namespace
}  // namespace le
