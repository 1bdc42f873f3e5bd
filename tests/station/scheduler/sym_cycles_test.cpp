// The Sym day/night cycles: the cycle timer's stops and starts, its history
// lines and progress, the end of the series, the minutes test mode, and the
// supervision of the day half only.
#include "station/scheduler/schedule_modes_fixture.h"

namespace le {
namespace {

struct SymCyclesTest : ScheduleModesTest {
    // Row i chosen "Sym", its cycle set, Start pressed at hh:mm:00.
    void startCycles(int i, int length, const std::string& maxCycles, const std::string& at,
                     bool minutesMode = false) {
        chooseMode(i, ModeSymmetric);
        setCycle(i, length, maxCycles, minutesMode);
        runTo(at);
        w().startButton(i).userClick();
        ASSERT_TRUE(w().symTimer(i).enabled());
        ASSERT_EQ(s().StartStopCommand[i], 1);
    }
};

TEST_F(SymCyclesTest, TwoHourCycleOnceStopsAtNineAndEndsAtTen) {
    startUp();
    sim::Board& le1 = addModeEngine(0);
    connect({0});
    setClock(2026, 12, 14, 7, 59, 0);
    startCycles(0, 2, "1", "08:00:00");
    EXPECT_EQ(s().SymMaxCycles[0], "1");
    advance(5000);
    EXPECT_EQ(le1.phase(), 5);

    runTo("08:01:01");
    EXPECT_EQ(w().Label25.caption(), "16");
    EXPECT_EQ(s().SymBarX[0], 8);
    runTo("08:10:01");
    EXPECT_EQ(w().Label25.caption(), "160");
    PictureBox& bar = w().dayBar(0);
    // One step late: after the tenth step the bar reaches 72 twips.
    EXPECT_EQ(bar.point(40, 300), ColorGreen);
    EXPECT_EQ(bar.point(120, 300), ColorBarIdle);
    EXPECT_EQ(log().Label26[0].backColor(), ColorRunning);

    runTo("08:59:59");
    EXPECT_EQ(s().StartStopCommand[0], 1);
    runTo("09:00:01");
    EXPECT_EQ(s().StartStopCommand[0], 2);
    EXPECT_EQ(s().SymNight[0], 1);
    advance(5000);
    EXPECT_EQ(le1.phase(), 0);

    runTo("09:59:59");
    EXPECT_TRUE(historyWith("Cycle(s)").empty());
    runTo("10:00:01");
    EXPECT_EQ(historyEntries().back(), "000    Cycle(s) : 0000001");
    EXPECT_EQ(w().Label32.caption(), "1");
    EXPECT_FALSE(w().symTimer(0).enabled());
    EXPECT_EQ(bar.point(944, 100), ColorBlack);  // the end line
    EXPECT_EQ(s().StartStopCommand[0], 2);
    runTo("10:10:00");
    EXPECT_EQ(le1.phase(), 0);
    EXPECT_EQ(restartLines(), 0);
    EXPECT_TRUE(handlerErrors.empty());
}

TEST_F(SymCyclesTest, ThreeCyclesStartAtTenAndTwelveAndStopAtNineElevenAndOne) {
    startUp();
    sim::Board& le2 = addModeEngine(1);
    connect({1});
    setClock(2026, 12, 14, 7, 59, 0);
    startCycles(1, 2, "3", "08:00:00");
    struct Step {
        const char* at;
        int command;
        int phase;
    };
    for (const Step& step : {Step{"08:59:50", 1, 5}, Step{"09:00:10", 2, 0}, Step{"09:59:50", 2, 0},
                             Step{"10:00:10", 1, 5}, Step{"11:00:10", 2, 0}, Step{"12:00:10", 1, 5},
                             Step{"13:00:10", 2, 0}, Step{"14:00:10", 2, 0}, Step{"15:00:10", 2, 0}}) {
        SCOPED_TRACE(step.at);
        runTo(step.at);
        EXPECT_EQ(s().StartStopCommand[1], step.command);
        EXPECT_EQ(le2.phase(), step.phase);
    }
    EXPECT_EQ(historyWith("Cycle(s)"), (std::vector<std::string>{"000    Cycle(s) : 0000001",
                                                                  "000    Cycle(s) : 0000002",
                                                                  "000    Cycle(s) : 0000003"}));
    EXPECT_EQ(w().Label32.caption(), "3");
    EXPECT_FALSE(w().symTimer(1).enabled());
    EXPECT_EQ(restartLines(), 0);
    EXPECT_TRUE(handlerErrors.empty());
}

// Day halves across midnight. LE1's 2-hour cycle started at 23:30 is in its
// day half until 00:30: stopped at 00:00 with every engine, it runs again
// once the stop minute is over, started as every start the station orders,
// with its parameter read (a planned start: no restart is used), and stops
// at 00:30 as its cycle says. LE2's 4-hour cycle started at 22:00 ends its
// day half at 00:00: it stays off until its next day at 02:00.
TEST_F(SymCyclesTest, DayHalfAcrossMidnightRunsOnAfterTheStopMinute) {
    startUp();
    sim::Board& le1 = addModeEngine(0);
    sim::Board& le2 = addModeEngine(1);
    connect({0, 1});
    setClock(2026, 12, 14, 21, 59, 0);
    startCycles(1, 4, "3", "22:00:00");
    startCycles(0, 2, "3", "23:30:00");
    struct Step {
        const char* at;
        int le1Phase;
        int le2Phase;
    };
    long readsBefore = 0;
    for (const Step& step : {Step{"23:59:50", 5, 5}, Step{"00:00:30", 0, 0}, Step{"00:02:00", 5, 0},
                             Step{"00:29:50", 5, 0}, Step{"00:30:10", 0, 0}, Step{"01:30:10", 5, 0},
                             Step{"02:00:10", 5, 5}}) {
        SCOPED_TRACE(step.at);
        runTo(step.at);
        EXPECT_EQ(le1.phase(), step.le1Phase);
        EXPECT_EQ(le2.phase(), step.le2Phase);
        if (std::string(step.at) == "00:00:30") readsBefore = s().BankReplyCount[0];
        if (std::string(step.at) == "00:02:00") {
            EXPECT_EQ(s().BankReplyCount[0], readsBefore + 1) << "resumed without its parameter read";
        }
    }
    // 23:30, the resume after midnight and the next cycle's day half at
    // 01:30: each went through the start road, read first.
    EXPECT_EQ(historyWith("LE1  Starting LE ").size(), 3u);
    EXPECT_EQ(restartLines(), 0);
    EXPECT_EQ(s().NormalRestartCount[0], 0);
    EXPECT_TRUE(handlerErrors.empty());
}

// LE1's day half from 23:30: its board, reset at 23:45, is said not
// restarted, and the midnight step does not take it for a day half that
// runs: no start after the stop minute, judged by the board. LE2's day half
// runs into midnight with its last frames before it read as phase 0 by a
// line fault: it is resumed after the stop minute.
TEST_F(SymCyclesTest, ABoardResetBeforeMidnightIsNotResumed) {
    startUp();
    addModeEngine(0);
    sim::Board& le2 = addModeEngine(1);
    connect({0, 1});
    setClock(2026, 12, 14, 23, 29, 0);
    startCycles(0, 2, "3", "23:30:00");
    startCycles(1, 2, "3", "23:31:00");
    runTo("23:45:00");
    sim::Board& le1 = resetBoard(0);
    runTo("23:46:00");
    EXPECT_EQ(historyWith("LE1  Back in phase 0: LE not restarted ").size(), 1u);
    runTo("23:59:59");
    noisyPhases(1, {0, 0});
    runTo("00:05:00");
    EXPECT_EQ(le1.phase(), 0) << "resumed";
    EXPECT_EQ(le2.phase(), 5) << "not resumed";
    EXPECT_EQ(historyWith("LE1  Starting LE ").size(), 1u);
    EXPECT_EQ(historyWith("LE2  Starting LE ").size(), 2u);
    EXPECT_EQ(restartLines(), 0);
    EXPECT_TRUE(handlerErrors.empty());
}

// LE3's day half runs into midnight, but its board stopped on its own 20 s
// before (through phase 6, so nothing is said; its start/stop slot still
// reports the start, so the start order stands): not running at the
// midnight stop, it is not resumed after the stop minute, judged by the
// board.
TEST_F(SymCyclesTest, ADayHalfWhoseBoardStoppedBeforeMidnightIsNotResumed) {
    startUp();
    sim::Board& le3 = addModeEngine(2);
    connect({2});
    setClock(2026, 12, 14, 23, 29, 0);
    startCycles(2, 2, "3", "23:30:00");
    runTo("23:59:40");
    ASSERT_EQ(le3.phase(), 5);
    stopsOnItsOwn(2, false);
    runTo("23:59:59");
    ASSERT_EQ(s().StartStopCommand[2], 1);
    runTo("00:05:00");
    EXPECT_EQ(le3.phase(), 0) << "resumed";
    EXPECT_TRUE(historyWith("not restarted").empty());
    EXPECT_EQ(historyWith("LE3  Starting LE ").size(), 1u);
    EXPECT_TRUE(handlerErrors.empty());
}

// A board that rests 90 s in its stopping phase after the midnight stop, as
// a real one does: its day half is resumed once it is back in phase 0, past
// the stop minute, with its parameter read.
TEST_F(SymCyclesTest, ADayHalfIsResumedOnceItsBoardHasRestedAfterMidnight) {
    startUp();
    sim::BoardConfig c = testConfig();
    c.stopPhaseMs = 90000;
    sim::Board& le1 = addEngine(0, c);
    connect({0});
    setClock(2026, 12, 14, 23, 29, 0);
    startCycles(0, 2, "3", "23:30:00");
    runTo("00:01:20");
    EXPECT_EQ(le1.phase(), 6);
    runTo("00:02:00");
    EXPECT_EQ(le1.phase(), 5) << "not resumed";
    EXPECT_EQ(historyWith("LE1  Starting LE ").size(), 2u);
    EXPECT_EQ(restartLines(), 0);
    EXPECT_TRUE(handlerErrors.empty());
}

// Minutes test mode, a setting of 2: a step every 2 seconds, the stop after
// 60 steps, the cycle over after 4 minutes.
TEST_F(SymCyclesTest, MinutesTestModeStopsAfterSixtyStepsAndEndsTheCycleAfterFourMinutes) {
    startUp();
    addModeEngine(2);
    connect({2});
    setClock(2026, 12, 14, 7, 59, 0);
    startCycles(2, 2, "1", "08:00:00", true);
    EXPECT_EQ(w().symTimer(2).interval(), 2000);
    runTo("08:01:57");
    EXPECT_EQ(s().StartStopCommand[2], 1);
    EXPECT_EQ(w().Label25.caption(), std::to_string(58 * 16));
    runTo("08:02:01");
    EXPECT_EQ(s().StartStopCommand[2], 2);
    runTo("08:03:58");
    EXPECT_TRUE(historyWith("Cycle(s)").empty());
    runTo("08:04:01");
    EXPECT_EQ(historyWith("Cycle(s)").size(), 1u);
    EXPECT_FALSE(w().symTimer(2).enabled());
    EXPECT_TRUE(handlerErrors.empty());
}

// An unplanned stop in a day half is restarted after 61 seconds in phase 0,
// without the wait bar; the stop of the night half is never restarted.
TEST_F(SymCyclesTest, UnplannedStopInTheDayIsRestartedButNotTheNight) {
    startUp();
    sim::Board& le4 = addModeEngine(3);
    connect({3});
    setClock(2026, 12, 14, 7, 59, 0);
    startCycles(3, 2, "3", "08:00:00");
    runTo("08:20:00");
    ASSERT_EQ(le4.phase(), 5);
    stopsOnItsOwn(3);
    bool barShown = false;
    for (int k = 0; k < 70 && restartLines() == 0; ++k) {
        nextTick();
        barShown = barShown || log().Picture15.visible();
    }
    EXPECT_EQ(listLines().back(), " ------> restart  1  (08h21)  LE-4");
    EXPECT_FALSE(barShown);
    advance(9000);
    EXPECT_EQ(le4.phase(), 5);

    runTo("09:30:00");
    EXPECT_EQ(le4.phase(), 0);
    EXPECT_EQ(restartLines(), 1);
    runTo("10:00:10");
    EXPECT_EQ(le4.phase(), 5);  // the next day half
    EXPECT_EQ(restartLines(), 1);
    EXPECT_TRUE(handlerErrors.empty());
}

}  // namespace
}  // namespace le
