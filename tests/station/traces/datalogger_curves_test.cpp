// The datalogger viewer's curve area on its canvas: levels and places of the
// curves, the drag zoom, the pointer's tooltip and warning bands, the guide
// lines, slider, ramp and legends, and the energy sum.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "station/traces/datalogger_fixture.h"
#include "traces/day_curves.h"

namespace le {
namespace {

constexpr Color Blue = rgb(0, 0, 255), Magenta = rgb(255, 0, 255), Orange = rgb(255, 128, 0);

struct CurvesTest : DataloggerTest {
    // The viewer with a day file of Stat loaded.
    LectureDatalogger2Form& load(const std::string& bytes) {
        writeStatFile("LE-1_13.12.2015.cvs", bytes);
        start();
        log().mnuDataloggerLecture.userClick();
        chooseAndLoad("Décembre", "2015", "LE-1_13.12.2015.cvs");
        return viewer();
    }
    void tickOnly(std::initializer_list<int> channels) {
        LectureDatalogger2Form& w = viewer();
        for (int k = 0; k < 27; ++k) w.Check1[k].setValue(0);
        for (int k : channels) w.Check1[k].setValue(1);
    }
    Color at(double x, double y) { return viewer().Picture1.point(x, y); }
    void move(double x, double y, int button = 0) { viewer().Picture1.userMouseMove(MouseEvent{button, 0, x, y}); }
    const std::string& tip() { return viewer().Picture1.toolTipText(); }
};

TEST_F(CurvesTest, EachChannelLiesAtItsLevelAndTheFirstRecordAtX21) {
    LectureDatalogger2Form& w = load(dayHeader() + record("14:02:07", {{0, "005"}, {1, "118"}, {11, "1000"}}));
    struct Case { int channel; double y; Color colour; };
    for (const Case& c : {Case{0, 2884, Blue}, Case{1, 1932, Magenta}, Case{11, 2184, Orange}}) {
        tickOnly({c.channel});
        w.Redessiner.userClick();
        EXPECT_EQ(at(21, c.y), c.colour) << "channel " << c.channel;
        EXPECT_EQ(at(21, c.y - 15), ColorBlack) << "nothing above the level, channel " << c.channel;
        EXPECT_EQ(at(0, c.y), ColorBlack) << "the record is not at x 0..14";
        EXPECT_EQ(at(35, c.y), ColorBlack) << "nor at x 30 or beyond";
        EXPECT_EQ(at(7, 3584), c.colour) << "rows 0 to 2 lie at level 0";
    }
}

TEST_F(CurvesTest, DragFromRecord100To200ZoomsByAFactorOf101) {
    // Rows 3 to 199 at level 0, row 200 at level 200, then ten more rows.
    LectureDatalogger2Form& w = load(dayFile(197) + record("03:17:30", {{1, "200"}}) + dayFile(10).substr(24));
    tickOnly({1});
    w.Redessiner.userClick();
    move(700, 1000, 1);   // the drag starts at record 100
    move(1050, 1500, 1);
    // The dotted outline from (700, 3584 - 14 x 184) to (1050, 3584 - 14 x 149).
    EXPECT_EQ(at(700, 1008), ColorWhite) << "the dotted outline of the dragged range";
    EXPECT_EQ(at(1050, 1498), ColorWhite);
    move(1400, 2000, 1);  // record 200
    w.Picture1.userMouseUp(MouseEvent{1, 0, 1400, 2000});
    EXPECT_EQ(w.view.zoomSpan, 100);
    EXPECT_EQ(w.view.zoomFactor, 101);
    // Row 100 is drawn at x 0 and row 200 (the record at level 200) at x 10100.
    EXPECT_EQ(at(10100, LevelY(200)), Magenta);
    EXPECT_EQ(at(10100 - 101, LevelY(200)), ColorBlack);
    move(5050, 1000);
    EXPECT_EQ(w.Label24.caption(), "50");
    EXPECT_EQ(w.Label13.caption(), "150") << "the record drawn under the pointer";

    // A press and release without a move, or a drag from right to left,
    // keeps the view.
    move(1400, 1000, 1);
    move(700, 1000, 1);
    w.Picture1.userMouseUp(MouseEvent{1, 0, 700, 1000});
    EXPECT_EQ(w.view.zoomFactor, 101);
    EXPECT_EQ(w.view.xScale, 7);
}

TEST_F(CurvesTest, ThePointerReadsTheRowDrawnUnderItInTheZoomAndAfterIt) {
    // Row r holds minute r - 3; row 150 (02:27) stands out at level 200 in
    // every channel a case draws.
    std::string bytes = dayHeader();
    for (int m = 0; m < 900; ++m)
        bytes += record(minuteText(m), m == 147 ? std::map<int, std::string>{{1, "200"}, {9, "200"}, {10, "200"},
                                                                             {11, "2000"}}
                                              : std::map<int, std::string>{});
    LectureDatalogger2Form& w = load(bytes);

    // Each mode of the read-out, with one of the full-view drawings that
    // come after a zoom without a Redraw.
    struct Case {
        const char* what;
        std::initializer_list<int> ticks;
        int drawn;          // a ticked channel, whose curve is looked at
        const char* level;  // what the tooltip shows of level 113
        std::function<void()> fullView;
    };
    const Case cases[] = {
        {"LPC and LFC, the slider", {1, 2}, 1, "[113]", [&] { w.HScroll1.setValue(w.HScroll1.value() + 10); }},
        {"PWRin alone, a tick box released", {11}, 11, "[1130 We]",
         [&] {
             w.Check1[17].userMouseUp(MouseEvent{1, 0, 100, 100});
             advance(1);
         }},
        {"MAT alone, the LPC guide line taken away", {9}, 9, "[113 °C]",
         [&] {
             w.Check2.userClick();
             w.Check2.userClick();
         }},
        {"SHT alone, the LFC guide line taken away", {10}, 10, "[113 °C]",
         [&] {
             w.Check3.userClick();
             w.Check3.userClick();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tickOnly(c.ticks);
        w.Redessiner.userClick();
        move(0, 0);
        // Drag from record 100 to record 200: row 150 is drawn at x 5050.
        move(700, 1000, 1);
        move(1400, 2000, 1);
        w.Picture1.userMouseUp(MouseEvent{1, 0, 1400, 2000});
        ASSERT_EQ(w.view.zoomFactor, 101);
        EXPECT_EQ(at(5050, LevelY(200)), CurveColor(c.drawn)) << "row 150 drawn in the zoom";
        move(5070, 2000);
        EXPECT_EQ(tip(), std::string("02:27  ") + c.level);
        EXPECT_EQ(w.Label13.caption(), "150");
        EXPECT_EQ(w.Label24.caption(), "50");

        c.fullView();
        EXPECT_EQ(at(1050, LevelY(200)), CurveColor(c.drawn)) << "row 150 drawn in the full view";
        move(1053, 2000);
        EXPECT_EQ(tip(), std::string("02:27  ") + c.level);
        move(5050, 2000);  // row 721
        EXPECT_EQ(tip(), std::string("11:58  ") + c.level);
        EXPECT_EQ(w.Label13.caption(), "721");
        EXPECT_EQ(w.Label24.caption(), "0") << "no zoomed record in the full view";
        EXPECT_EQ(w.view.zoomSpan, 0);
    }
}

TEST_F(CurvesTest, TooltipAndWarningBandsFollowTheTickedChannel) {
    LectureDatalogger2Form& w = load(dayHeader() + record("14:02:07", {{11, "1000"}}));
    tickOnly({11});
    w.Redessiner.userClick();
    move(21, 300);  // level 234
    EXPECT_EQ(tip(), "14:02  [1300 We]");
    EXPECT_EQ(at(5000, 800), Orange);
    EXPECT_EQ(at(5000, 3300), ColorBlack);
    move(21, 3400);  // level 13
    EXPECT_EQ(tip(), "14:02  [300 We]");
    EXPECT_EQ(at(5000, 800), ColorBlack);
    EXPECT_EQ(at(5000, 3300), Orange);
    move(21, 2000);  // level 113
    EXPECT_EQ(tip(), "14:02  [1130 We]");
    EXPECT_EQ(at(5000, 3300), ColorBlack);

    tickOnly({9});
    move(21, 1960);  // level 116
    EXPECT_EQ(tip(), "14:02  [> 115 °C]");
    EXPECT_EQ(at(5000, 1000), rgb(255, 255, 190));
    move(21, 1974);  // level 115
    EXPECT_EQ(tip(), "14:02  [115 °C]");
    EXPECT_EQ(at(5000, 1000), ColorBlack);

    tickOnly({9, 10});
    move(21, 1974);
    EXPECT_EQ(tip(), "14:02  [115]");
    move(14, 2000);  // row 2 holds no record
    EXPECT_EQ(tip(), "[2],[113]");
    move(14, -100);
    EXPECT_EQ(tip(), "[2],[263]");
    EXPECT_EQ(w.Label14.caption(), "255");
    move(14, 3700);
    EXPECT_EQ(w.Label14.caption(), "0");
}

TEST_F(CurvesTest, EnergySumOfTheMinutesOn) {
    std::string bytes = dayHeader();
    for (int m = 0; m < 90; ++m)
        bytes += record(minuteText(m), {{15, m < 60 ? "128" : "0"}, {11, m < 60 ? "0450" : "0900"}});
    LectureDatalogger2Form& w = load(bytes);
    w.TotalSelectionVisual.userClick();
    w.CalculConsommationWe.userClick();
    for (int k = 0; k < 27; ++k) EXPECT_EQ(w.Check1[k].value(), k == 11 || k == 15 ? 1 : 0) << k;
    const auto& lines = w.List3.items();
    ASSERT_EQ(lines.size(), 65u);
    EXPECT_EQ(lines[0], "0003 0450  4500");
    EXPECT_EQ(lines[59], "0062 0450  270000");
    EXPECT_EQ(std::vector<std::string>(lines.end() - 5, lines.end()),
              (std::vector<std::string>{"", "60", "1", "4500", "4.5"}));
}

TEST_F(CurvesTest, EnergySumCountsOneDayOfRowsAtMost) {
    // Copied or edited files may hold more records than a day: the sum of
    // 3,000 records is the one of the day's rows, 3 to 1441, as a file
    // holding only those gives.
    auto sumOf = [&](int records) {
        std::string bytes = dayHeader();
        for (int m = 0; m < records; ++m) {
            const std::string power = "0" + std::to_string(100 * (1 + m % 9));
            bytes += record(minuteText(m), {{15, m % 5 == 0 ? "0" : "128"}, {11, power}});
        }
        LectureDatalogger2Form& w = load(bytes);
        w.CalculConsommationWe.userClick();
        return w.List3.items();
    };
    const std::vector<std::string> day = sumOf(1439);
    const std::vector<std::string> more = sumOf(3000);
    EXPECT_EQ(viewer().view.rowEnd, 3001);
    EXPECT_EQ(more, day);
    ASSERT_GE(more.size(), 6u);
    EXPECT_EQ(more[more.size() - 6].substr(0, 5), "1441 ") << "the last row summed";
    EXPECT_EQ(more[more.size() - 4], "1151");  // the minutes on: 1439 less every fifth
}

TEST_F(CurvesTest, GuideLinesSliderRampAndLegends) {
    LectureDatalogger2Form& w = load(dayHeader());
    advance(400);  // the legends after 100 ms, the ramp at a level a millisecond
    EXPECT_EQ(w.Check1[4].backColor(), rgb(255, 95, 0)) << "the legend of channel 4 is not its curve's colour";
    EXPECT_EQ(w.Check1[0].backColor(), Blue);
    // Grey g at x 8 g: two levels share a pixel, the later one shows.
    EXPECT_EQ(w.Picture2.point(8 * 99, 100), rgb(99, 99, 99));
    EXPECT_EQ(w.Picture2.point(8 * 254, 100), rgb(254, 254, 254));
    EXPECT_FALSE(w.Timer2.enabled());

    w.Check2.userClick();
    advance(333);
    EXPECT_EQ(at(0, 2590), Magenta) << "the LPC guide line at level 70";
    w.Check3.userClick();
    advance(333);
    EXPECT_EQ(at(60, 3360), rgb(0, 255, 0));
    w.Check2.userClick();  // unticked: drawn again without it
    EXPECT_EQ(at(0, 2590), ColorBlack);

    w.HScroll1.setValue(100);
    EXPECT_EQ(w.Label6.caption(), "101/256");
    EXPECT_EQ(at(5000, 1000), rgb(100, 100, 100));
}

TEST_F(CurvesTest, ReleasingTheMouseOverATickBoxDrawsItsNewState) {
    LectureDatalogger2Form& w = load(dayHeader() + record("14:02:07", {{1, "118"}}));
    tickOnly({});
    w.Redessiner.userClick();
    // The box changes after the button's release, as on the desktop.
    w.Check1[1].userMouseDown(MouseEvent{1, 0, 100, 100});
    w.Check1[1].userMouseUp(MouseEvent{1, 0, 100, 100});
    w.Check1[1].userClick();
    advance(1);
    EXPECT_EQ(at(21, 1932), Magenta);

    w.EclairageSolairePlusLE.userClick();
    for (int k = 0; k < 27; ++k) EXPECT_EQ(w.Check1[k].value(), k == 2 || k == 3 ? 1 : 0) << k;
    EXPECT_EQ(at(21, 1932), ColorBlack);
    w.EffacerScreen.userClick();
    EXPECT_EQ(at(7, 3584), ColorBlack);
}

}  // namespace
}  // namespace le
