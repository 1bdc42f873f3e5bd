// The Plan windows: both windows run every day while the row stays armed,
// a start by other means outside them is stopped at once, window 2's
// occupation bar, and a cancelled row that never starts.
#include "operation/engine_start.h"
#include "platform/bitmap_file.h"
#include "station/scheduler/schedule_modes_fixture.h"

namespace le {
namespace {

using PlanWindowsTest = ScheduleModesTest;

TEST_F(PlanWindowsTest, BothWindowsRunOnThreeConsecutiveDays) {
    startUp();
    sim::Board& le2 = addModeEngine(1);
    connect({1});
    setClock(2026, 12, 14, 4, 58, 0);
    armPlan(1, {{5, 0}, {8, 0}, {16, 0}, {19, 0}});
    EXPECT_EQ(s().PlanStart2Hour[1], "16");
    EXPECT_EQ(log().Label26[1].backColor(), ColorArmed);

    for (int day = 0; day < 3; ++day) {
        SCOPED_TRACE(day);
        struct Window {
            const char* opens;
            const char* lastSecond;
            const char* closes;
            const char* jumpTo;
        };
        for (const Window& win : {Window{"05:00:00", "07:59:59", "08:00:00", "15:59:50"},
                                  Window{"16:00:00", "18:59:59", "19:00:00", "23:59:50"}}) {
            SCOPED_TRACE(win.opens);
            runTo(win.opens);
            EXPECT_EQ(s().StartStopCommand[1], 1);
            advance(5000);
            EXPECT_EQ(le2.phase(), 5);
            EXPECT_EQ(log().Label26[1].backColor(), ColorRunning);
            runTo(win.lastSecond);
            EXPECT_EQ(le2.phase(), 5);
            runTo(win.closes);
            EXPECT_EQ(s().StartStopCommand[1], 2);
            EXPECT_EQ(log().Label26[1].backColor(), ColorIdle);
            EXPECT_EQ(s().PlanArmed[1], 1);
            advance(5000);
            EXPECT_EQ(le2.phase(), 0);
            jumpTo(win.jumpTo, false);
        }
        runTo("00:01:00");
        jumpTo("04:59:50", false);
    }
    EXPECT_EQ(historyWith("LE2  Starting LE ").size(), 6u);
    EXPECT_EQ(restartLines(), 0);
    EXPECT_EQ(s().PlanRestartCount[1], 0);
    EXPECT_TRUE(handlerErrors.empty());
}

// Each day has its three restarts: a start that never takes (no port) uses
// them up in the first day's window, and the next day's window gets three
// more.
TEST_F(PlanWindowsTest, RestartsAreThreeADayOverTwoDays) {
    startUp();
    setClock(2026, 12, 14, 15, 59, 0);
    armPlan(4, {{8, 0}, {9, 0}, {16, 0}, {16, 20}});
    runTo("16:19:59");
    EXPECT_EQ(restartLines(), 3);
    EXPECT_EQ(s().PlanRestartCount[4], 3);
    jumpTo("15:59:50", true);
    runTo("16:19:59");
    EXPECT_EQ(restartLines(), 6);
    EXPECT_EQ(lastRestartLine(), " ------>  restart 3  (16h12)  LE-5");
    EXPECT_TRUE(handlerErrors.empty());
}

TEST_F(PlanWindowsTest, StartByOtherMeansOutsideThePlanIsStoppedWithinASecond) {
    startUp();
    sim::Board& le4 = addModeEngine(3);
    connect({3});
    setClock(2026, 12, 14, 8, 58, 0);
    armPlan(3, {{5, 0}, {8, 0}, {16, 0}, {19, 0}});
    runTo("09:00:00");
    ASSERT_TRUE(LectParamStamp(station(), 3));  // started by hand
    EXPECT_EQ(s().StartStopCommand[3], 1);
    nextTick();
    EXPECT_EQ(s().StartStopCommand[3], 2);
    EXPECT_EQ(log().Label26[3].backColor(), ColorIdle);
    advance(8000);
    EXPECT_EQ(le4.phase(), 0);
    runTo("09:10:00");
    EXPECT_EQ(le4.phase(), 0);
    EXPECT_EQ(restartLines(), 0);
    EXPECT_TRUE(handlerErrors.empty());
}

// Window 2 from 14:00 to 18:00 is drawn as window 1 is: from its start to
// the present minute while the engine runs. The engine stops early, at
// 15:00: its run stays on the bar through the restart (which colours the
// bar) and in the day's bitmap.
TEST_F(PlanWindowsTest, WindowTwoKeepsTheTraceOfARunThatEndedEarly) {
    startUp();
    setClock(2026, 12, 14, 13, 58, 0);
    armPlan(5, {{8, 0}, {9, 0}, {14, 0}, {18, 0}});
    runTo("14:00:00");
    setBoardPhase(5, 5);  // no port: the phase the test sets stands
    PictureBox& bar = w().dayBar(5);
    runTo("14:30:00");
    EXPECT_EQ(bar.point(DayBarX(14, 15), 200), ColorRunning);
    EXPECT_EQ(bar.point(DayBarX(13, 50), 200), ColorBarIdle);
    EXPECT_EQ(bar.point(DayBarX(14, 40), 200), ColorBarIdle);
    runTo("15:00:00");
    setBoardPhase(5, 0);  // it stops on its own, and is restarted at once (in vain)
    runTo("15:00:02");
    EXPECT_EQ(restartLines(), 1);
    runTo("15:30:00");
    EXPECT_EQ(bar.backColor(), ColorArmed);
    EXPECT_EQ(bar.point(DayBarX(14, 30), 200), ColorRunning);
    EXPECT_EQ(bar.point(DayBarX(15, 20), 200), ColorArmed);
    w().mnu2SauverLesTraces.userClick();
    const auto saved = readBmpFile(programPath("Images_Traces\\14.12.2026_07.bmp"));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->pixel(twipsToPixel(DayBarX(14, 30)), 10) & 0xFFFFFF, 0x00FF00u);
    EXPECT_TRUE(handlerErrors.empty());
}

// Cancel disarms both windows: the row never starts its engine, neither in
// window 1 nor in window 2, nor on the next day.
TEST_F(PlanWindowsTest, CancelledRowNeverStarts) {
    startUp();
    sim::Board& le5 = addModeEngine(4);
    connect({4});
    setClock(2026, 12, 14, 4, 58, 0);
    armPlan(4, {{5, 0}, {6, 0}, {7, 0}, {8, 0}});
    w().cancelButton(4).userClick();
    runTo("05:30:00");
    EXPECT_EQ(s().PlanStarted[4], 0);
    runTo("07:30:00");
    EXPECT_EQ(s().PlanStarted[4], 0);
    jumpTo("05:30:00", true);
    EXPECT_EQ(s().PlanStarted[4], 0);
    EXPECT_EQ(le5.phase(), 0);
    EXPECT_TRUE(historyWith("LE5  Starting LE ").empty());
    EXPECT_TRUE(handlerErrors.empty());
}

}  // namespace
}  // namespace le
