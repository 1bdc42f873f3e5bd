// The gate and Plan profiles of the day bars: the handle time texts (five-
// minute rounding, the minute 60 carried into the hour), where each label is
// printed, the square profile itself, and the Sym panel switches.
#include "dayplan/profiles.h"
#include "dayplan/sym_panel.h"
#include "station/scheduler/scheduler_fixture.h"

namespace le {
namespace {

struct ProfilesTest : SchedulerTest {
    void plan(int i, long p0, long p1, long p2, long p3) {
        s().PlanHandleX(0, i) = p0;
        s().PlanHandleX(1, i) = p1;
        s().PlanHandleX(2, i) = p2;
        s().PlanHandleX(3, i) = p3;
        w().dayBar(i).setBackColor(ColorBarIdle);
        DrawPlanProfile(station(), i);
    }
    void gate(int i, long g0, long g1) {
        s().GateHandleX(0, i) = g0;
        s().GateHandleX(1, i) = g1;
        w().dayBar(i).setBackColor(ColorBarIdle);
        DrawGateProfile(station(), i);
    }
    // Text and x of every label printed on a bar (all at y 50).
    std::vector<std::pair<double, std::string>> labels(int i) {
        std::vector<std::pair<double, std::string>> out;
        for (const auto& t : w().dayBar(i).printedTexts()) {
            EXPECT_EQ(t.y, HandleLabelY);
            out.emplace_back(t.x, t.text);
        }
        return out;
    }
};

TEST_F(ProfilesTest, HandleTimesRoundToFiveMinutes) {
    struct Case {
        double x;
        const char* label;
    };
    const Case cases[] = {
        {2400, "05:00"}, {3840, "08:00"}, {7680, "16:00"}, {9120, "19:00"}, {0, "00:00"},
        {8, "00:00"},     // one minute past: hundredths 1, minute 0
        {24, "00:05"},    {504, "01:05"}, {7920, "16:30"}, {8100, "16:50"},
        {984, "02:00"},   // the fraction reads 0.0499999999999998 at 15 digits
        {11499, "23:55"}, {11520, "24:00"}, {12000, "25:00"},
        {7672, "16:00"},  // 15:59 rounds to the next hour, not to "15:60"
        {11510, "24:00"}, {-1, "00:00"}, {-200, "-1:35"},
    };
    SharedState state;
    for (const Case& c : cases) EXPECT_EQ(HandleTimeOf(state, c.x).label(), c.label) << c.x;
}

TEST_F(ProfilesTest, FiveMinuteRoundingTable) {
    SharedState state;
    const int expected[] = {0, 0, 0, 5, 5, 5, 5, 5, 10};
    for (int m = 0; m <= 8; ++m) {
        state.Base60Input = m;
        Decodage_base_60(state);
        EXPECT_EQ(state.Base60Output, expected[m]) << m;
    }
    for (int m : {53, 57}) {
        state.Base60Input = m;
        Decodage_base_60(state);
        EXPECT_EQ(state.Base60Output, 55) << m;
    }
    for (int m : {58, 59}) {
        state.Base60Input = m;
        Decodage_base_60(state);
        EXPECT_EQ(state.Base60Output, 60) << m;
    }
    state.Base60Input = 60;  // out of the table: the last output stays
    Decodage_base_60(state);
    EXPECT_EQ(state.Base60Output, 60);
}

TEST_F(ProfilesTest, DefaultPlanGivesItsFourTextsWithLabelsRightOfTheHandles) {
    startUp();
    plan(2, 2400, 3840, 7680, 9120);
    const std::vector<std::pair<double, std::string>> expected = {
        {2430, "05:00"}, {3870, "08:00"}, {7710, "16:00"}, {9150, "19:00"}};
    EXPECT_EQ(labels(2), expected);
    const char* hours[] = {"05", "08", "16", "19"};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(s().HandleHourText(k, 2), hours[k]);
        EXPECT_EQ(s().HandleMinuteText(k, 2), "00");
    }
    // Low before the first window, high inside both, low between them.
    PictureBox& bar = w().dayBar(2);
    const Color blue = 8388608;
    EXPECT_EQ(bar.point(1200, 315), blue);
    EXPECT_EQ(bar.point(3000, 8), blue);
    EXPECT_NE(bar.point(3000, 315), blue);
    EXPECT_EQ(bar.point(2400, 200), blue);
    EXPECT_EQ(bar.point(5000, 315), blue);
    EXPECT_EQ(bar.point(8400, 8), blue);
    EXPECT_EQ(bar.point(11400, 315), blue);
}

TEST_F(ProfilesTest, LabelGoesLeftOfAHandleWhoseNeighbourIsClose) {
    startUp();
    plan(0, 3000, 3400, 7680, 9120);  // 400 apart: left
    EXPECT_EQ(labels(0)[0].first, 2570);
    plan(0, 3000, 3500, 7680, 9120);  // 500 apart: right
    EXPECT_EQ(labels(0)[0].first, 3030);
    plan(0, 3000, 3465, 7680, 9120);  // 465: left
    EXPECT_EQ(labels(0)[0].first, 2570);
    plan(0, 3000, 3466, 7680, 9120);  // 466: right
    EXPECT_EQ(labels(0)[0].first, 3030);
    // The last handle: right of it up to 10999, left from 11000.
    plan(0, 2400, 3840, 7680, 10999);
    EXPECT_EQ(labels(0)[3].first, 11029);
    plan(0, 2400, 3840, 7680, 11000);
    EXPECT_EQ(labels(0)[3].first, 10570);
    gate(1, 7680, 11000);
    EXPECT_EQ(labels(1)[1].first, 10570);
    gate(1, 7680, 7900);
    EXPECT_EQ(labels(1)[0].first, 7250);
}

TEST_F(ProfilesTest, GateProfileAndItsTexts) {
    startUp();
    gate(4, 7680, 9120);
    const std::vector<std::pair<double, std::string>> expected = {{7710, "16:00"}, {9150, "19:00"}};
    EXPECT_EQ(labels(4), expected);
    EXPECT_EQ(s().HandleHourText(0, 4), "16");
    EXPECT_EQ(s().HandleHourText(1, 4), "19");
    EXPECT_EQ(s().HandleMinuteText(1, 4), "00");
    PictureBox& bar = w().dayBar(4);
    EXPECT_EQ(bar.point(8400, 8), 8388608);
    EXPECT_EQ(bar.point(6000, 315), 8388608);
    EXPECT_EQ(bar.point(10000, 315), 8388608);
    EXPECT_NE(bar.point(6000, 8), 8388608);
}

TEST_F(ProfilesTest, SymPanelShowsAndHides) {
    startUp();
    for (Control* c : w().symPanel()) EXPECT_FALSE(c->visible()) << c->name();
    ConfigSym(station());
    for (Control* c : w().symPanel()) EXPECT_TRUE(c->visible()) << c->name();
    ConfigNormal(station());
    for (Control* c : w().symPanel()) EXPECT_FALSE(c->visible()) << c->name();
    EXPECT_EQ(w().symPanel().size(), 17u);
}

}  // namespace
}  // namespace le
