// The gate and Plan handles under the mouse: their first placement, the
// reach of a handle, the drag with its live redraw, the rules that keep the
// handles in the day and in order, the release, and what the row's Start
// button takes from them.
#include "scheduler/ref_level_trig_lfc3_form.h"
#include "shell/software_settings_form.h"
#include "station/dayplan/day_bar_fixture.h"

namespace le {
namespace {

struct HandleEditingTest : DayBarTest {
    void asymRow(int i) { markRow(i, ModeAsymmetric); }
    void planRow(int i) { markRow(i, ModePlanning); }
    void testWindow(const char* startH, const char* startM, const char* stopH, const char* stopM) {
        s().TestStartHour = startH;
        s().TestStartMinute = startM;
        s().TestStopHour = stopH;
        s().TestStopMinute = stopM;
    }
    std::vector<std::string> labels(int i) {
        std::vector<std::string> out;
        for (const auto& t : texts(i)) out.push_back(t.second);
        return out;
    }
};

using Labels = std::vector<std::string>;

TEST_F(HandleEditingTest, FirstMovePlacesTheDefaultGateAndWindows) {
    startUp();
    asymRow(1);
    planRow(3);
    move(1, 500);
    move(3, 500);
    EXPECT_EQ(gate(0, 1), 7680);
    EXPECT_EQ(gate(1, 1), 9120);
    EXPECT_EQ(s().GateHandlesSet[1], 1);
    const std::vector<std::pair<double, std::string>> gateLabels = {{7710, "16:00"}, {9150, "19:00"}};
    EXPECT_EQ(texts(1), gateLabels);
    EXPECT_EQ(handleTime(0, 1), "16:00");
    EXPECT_EQ(handleTime(1, 1), "19:00");

    const long plan[] = {2400, 3840, 7680, 9120};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(planX(k, 3), plan[k]) << k;
    EXPECT_EQ(labels(3), (Labels{"05:00", "08:00", "16:00", "19:00"}));
    EXPECT_EQ(s().PlanHandlesSet[3], 1);
    EXPECT_EQ(bar(3).borderStyle(), 1);
    EXPECT_FALSE(station().RefLevelTrigLFC3().visible());
}

TEST_F(HandleEditingTest, AnEngineWithTheLightProbesTakesTheTestWindow) {
    startUp();
    testWindow("08", "00", "21", "30");
    station().SoftwareSettings().Check4[0].setValue(1);
    station().SoftwareSettings().Check4[1].setValue(1);
    asymRow(1);
    move(1, 500);
    EXPECT_EQ(gate(0, 1), 3840);
    EXPECT_EQ(gate(1, 1), 10320);
    EXPECT_EQ(labels(1), (Labels{"08:00", "21:30"}));
    EXPECT_FALSE(station().RefLevelTrigLFC3().visible());  // LE2 does not open it

    asymRow(0);
    move(0, 500);
    EXPECT_EQ(gate(0, 0), 3840);
    EXPECT_EQ(gate(1, 0), 10320);
    EXPECT_TRUE(station().RefLevelTrigLFC3().visible());  // LE1 opens it

    // A test window that is no gate of the day leaves the defaults.
    advance(200);  // (after the dialog's opening tick has read its file)
    testWindow("21", "30", "08", "00");
    station().SoftwareSettings().Check4[2].setValue(1);
    asymRow(2);
    move(2, 500);
    EXPECT_EQ(gate(0, 2), 7680);
    EXPECT_EQ(gate(1, 2), 9120);
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

TEST_F(HandleEditingTest, AHandleIsInReachWithinEightyTwipsEachSide) {
    startUp();
    planRow(0);
    struct Case {
        double x;
        bool hit;
    };
    for (const Case& c : {Case{7600, false}, Case{7601, true}, Case{7759, true}, Case{7760, false}}) {
        s().PlanHandlesSet[0] = 0;  // the next move places the defaults again
        move(0, c.x);
        EXPECT_EQ(w().mousePointer(), c.hit ? 9 : 0) << c.x;
        press(0, c.x);
        move(0, 7000, Left);
        EXPECT_EQ(planX(2, 0), c.hit ? 7000 : 7680) << c.x;
        release(0, 7000);
    }
}

TEST_F(HandleEditingTest, TheProfileFollowsADragWhileTheHandlesKeepTheirGap) {
    startUp();
    planRow(0);
    drag(0, 7680, {6000, 5000}, false);
    EXPECT_EQ(planX(2, 0), 5000);
    EXPECT_EQ(labels(0), (Labels{"05:00", "08:00", "10:25", "19:00"}));  // drawn live
    EXPECT_EQ(w().mousePointer(), 9);

    // 235 from the handle before: the handle stays, and so does the profile.
    move(0, 4075, Left);
    EXPECT_EQ(planX(2, 0), 5000);
    EXPECT_EQ(labels(0), (Labels{"05:00", "08:00", "10:25", "19:00"}));
    release(0, 4075);
    EXPECT_EQ(planX(2, 0), 5000);
    EXPECT_EQ(labels(0), (Labels{"05:00", "08:00", "10:25", "19:00"}));

    // 236 is far enough.
    drag(0, 5000, {4076});
    EXPECT_EQ(planX(2, 0), 4076);
    // Nor can a handle pass its neighbour.
    drag(0, 3840, {5000, 6000});
    EXPECT_EQ(planX(1, 0), 3840);

    // The gate the same: handle 0 up to 236 before handle 1.
    asymRow(1);
    drag(1, 7680, {8885});
    EXPECT_EQ(gate(0, 1), 7680);
    drag(1, 7680, {8884});
    EXPECT_EQ(gate(0, 1), 8884);
    EXPECT_EQ(handleTime(0, 1), "18:30");
}

TEST_F(HandleEditingTest, ADragPastTheDayStopsAtItsEnd) {
    startUp();
    planRow(2);
    drag(2, 9120, {11000, 12000}, false);
    EXPECT_EQ(planX(3, 2), 11520);
    // No live drawing past 11499: the bar keeps the last one.
    EXPECT_EQ(labels(2), (Labels{"05:00", "08:00", "16:00", "22:55"}));
    release(2, 12000);
    EXPECT_EQ(texts(2).back(), (std::pair<double, std::string>{11090, "24:00"}));

    drag(2, 2400, {1000, -300});
    EXPECT_EQ(planX(0, 2), 0);
    EXPECT_EQ(labels(2).front(), "00:00");

    // What the Start button takes is a time of the day.
    w().StartLE3.userClick();
    EXPECT_EQ(s().PlanStart1Hour[2] + s().PlanStart1Minute[2], "0000");
    EXPECT_EQ(s().PlanEnd2Hour[2] + s().PlanEnd2Minute[2], "2400");
}

TEST_F(HandleEditingTest, ADragMovesOnlyAHandleFoundAtThePressOnTheSameBar) {
    startUp();
    planRow(0);
    planRow(1);
    move(1, 500);
    move(0, 3850);  // near LE1's handle 1
    ASSERT_EQ(w().mousePointer(), 9);
    drag(1, 6000, {6100, 6200});  // away from every handle of LE2
    const long plan[] = {2400, 3840, 7680, 9120};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(planX(k, 0), plan[k]) << k;
        EXPECT_EQ(planX(k, 1), plan[k]) << k;
    }

    // A gate has two handles, whatever a Plan bar found before.
    asymRow(2);
    move(2, 500);
    move(0, 9100);  // near LE1's handle 3
    drag(2, 3000, {3100});
    EXPECT_EQ(gate(0, 2), 7680);
    EXPECT_EQ(gate(1, 2), 9120);
    EXPECT_EQ(s().GateHandleX(2, 2), 0);
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

TEST_F(HandleEditingTest, StartedRowsKeepTheirHandlesButRedrawAtRelease) {
    startUp();
    asymRow(0);
    planRow(1);
    move(0, 500);
    move(1, 500);
    w().StartLE1.userClick();
    w().StartLE2.userClick();
    ASSERT_EQ(s().AsymArmed[0], 1);
    ASSERT_EQ(s().PlanArmed[1], 1);

    bar(0).box(100, 0, 5000, 360, ColorRunning, true);  // occupation painted by the scheduler
    drag(0, 7680, {6000});
    EXPECT_EQ(gate(0, 0), 7680);
    // The release redraws the profile on a clean bar; what ran stays.
    EXPECT_EQ(bar(0).point(3000, 200), ColorRunning);
    EXPECT_EQ(bar(0).point(5500, 200), ColorBarIdle);
    EXPECT_EQ(labels(0), (Labels{"16:00", "19:00"}));

    drag(1, 2400, {3000});
    EXPECT_EQ(planX(0, 1), 2400);
    EXPECT_EQ(labels(1), (Labels{"05:00", "08:00", "16:00", "19:00"}));
}

TEST_F(HandleEditingTest, ReleaseOnOtherRowsChangesNothing) {
    startUp();
    markRow(0, ModeSymmetric);
    markRow(1, ModeNormal);
    move(0, 3360);
    bar(1).box(0, 0, 2000, 360, ColorRunning, true);
    release(0, 3360);
    release(1, 3360);
    EXPECT_EQ(labels(0), (Labels{"7 h"}));
    EXPECT_EQ(bar(1).point(1000, 200), ColorRunning);
    EXPECT_EQ(bar(2).printedTexts().size(), 0u);
}

TEST_F(HandleEditingTest, StartTakesTheTimesTheBarShows) {
    startUp();
    planRow(4);
    drag(4, 3840, {4320});  // end of window 1 to 09:00
    w().StartLE5.userClick();
    EXPECT_EQ(s().PlanEnd1Hour[4] + s().PlanEnd1Minute[4], "0900");
    EXPECT_EQ(s().PlanArmed[4], 1);

    // Start on rows whose handles were never placed: the defaults, drawn.
    planRow(5);
    asymRow(6);
    w().StartLE6.userClick();
    w().StartLE7.userClick();
    EXPECT_EQ(s().PlanStart1Hour[5] + s().PlanStart1Minute[5], "0500");
    EXPECT_EQ(s().PlanEnd2Hour[5] + s().PlanEnd2Minute[5], "1900");
    EXPECT_EQ(labels(5), (Labels{"05:00", "08:00", "16:00", "19:00"}));
    EXPECT_EQ(s().GateOpenHour[6] + s().GateOpenMinute[6], "1600");
    EXPECT_EQ(s().GateCloseHour[6] + s().GateCloseMinute[6], "1900");
}

}  // namespace
}  // namespace le
