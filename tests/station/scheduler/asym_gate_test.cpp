// The Asym daily gate: the start at the opening and the stop at the closing,
// day after day without a press; the gate's times as numbers; the
// supervision with its wait bar and its three restarts a day.
#include "station/scheduler/schedule_modes_fixture.h"

namespace le {
namespace {

using AsymGateTest = ScheduleModesTest;

TEST_F(AsymGateTest, GateStartsAtItsOpeningStopsAtItsClosingAndOpensAgainNextDay) {
    startUp();
    sim::Board& le1 = addModeEngine(0);
    connect({0});
    setClock(2026, 12, 14, 15, 58, 0);
    armGate(0, 16, 0, 19, 0);
    EXPECT_EQ(s().GateOpenHour[0], "16");
    EXPECT_EQ(s().GateCloseHour[0], "19");
    EXPECT_EQ(log().Label26[0].backColor(), ColorArmed);

    for (int day = 0; day < 3; ++day) {
        SCOPED_TRACE(day);
        runTo("15:59:59");
        EXPECT_EQ(s().AsymStarted[0], 0);
        EXPECT_EQ(le1.phase(), 0);
        s().RegulationStopped[0] = 1;  // left over from the last gate's regulation
        runTo("16:00:00");
        EXPECT_EQ(s().AsymStarted[0], 1);
        EXPECT_EQ(s().RegulationStopped[0], 0);  // the opening forgets it
        EXPECT_EQ(s().StartStopCommand[0], 1);
        EXPECT_EQ(s().LastStartStopEvent, 128);
        auto h = historyEntries();
        ASSERT_GE(h.size(), 1u);
        EXPECT_EQ(h.back(), "000    LE1  Starting LE (Porte_ON)");
        advance(5000);
        h = historyEntries();
        // The start road's own line, as the first answer carried the start.
        EXPECT_EQ(h.back(), "000    LE1  Starting LE ");
        EXPECT_EQ(le1.phase(), 5);
        runTo("16:10:00");
        EXPECT_EQ(w().dayBar(0).point(DayBarX(16, 5), 200), ColorRunning);

        runTo("18:59:59");
        EXPECT_EQ(s().StartStopCommand[0], 1);
        runTo("19:00:00");
        EXPECT_EQ(s().StartStopCommand[0], 2);
        EXPECT_EQ(s().LastStartStopEvent, 0);
        EXPECT_EQ(historyEntries().back(), "000    LE1  Stop LE (Porte_OFF)");
        EXPECT_EQ(s().AsymArmed[0], 1);  // armed for the next day
        EXPECT_EQ(s().AsymStarted[0], 0);
        advance(5000);
        EXPECT_EQ(le1.phase(), 0);
        runTo("19:10:00");
        EXPECT_EQ(le1.phase(), 0);  // a closed gate is a planned stop: nothing restarts it

        // Through midnight to the next afternoon.
        jumpTo("23:59:50", false);
        runTo("00:01:30");
        jumpTo("15:59:30", false);
    }
    EXPECT_EQ(historyWith("(Porte_ON)").size(), 3u);
    EXPECT_EQ(historyWith("(Porte_OFF)").size(), 3u);
    EXPECT_EQ(restartLines(), 0);
    EXPECT_EQ(s().AsymRestartCount[0], 0);
    EXPECT_TRUE(handlerErrors.empty());
}

// Times compared as numbers: the closing is outside, a gate that does not
// close after its opening is never entered, a minute "60" stands for the
// next hour. No port: the start order alone is watched.
TEST_F(AsymGateTest, GateTimesAreComparedAsNumbers) {
    startUp();
    setClock(2026, 12, 14, 9, 0, 0);
    armGate(1, 22, 0, 2, 0);  // 22:00 to 02:00
    armGate(2, 10, 55, 12, 0);
    s().GateOpenHour[2] = "10";
    s().GateOpenMinute[2] = "60";
    runTo("10:59:59");
    EXPECT_EQ(s().AsymStarted[2], 0);
    runTo("11:00:00");
    EXPECT_EQ(s().AsymStarted[2], 1);
    runTo("11:59:59");
    EXPECT_EQ(s().AsymStarted[2], 1);
    runTo("12:00:00");
    EXPECT_EQ(s().AsymStarted[2], 0);
    EXPECT_EQ(s().StartStopCommand[2], 2);

    for (const char* t : {"22:00:00", "23:30:00", "01:00:00"}) {
        jumpTo(t, false);
        EXPECT_EQ(s().AsymStarted[1], 0) << t;
    }
    EXPECT_TRUE(handlerErrors.empty());
}

// A start that does not take (no port): the wait bar from the 51st second,
// full at the limit, the restart one second past it with its red line, and
// after three restarts the bar armed-coloured and no restart more. A sulphur
// lamp waits 700 seconds.
TEST_F(AsymGateTest, StartThatDoesNotTakeIsRestartedThreeTimes) {
    startUp();
    setClock(2026, 12, 14, 15, 59, 0);
    armGate(1, 16, 0, 18, 0);  // LE2, standard
    PictureBox& waitBar = log().Picture15;

    runTo("16:00:49");
    EXPECT_EQ(s().AsymRestartWait[1], 50);
    EXPECT_FALSE(waitBar.visible());
    runTo("16:00:50");
    EXPECT_TRUE(waitBar.visible());
    EXPECT_EQ(s().WaitBarLength, 330);
    runTo("16:01:39");
    EXPECT_EQ(s().AsymRestartWait[1], 100);
    EXPECT_EQ(s().WaitBarLength, 648);
    EXPECT_EQ(waitBar.point(640, 300), ColorCyan);
    runTo("16:04:09");
    EXPECT_EQ(s().WaitBarLength, 1620);
    runTo("16:04:10");
    EXPECT_EQ(s().WaitBarLength, 1626);
    EXPECT_EQ(restartLines(), 0);
    runTo("16:04:11");
    EXPECT_EQ(lastRestartLine(), " ------>  restart 1  (16h04)  LE-2");
    EXPECT_EQ(log().List4.foreColor(), ColorRed);
    EXPECT_FALSE(waitBar.visible());
    EXPECT_EQ(s().AsymStarted[1], 0);
    runTo("16:04:12");
    EXPECT_EQ(s().AsymStarted[1], 1);  // started again

    runTo("16:12:40");
    EXPECT_EQ(restartLines(), 3);
    EXPECT_EQ(lastRestartLine(), " ------>  restart 3  (16h12)  LE-2");
    // Each start on the closed port, the gate's and its restarts', is said.
    EXPECT_EQ(listLinesSaying("LE2  Port closed, LE not started "), 4);
    runTo("16:30:00");
    EXPECT_EQ(restartLines(), 3);
    EXPECT_EQ(s().AsymRestartCount[1], 3);
    EXPECT_FALSE(waitBar.visible());
    EXPECT_EQ(w().dayBar(1).backColor(), ColorArmed);

    armGate(3, 17, 0, 18, 0);  // LE4, sulphur
    sulphur(3);
    runTo("17:11:39");
    EXPECT_EQ(s().AsymRestartWait[3], 700);
    EXPECT_EQ(s().WaitBarLength, 1620);
    EXPECT_TRUE(handlerErrors.empty());
}

// An engine that stops on its own after running past the limit is restarted
// at the first tick that finds it off inside the gate, and started again at
// the next.
TEST_F(AsymGateTest, EngineThatStopsInsideTheGateIsStartedAgain) {
    startUp();
    sim::Board& le3 = addModeEngine(2);
    connect({2});
    setClock(2026, 12, 14, 15, 59, 0);
    armGate(2, 16, 0, 19, 0);
    runTo("16:10:00");
    ASSERT_EQ(le3.phase(), 5);
    stopsOnItsOwn(2);
    for (int k = 0; k < 5 && restartLines() == 0; ++k) nextTick();
    ASSERT_EQ(restartLines(), 1);
    EXPECT_EQ(listLines().back(), " ------>  restart 1  (16h10)  LE-3");
    advance(9000);
    EXPECT_EQ(le3.phase(), 5);
    EXPECT_EQ(s().AsymRestartCount[2], 1);
    EXPECT_TRUE(handlerErrors.empty());
}

}  // namespace
}  // namespace le

namespace le {
namespace {

struct WindowNoiseTest : ScheduleModesTest, ::testing::WithParamInterface<bool> {};

// Past its wait inside the gate (or a Plan window), an engine that runs on
// while line faults turn frames to phase 0, two in a row now and then, is
// not restarted: the window's supervision reads the phase frames agree on.
TEST_P(WindowNoiseTest, NoisyFramesOfARunningEngineInsideItsWindowAreNoStop) {
    const bool plan = GetParam();
    startUp();
    const int i = plan ? 2 : 1;
    sim::Board& b = addModeEngine(i);
    connect({i});
    setClock(2026, 12, 14, 9, 59, 0);
    if (plan)
        armPlan(i, {{10, 0}, {12, 0}, {14, 0}, {16, 0}});
    else
        armGate(i, 10, 0, 12, 0);
    runTo("10:05:00");  // past the wait of 250 s
    ASSERT_EQ(b.phase(), 5);
    for (int k = 0; k < 20; ++k) {
        noisyPhases(i, {0, 0});
        advance(1000);
    }
    EXPECT_EQ(restartLines(), 0);
    EXPECT_EQ(plan ? s().PlanRestartCount[i] : s().AsymRestartCount[i], 0);
    EXPECT_EQ(b.phase(), 5);
    EXPECT_TRUE(handlerErrors.empty());
}

INSTANTIATE_TEST_SUITE_P(Modes, WindowNoiseTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "PlanWindow" : "AsymGate");
                         });

}  // namespace
}  // namespace le
