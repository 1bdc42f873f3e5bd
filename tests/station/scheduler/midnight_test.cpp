// The schedules at midnight, when the midnight reset orders every engine to
// stop on each tick of the minute 00:00: a gate and a window that open then
// start once the minute is over, without a restart; a gate that runs into
// midnight leaves no false run on the new day.
#include "platform/bitmap_file.h"
#include "station/scheduler/schedule_modes_fixture.h"

namespace le {
namespace {

using MidnightTest = ScheduleModesTest;

// LE2's gate 00:00-02:00 and LE3's window 00:00-01:00 wait for the end of
// the stop minute: their engines are not started and stopped again sixty
// times, and no restart is used; they start at 00:01 and run their time out.
TEST_F(MidnightTest, AGateAndAWindowOpeningAtMidnightStartAfterTheStopMinute) {
    startUp();
    sim::Board& le2 = addModeEngine(1);
    sim::Board& le3 = addModeEngine(2);
    connect({1, 2});
    setClock(2026, 12, 14, 23, 58, 0);
    armGate(1, 0, 0, 2, 0);
    armPlan(2, {{0, 0}, {1, 0}, {16, 0}, {19, 0}});
    runTo("00:00:00");
    const long long midnight = loop.nowMs();
    runTo("00:00:59");
    for (int i : {1, 2})
        for (const Answer& a : answersFrom(i, midnight)) EXPECT_NE(a.bytes[sim::SlotStartStop], 1) << i;
    struct Step {
        const char* at;
        int le2Phase;
        int le3Phase;
    };
    for (const Step& step : {Step{"00:00:59", 0, 0}, Step{"00:10:00", 5, 5}, Step{"00:59:59", 5, 5},
                             Step{"01:00:10", 5, 0}, Step{"02:00:10", 0, 0}}) {
        SCOPED_TRACE(step.at);
        runTo(step.at);
        EXPECT_EQ(le2.phase(), step.le2Phase);
        EXPECT_EQ(le3.phase(), step.le3Phase);
    }
    EXPECT_EQ(w().dayBar(1).point(DayBarX(0, 5), 200), ColorRunning);
    EXPECT_EQ(restartLines(), 0);
    EXPECT_EQ(s().AsymRestartCount[1], 0);
    EXPECT_EQ(s().PlanRestartCount[2], 0);
    EXPECT_TRUE(handlerErrors.empty());
}

// A gate to 24:00 runs up to midnight. The new day's bar and bitmap show
// nothing of it before the gate opens again: the minutes it still runs into
// the stop minute are no run of sixteen hours.
TEST_F(MidnightTest, GateRunningAtMidnightDrawsNoFalseRunOnTheNewDay) {
    startUp();
    sim::Board& le3 = addModeEngine(2);
    connect({2});
    setClock(2026, 12, 14, 15, 58, 0);
    armGate(2, 16, 0, 24, 0);
    runTo("23:59:59");
    ASSERT_EQ(le3.phase(), 5);
    runTo("00:00:08");
    PictureBox& bar = w().dayBar(2);
    for (const int h : {0, 4, 8, 12, 15})
        EXPECT_NE(bar.point(DayBarX(h, 30), 150), ColorRunning) << h;
    runTo("00:01:00");
    w().mnu2SauverLesTraces.userClick();
    const auto newDay = readBmpFile(programPath("Images_Traces\\15.12.2026_04.bmp"));
    const auto dayBefore = readBmpFile(programPath("Images_Traces\\14.12.2026_04.bmp"));
    ASSERT_TRUE(newDay && dayBefore);
    const auto greenAt = [](const QImage& img, int h, int m) {
        return (img.pixel(twipsToPixel(DayBarX(h, m)), 10) & 0xFFFFFF) == 0x00FF00u;
    };
    for (int h = 0; h < 24; ++h) EXPECT_FALSE(greenAt(*newDay, h, 30)) << h;
    for (const int h : {16, 20, 23}) EXPECT_TRUE(greenAt(*dayBefore, h, 30)) << h;
    for (const int h : {0, 8, 15}) EXPECT_FALSE(greenAt(*dayBefore, h, 30)) << h;
    EXPECT_TRUE(handlerErrors.empty());
}

}  // namespace
}  // namespace le
