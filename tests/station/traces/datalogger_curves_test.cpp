// The datalogger viewer's curve area on its canvas: levels and places of the
// curves, the drag zoom, the pointer's tooltip and warning bands, the guide
// lines, slider, ramp and legends, and the energy sum.
#include <gtest/gtest.h>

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
    EXPECT_EQ(w.Label13.caption(), "721");

    // A press and release without a move, or a drag from right to left,
    // keeps the view.
    move(1400, 1000, 1);
    move(700, 1000, 1);
    w.Picture1.userMouseUp(MouseEvent{1, 0, 700, 1000});
    EXPECT_EQ(w.view.zoomFactor, 101);
    EXPECT_EQ(w.view.xScale, 7);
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
