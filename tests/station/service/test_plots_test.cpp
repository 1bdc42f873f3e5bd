// The hardware-test plot: the value scale, the sweep and its counter at both
// speeds, the frozen bars, the grid and the voltage read-out, checked on the
// plot's pixels where they show.
#include <gtest/gtest.h>

#include "service/test_plots.h"
#include "service/tests_materiel_form.h"
#include "station/operation_fixture.h"

namespace le {
namespace {

TEST(TestPlotScale, ValuesAndReadouts) {
    TestPlotSession p;
    for (int v : {0, 15, 70, 255, 256, 510}) EXPECT_EQ(TestPlotY(p, v), 2710 - 10 * v) << v;

    const struct {
        double y;
        const char* text;
    } readouts[] = {{195, "5.01 V"}, {0, "5.01 V"},    {-40, "5.01 V"}, {2700, "0 V"},    {3015, "0 V"},
                    {1450, "2.5 V"}, {1450.5, "2.5 V"}, {1451.5, "2.496 V"}, {2699, "0.002 V"}};
    for (const auto& r : readouts) EXPECT_EQ(VoltageReadout(r.y), r.text) << r.y;
}

TEST(TestPlotScale, FrozenBarsByMask) {
    using B = std::vector<std::tuple<int, int, int>>;
    const B expected[8] = {
        {},
        {{TraceLpc, 1470, 1520}},
        {{TraceLfc, 1470, 1520}},
        {{TraceLpc, 980, 1030}, {TraceLfc, 1960, 2010}},
        {{TraceMat, 1470, 1520}},
        {{TraceLpc, 980, 1030}, {TraceMat, 1960, 2010}},
        {{TraceLfc, 980, 1030}, {TraceMat, 1960, 2010}},
        {{TraceLpc, 735, 785}, {TraceLfc, 1470, 1520}, {TraceMat, 2205, 2255}},
    };
    for (int m = 0; m < 8; ++m) {
        B got;
        for (const FrozenBar& b : FrozenBars(m)) got.emplace_back(b.trace, b.x1, b.x2);
        EXPECT_EQ(got, expected[m]) << "mask " << m;
    }
}

struct TestPlotTest : OperationTest {
    TestsMaterielForm& w() { return station().TestsMateriel(); }
    PictureBox& plot() { return w().Picture1; }

    // Readings of LE1 as its receive handler would store them.
    void readings(int lpc, int lfc, int mat, int sht) {
        s().LpcValue[0] = lpc;
        s().LfcValue[0] = lfc;
        s().MatTemperature[0] = mat;
        s().ShtTemperature[0] = sht;
    }

    // The number of plot ticks from a "Clear Screen" until the sweep ends
    // (the point counter is back at 0), each tick one interval of time.
    int sweepTicks(int intervalMs) {
        w().ClearScreen.userClick();
        for (int ticks = 1; ticks < 1000; ++ticks) {
            advance(intervalMs);
            if (s().TestPlotPoints == 0) return ticks;
        }
        return -1;
    }
};

TEST_F(TestPlotTest, SweepCounterAndCurves) {
    startUp();
    w().show();
    readings(100, 15, 40, 255);
    w().ClearScreen.userClick();
    for (int k = 0; k < 13; ++k) advance(500);
    EXPECT_EQ(w().Label9.caption(), "12 / 450");
    EXPECT_EQ(s().TestPlotPoints, 13);

    // The curves of the ticked traces: LPC, LFC, MAT; the holder is not
    // ticked at load. Point 12 stands at x = 84.
    EXPECT_EQ(plot().point(84, TestPlotY({}, 100)), rgb(255, 0, 255));
    EXPECT_EQ(plot().point(84, TestPlotY({}, 15)), rgb(0, 255, 0));
    EXPECT_EQ(plot().point(84, TestPlotY({}, 80)), rgb(255, 255, 0));
    EXPECT_EQ(plot().point(84, 1000), ColorBlack);

    // Level dots of LPC (value 70, without the top margin) and the holder
    // trace once ticked; 2 x 255 lies above the plot.
    w().Check6.userClick();
    w().Check11.userClick();
    advance(500);
    EXPECT_EQ(plot().point(600, 1860), rgb(255, 0, 255));
    EXPECT_EQ(plot().point(630, 1860), ColorBlack);

    EXPECT_EQ(sweepTicks(500), 452);
    w().Check9.userClick();
    EXPECT_EQ(w().Check9.caption(), "Speed fast / slow ");
    EXPECT_EQ(w().Timer3.interval(), 250);
    EXPECT_EQ(sweepTicks(250), 362);
    advance(250);
    EXPECT_EQ(w().Label9.caption(), "0 / 360");
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

TEST_F(TestPlotTest, FrozenBarsAndGrid) {
    startUp();
    w().show();
    readings(200, 100, 25, 30);
    w().Check4.userClick();
    EXPECT_EQ(w().Check4.caption(), "Frozen / Time Base");
    advance(500);

    // Mask 7: LPC 735..785, LFC 1470..1520, MAT 2205..2255, up to the value.
    const struct {
        int x;
        int value;
        Color colour;
    } bars[] = {{760, 200, rgb(255, 0, 255)}, {1495, 100, rgb(0, 255, 0)}, {2230, 50, rgb(255, 255, 0)}};
    for (const auto& b : bars) {
        const long y = TestPlotY({}, b.value);
        EXPECT_EQ(plot().point(b.x, y + 15), b.colour) << b.x;
        EXPECT_EQ(plot().point(b.x, 2700), b.colour) << b.x;
        EXPECT_EQ(plot().point(b.x, y - 30), ColorBlack) << b.x;
    }
    EXPECT_EQ(plot().point(1000, 2700), ColorBlack);
    EXPECT_EQ(plot().point(1800, 2700), ColorBlack);

    // Without LFC: two bars, at 980 and 1960.
    w().Check7.userClick();
    advance(500);
    EXPECT_EQ(plot().point(1005, 2700), rgb(255, 0, 255));
    EXPECT_EQ(plot().point(1985, 2700), rgb(255, 255, 0));
    EXPECT_EQ(plot().point(1495, 2700), ColorBlack);

    // The grid: light grey dots on the six levels, 49 twips apart.
    w().Check3.userClick();
    EXPECT_EQ(w().Check3.caption(), "Grille On / Off");
    advance(20);
    const Color grey = rgb(192, 192, 192);
    EXPECT_EQ(plot().point(49, 2710), grey);
    EXPECT_EQ(plot().point(98, 160), grey);
    EXPECT_EQ(plot().point(98, 1180), grey);
    EXPECT_FALSE(w().Timer2.enabled());
    w().Check3.userClick();
    EXPECT_EQ(plot().point(49, 2710), ColorBlack);
    EXPECT_EQ(plot().point(1005, 2700), ColorBlack) << "unticking the grid clears the bars too";

    w().Check4.userClick();
    EXPECT_EQ(w().Check4.caption(), "Time Base / Frozen");
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

TEST_F(TestPlotTest, VoltageUnderThePointer) {
    startUp();
    w().show();
    MouseEvent e;
    e.x = 120;
    e.y = 1450;
    plot().userMouseMove(e);
    EXPECT_EQ(w().Label15.caption(), "2.5 V");
    EXPECT_EQ(w().Label10.caption(), "X= 120");
    EXPECT_EQ(w().Label11.caption(), "Y= 1450");
    e.y = 100;
    plot().userMouseMove(e);
    EXPECT_EQ(w().Label15.caption(), "5.01 V");
    e.y = 2900;
    plot().userMouseMove(e);
    EXPECT_EQ(w().Label15.caption(), "0 V");
}

}  // namespace
}  // namespace le
