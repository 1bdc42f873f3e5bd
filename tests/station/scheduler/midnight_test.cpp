// The schedules at midnight, when the midnight reset orders every engine to
// stop on each tick of the minute 00:00: a gate and a window that open then
// start once the minute is over, without a restart; a gate that runs into
// midnight leaves no false run on the new day; each engine the stop stops is
// said once, and a timed run of every engine ends with it.
#include <algorithm>

#include "common/start_life.h"
#include "platform/bitmap_file.h"
#include "scheduler/occupation.h"
#include "scheduler/operation_duration_form.h"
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

// A start that waits for a silent board's frames at midnight is stopped by
// the midnight stop, and the stop is said with its cause, as for a running
// engine; the board, back later, never gets that start.
// A Normal row's start carried to its board just before midnight, the
// board not yet seen to take it: the midnight stop reaches the board that
// runs it, and is a planned stop: the supervision does not restart it.
TEST_F(MidnightTest, AStartCarriedAtMidnightIsStoppedAndNotRestarted) {
    startUp();
    sim::Board& le1 = addModeEngine(0);
    connect({0});
    setClock(2026, 12, 14, 23, 59, 50);
    chooseMode(0, ModeNormal);
    // The read takes about 2.5 s: the start goes out just before midnight.
    runTo("23:59:56");
    advance(500);
    w().startButton(0).userClick();
    for (int k = 0; k < 400 && !StartOnTheWire(s(), 0); ++k) advance(10);
    ASSERT_TRUE(StartOnTheWire(s(), 0));
    ASSERT_EQ(s().CurrentHourText, "23");
    runTo("00:00:30");
    EXPECT_EQ(le1.phase(), 0);
    runTo("00:03:00");
    EXPECT_EQ(restartLines(), 0) << lastRestartLine();
    EXPECT_EQ(le1.phase(), 0);
    EXPECT_TRUE(handlerErrors.empty());
}

TEST_F(MidnightTest, AStartWaitingAtMidnightIsStoppedAndTheStopSaid) {
    startUp();
    sim::Board& le1 = addModeEngine(0);
    connect({0});
    setClock(2026, 12, 14, 23, 59, 50);
    chooseMode(0, ModeNormal);
    le1.setSilent(true);
    runTo("23:59:57");
    w().startButton(0).userClick();
    ASSERT_TRUE(StartWaitsForFrames(s(), 0));
    runTo("00:00:02");
    EXPECT_FALSE(StartUnderWay(s(), 0));
    EXPECT_EQ(historyWith(MidnightStopLine(1)).size(), 1u);
    le1.setSilent(false);
    const long long back = loop.nowMs();
    runTo("00:10:00");
    for (const Answer& a : answersFrom(0, back)) EXPECT_NE(a.bytes[sim::SlotStartStop], 1);
    EXPECT_EQ(le1.phase(), 0);
    EXPECT_TRUE(handlerErrors.empty());
}

// "Start All LE" for one hour at 23:58 runs the eight engines; LE8 is stopped
// by the operator at 23:59 (the trace menu's "Stop LE"). Midnight stops the
// seven others: one line each in the history and the error list (not one a
// tick, none for LE8, already off), their boards truly back in phase 0, and
// the timed run is over: "Start All LE" and the day bars usable again,
// nothing more said at 00:58, the end of its hour.
TEST_F(MidnightTest, EveryEngineTheStopStopsIsSaidOnceAndTheTimedRunEndsWithIt) {
    startUp();
    for (int i = 0; i < 8; ++i) addModeEngine(i);
    connect({0, 1, 2, 3, 4, 5, 6, 7});
    setClock(2026, 12, 14, 23, 57, 50);
    runTo("23:58:00");
    log().StartAllLE.userClick();
    advance(30);
    OperationDurationForm& dialog = station().OperationDuration();
    dialog.Text1.setText("1");
    dialog.STARTLEOpDuration.userClick();
    runTo("23:59:00");
    for (int i = 0; i < 8; ++i) ASSERT_EQ(engineBoard(i).phase(), 5) << i;
    ASSERT_EQ(log().StartAllLE.backColor(), ColorActiveButton);
    ASSERT_FALSE(log().StartAllLE.enabled());
    s().TracedLE = 7;  // the trace menu's "Stop LE" on LE8's strip
    log().mnuStopLEx.userClick();
    runTo("23:59:30");
    ASSERT_EQ(engineBoard(7).phase(), 0);
    const std::size_t listBefore = listLines().size();

    runTo("00:00:59");
    std::vector<std::string> said;
    for (const std::string& e : historyEntries())
        if (e.find("(midnight)") != std::string::npos) said.push_back(e);
    std::vector<std::string> expected;
    for (int n = 1; n <= 7; ++n) expected.push_back("000    " + MidnightStopLine(n));
    EXPECT_EQ(said, expected);
    const std::vector<std::string> all = listLines();
    const std::vector<std::string> listed(all.begin() + static_cast<long>(listBefore), all.end());
    for (int n = 1; n <= 8; ++n)
        EXPECT_EQ(std::count(listed.begin(), listed.end(), MidnightStopLine(n)), n <= 7 ? 1 : 0) << n;
    for (int i = 0; i < 8; ++i) EXPECT_EQ(engineBoard(i).phase(), 0) << i;

    EXPECT_EQ(s().OpDurationActive[8], 0);
    EXPECT_TRUE(log().StartAllLE.enabled());
    EXPECT_EQ(log().StartAllLE.backColor(), ColorIdle);
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(w().dayBar(i).enabled()) << i;
    EXPECT_EQ(w().Label180.caption(), "Arrêt");
    const std::size_t lines = historyEntries().size();
    runTo("00:58:30");
    EXPECT_EQ(historyEntries().size(), lines);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(engineBoard(i).phase(), 0) << i;
    EXPECT_TRUE(handlerErrors.empty());
}

// "Start All LE" pressed just before midnight, its dialog still asking for
// the hours: the midnight stop ends no run that has not started; the entry
// stays armed for the START that comes, and "Start All LE" stays waiting.
TEST_F(MidnightTest, ATimedRunNotStartedYetIsNotEndedByMidnight) {
    startUp();
    setClock(2026, 12, 14, 23, 59, 40);
    runTo("23:59:50");
    log().StartAllLE.userClick();
    advance(30);
    runTo("00:00:10");
    EXPECT_TRUE(station().OperationDuration.loaded());
    EXPECT_EQ(s().OpDurationActive[8], 1);
    EXPECT_FALSE(log().StartAllLE.enabled());
    EXPECT_EQ(w().Label180.caption(), "");
    EXPECT_TRUE(historyWith("(midnight)").empty());  // no engine ran
}

}  // namespace
}  // namespace le
