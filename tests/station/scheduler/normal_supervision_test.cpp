// The Normal supervision: an engine that stops on its own is started again
// after its wait, with the wait bar and a restart line; three restarts a
// day; the midnight stop is planned and never restarted.
#include <functional>

#include "common/board_phase.h"
#include "link/port_activation.h"
#include "operation/engine_start.h"
#include "state/colors.h"
#include "station/scheduler/schedule_modes_fixture.h"

namespace le {
namespace {

struct NormalSupervisionTest : ScheduleModesTest {
    // Runs on until a new restart line appears (at most `ticks` ticks).
    bool awaitRestart(int ticks) {
        const int before = restartLines();
        for (int k = 0; k < ticks && restartLines() == before; ++k) nextTick();
        return restartLines() > before;
    }
    // LE1 (quick frames, a stopping phase of `stopPhaseMs`) and LE2 run in
    // Normal mode; LE2 has stopped on its own and its wait is over: the next
    // tick restarts it through its read. LE1's board.
    sim::Board& le1BesideLE2sRestart(long long stopPhaseMs) {
        startUp();
        sim::BoardConfig quick = testConfig();
        quick.periodMs = 100;
        quick.stopPhaseMs = stopPhaseMs;
        sim::Board& le1 = addEngine(0, quick);
        addModeEngine(1);
        connect({0, 1});
        setClock(2026, 12, 14, 10, 0, 0);
        startNormal(0);
        startNormal(1);
        runTo("10:01:00");
        stopAndAwaitFirstSecond(1);
        return le1;
    }
};

// The board stops on its own reporting the stop in slot 2, or keeping the
// start it had there: either way the start order stands, the supervision
// counts, and no answer carries the start to the board in phase 0 before the
// restart gives a new one through the start road.
struct UnplannedStopTest : NormalSupervisionTest, ::testing::WithParamInterface<bool> {};

TEST_P(UnplannedStopTest, IsRestartedAtTheSixtyFirstSecond) {
    const bool reportsStop = GetParam();
    startUp();
    sim::Board& le3 = addModeEngine(2);
    connect({2});
    setClock(2026, 12, 14, 14, 3, 0);
    startNormal(2);
    runTo("14:04:48");
    PictureBox& waitBar = log().Picture15;

    const long long stoppedAt = loop.nowMs();
    stopsOnItsOwn(2, reportsStop);
    for (int k = 0; k < 10 && s().RestartWait[2] == 0; ++k) nextTick();
    ASSERT_EQ(s().RestartWait[2], 1);
    const std::string first = s().CurrentTimeText;
    EXPECT_TRUE(waitBar.visible());
    EXPECT_EQ(s().WaitBarLength, 27);
    EXPECT_EQ(waitBar.point(20, 300), ColorCyan);
    EXPECT_EQ(printedAt(waitBar, 100, 50), "Wait ...");
    runTo(secondAfter(first, 29));
    EXPECT_EQ(s().WaitBarLength, 810);
    runTo(secondAfter(first, 59));
    EXPECT_EQ(s().RestartWait[2], 60);
    EXPECT_EQ(s().WaitBarLength, 1620);
    EXPECT_EQ(restartLines(), 0);
    EXPECT_EQ(le3.phase(), 0);
    // The board took its start long before: no answer carries it, from its
    // stopping phase on. (An answer's slot 1 echoes the phase of the frame
    // it answers.)
    bool stopping = false, back = false;
    for (const Answer& a : answersFrom(2, stoppedAt)) {
        stopping = stopping || a.bytes[1] == 6;
        back = back || a.bytes[1] == 0;
        EXPECT_NE(a.bytes[2], 1) << "the start went to the board in phase " << int(a.bytes[1]);
    }
    EXPECT_TRUE(stopping && back);
    const long long restartAt = loop.nowMs();
    runTo(secondAfter(first, 60));
    EXPECT_EQ(listLines().back(), " ------> restart  1  (14h05)  LE-3");
    EXPECT_FALSE(waitBar.visible());
    EXPECT_EQ(s().WaitBarLength, 0);
    EXPECT_EQ(s().NormalRestartCount[2], 1);
    advance(6000);
    EXPECT_EQ(le3.phase(), 5);  // started again, after a parameter read
    bool read = false;
    for (const Answer& a : answersFrom(2, restartAt)) read = read || a.bytes[0] == 2;
    EXPECT_TRUE(read) << "restarted without its parameter read";
    EXPECT_EQ(historyWith("LE3  Starting LE ").size(), 2u);
    EXPECT_TRUE(historyWith("not restarted").empty()) << "a stop of its own is not said";
    EXPECT_TRUE(handlerErrors.empty());
}

// Line faults while LE1 runs (three frames read as phase 6, one at a time,
// two read as phase 0 in a row, and two one clean frame apart) mark no stop,
// count no wait and say nothing. Then its board is reset, never a stop of
// its own: the station says so once and shows the row stopped, and no
// restart comes, judged by the board.
TEST_F(NormalSupervisionTest, NoisyFramesAndAResetAreNoStopOfItsOwn) {
    startUp();
    addModeEngine(0);
    connect({0});
    setClock(2026, 12, 14, 10, 0, 0);
    startNormal(0);
    runTo("10:01:00");
    const long long from = loop.nowMs();
    for (const std::vector<int>& noise : std::vector<std::vector<int>>{{6}, {6}, {6}, {0, 0}, {0, -1, 0}}) {
        noisyPhases(0, noise);
        advance(3000);
    }
    EXPECT_EQ(s().PhaseSixSeen[0], 0);
    EXPECT_EQ(s().RestartWait[0], 0);
    EXPECT_TRUE(historyWith("not restarted").empty());
    EXPECT_EQ(w().nameLabel(0).backColor(), ColorStarted);
    EXPECT_EQ(engineBoard(0).phase(), 5);
    for (const Answer& a : answersFrom(0, from)) EXPECT_EQ(a.bytes[2], 0);

    sim::Board& reset = resetBoard(0);
    runTo("10:03:30");  // well past a wait of 60 s
    EXPECT_EQ(reset.phase(), 0) << "restarted";
    EXPECT_EQ(restartLines(), 0);
    EXPECT_EQ(historyWith("LE1  Back in phase 0: LE not restarted ").size(), 1u);
    EXPECT_EQ(s().NormalRestartCount[0], 0);
    EXPECT_EQ(s().StartStopCommand[0], 1) << "the order stands";
    EXPECT_EQ(w().nameLabel(0).backColor(), ColorIdle);
    EXPECT_TRUE(handlerErrors.empty());
}

// The wait after a stop of its own pauses while the board is silent (a
// silent board's last phase is no phase), and goes on when it talks again:
// the restart comes after 60 s counted in phase 0.
TEST_F(NormalSupervisionTest, TheWaitPausesWhileTheBoardIsSilent) {
    startUp();
    sim::Board& le1 = addModeEngine(0);
    connect({0});
    setClock(2026, 12, 14, 10, 0, 0);
    startNormal(0);
    runTo("10:01:00");
    const std::string first = stopAndAwaitFirstSecond(0);
    runTo(secondAfter(first, 20));
    const long waited = s().RestartWait[0];
    le1.setSilent(true);
    runTo(secondAfter(first, 90));
    EXPECT_LE(s().RestartWait[0], waited + 4);  // the few seconds before it counts as silent
    EXPECT_EQ(restartLines(), 0);
    le1.setSilent(false);
    ASSERT_TRUE(awaitRestart(80));
    advance(6000);
    EXPECT_EQ(le1.phase(), 5);
    EXPECT_TRUE(handlerErrors.empty());
}

// A stop of its own with line faults in it (a frame of its stopping phase
// read as 5, one in phase 0 read as 6) is still seen and waited for: the
// restart comes after 60 s in phase 0, with its parameter read.
TEST_F(NormalSupervisionTest, AStopOfItsOwnWithNoisyFramesIsRestarted) {
    startUp();
    sim::Board& le2 = addModeEngine(1);
    connect({1});
    setClock(2026, 12, 14, 10, 0, 0);
    startNormal(1);
    runTo("10:01:00");
    stopsOnItsOwn(1);
    noisyPhases(1, {-1, 5});
    for (int k = 0; k < 20 && le2.phase() != 0; ++k) advance(500);
    noisyPhases(1, {-1, -1, 6});
    for (int k = 0; k < 10 && s().RestartWait[1] == 0; ++k) nextTick();
    ASSERT_EQ(s().RestartWait[1], 1);
    const std::string first = s().CurrentTimeText;
    runTo(secondAfter(first, 59));
    EXPECT_EQ(restartLines(), 0);
    const long long restartAt = loop.nowMs();
    runTo(secondAfter(first, 60));
    EXPECT_EQ(restartLines(), 1);
    advance(6000);
    EXPECT_EQ(le2.phase(), 5);
    bool read = false;
    for (const Answer& a : answersFrom(1, restartAt)) read = read || a.bytes[0] == 2;
    EXPECT_TRUE(read) << "restarted without its parameter read";
    EXPECT_TRUE(historyWith("not restarted").empty());
    EXPECT_TRUE(handlerErrors.empty());
}

INSTANTIATE_TEST_SUITE_P(StopInSlot2, UnplannedStopTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Reported" : "StartKept");
                         });

// A stop of its own that comes and goes while the tick waits inside another
// engine's restart read: LE2's restart waits for its parameters while LE1,
// whose step has already run in that tick, passes through a short stopping
// phase back to phase 0. The next tick still finds the stop, and LE1 is
// restarted in its turn.
TEST_F(NormalSupervisionTest, AStopWhileTheTickWaitsInAnotherRestartIsNotForgotten) {
    sim::Board& le1 = le1BesideLE2sRestart(700);  // over before the read it falls into ends
    // LE1 stops as soon as LE2's restart read is under way inside the tick.
    bool stopped = false;
    std::function<void()> poll = [&] {
        if (s().StartLives[1].stage == StartStage::Reading) {
            stopsOnItsOwn(0);
            stopped = true;
        } else {
            loop.postAt(loop.nowMs() + 10, poll);
        }
    };
    loop.postAt(loop.nowMs() + 10, poll);
    ASSERT_TRUE(awaitRestart(75));
    ASSERT_TRUE(stopped);
    ASSERT_EQ(le1.phase(), 0) << "the stop did not end within the read";
    EXPECT_TRUE(awaitRestart(75));
    EXPECT_EQ(restartLines(), 2);
    advance(6000);
    EXPECT_EQ(le1.phase(), 5);
    EXPECT_TRUE(historyWith("not restarted").empty());
    EXPECT_TRUE(handlerErrors.empty());
}

// The same stop, and LE1's port closed and opened again before its frames
// agree it is back in phase 0, all while the tick waits: the supervision
// will restart it (it saw the stopping phase, though no tick has taken it
// yet), so nothing says it is not restarted, and it is restarted.
TEST_F(NormalSupervisionTest, AStopSeenBeforeALostLinkIsRestartedAndNotSaidNotRestarted) {
    sim::Board& le1 = le1BesideLE2sRestart(500);
    // Inside LE2's restart read: LE1 stops on its own (keeping its start in
    // slot 2), and once its frames agree on the stopping phase its port is
    // closed and opened again.
    bool reopened = false;
    std::function<void()> poll = [&] {
        if (s().StartLives[1].stage == StartStage::Reading && le1.phase() == 5) stopsOnItsOwn(0, false);
        if (KnownPhase(s(), 0) == 6 && s().StartLives[1].stage == StartStage::Reading) {
            CloseEnginePort(station(), 0);
            ActivationCOM(station());
            reopened = true;
            return;
        }
        loop.postAt(loop.nowMs() + 10, poll);
    };
    loop.postAt(loop.nowMs() + 10, poll);
    ASSERT_TRUE(awaitRestart(75));
    ASSERT_TRUE(reopened);
    EXPECT_EQ(KnownPhase(s(), 0), 0);
    EXPECT_TRUE(awaitRestart(75));
    advance(6000);
    EXPECT_EQ(le1.phase(), 5);
    EXPECT_TRUE(historyWith("not restarted").empty());
    EXPECT_TRUE(handlerErrors.empty());
}

// "Stop LE" of the trace menu during the wait ends it for good: once the
// mode is chosen again and the engine started, nothing of that wait is
// carried into the new run, and its next unplanned stop is waited for in
// full.
TEST_F(NormalSupervisionTest, StopLeDuringTheWaitLeavesNothingForTheNextRun) {
    startUp();
    sim::Board& le3 = addModeEngine(2);
    connect({2});
    setClock(2026, 12, 14, 14, 3, 0);
    startNormal(2);
    runTo(secondAfter(stopAndAwaitFirstSecond(2), 10));
    log().Picture13.userMouseDown(MouseEvent{2, 0, 5000, 1000});  // LE3's strip
    ASSERT_EQ(s().TracedLE, 2);
    log().mnuStopLEx.userClick();
    advance(5000);
    EXPECT_EQ(restartLines(), 0);

    startNormal(2);
    EXPECT_EQ(s().RestartWait[2], 0);
    const std::string first = stopAndAwaitFirstSecond(2);
    runTo(secondAfter(first, 59));
    EXPECT_EQ(restartLines(), 0);
    runTo(secondAfter(first, 60));
    EXPECT_EQ(restartLines(), 1);
    advance(6000);
    EXPECT_EQ(le3.phase(), 5);
    EXPECT_TRUE(handlerErrors.empty());
}

TEST_F(NormalSupervisionTest, SulphurLampWaitsSevenHundredAndEightySeconds) {
    startUp();
    addModeEngine(5);
    connect({5});
    sulphur(5);
    setClock(2026, 12, 14, 9, 0, 0);
    startNormal(5);
    const std::string first = stopAndAwaitFirstSecond(5);
    runTo(secondAfter(first, 389));
    EXPECT_EQ(s().WaitBarLength, 810);
    runTo(secondAfter(first, 779));
    EXPECT_EQ(s().WaitBarLength, 1620);
    EXPECT_EQ(restartLines(), 0);
    runTo(secondAfter(first, 780));
    EXPECT_EQ(restartLines(), 1);
    EXPECT_TRUE(handlerErrors.empty());
}

// Three restarts a day: the fourth stop of the day is not restarted and
// shows no bar; the midnight stop is not restarted either; the next day the
// budget is whole again.
TEST_F(NormalSupervisionTest, ThreeRestartsADayAndNoneAfterMidnight) {
    startUp();
    sim::Board& le3 = addModeEngine(2);
    connect({2});
    setClock(2026, 12, 14, 23, 40, 0);
    startNormal(2);
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        stopsOnItsOwn(2);
        ASSERT_TRUE(awaitRestart(70));
        advance(6000);
        ASSERT_EQ(le3.phase(), 5);
    }
    stopsOnItsOwn(2);
    for (int k = 0; k < 10; ++k) nextTick();
    EXPECT_GT(s().RestartWait[2], 0);
    EXPECT_FALSE(log().Picture15.visible());
    EXPECT_FALSE(awaitRestart(60));
    EXPECT_EQ(s().RestartWait[2], 0);  // the wait ran out: nothing but a new wait after a new stop
    EXPECT_EQ(le3.phase(), 0);
    EXPECT_EQ(s().NormalRestartCount[2], 3);

    // Started by hand, running at midnight: stopped, and not restarted.
    ASSERT_TRUE(LectParamStamp(station(), 2));
    runTo("23:59:30");
    ASSERT_EQ(le3.phase(), 5);
    runTo("00:05:00");
    EXPECT_EQ(le3.phase(), 0);
    EXPECT_EQ(restartLines(), 3);
    EXPECT_EQ(s().NormalRestartCount[2], 0);

    jumpTo("08:00:00", false);
    ASSERT_TRUE(LectParamStamp(station(), 2));
    advance(5000);
    stopsOnItsOwn(2);
    ASSERT_TRUE(awaitRestart(70));
    EXPECT_EQ(listLines().back(), " ------> restart  1  (08h01)  LE-3");
    EXPECT_TRUE(handlerErrors.empty());
}

// The midnight stop of a board that rests 90 s in its stopping phase, as a
// real one does, past the stop minute: line faults that read frames of that
// rest as phase 0 do not end the planned stop, so it is never taken for a
// stop of its own and the engine is not restarted.
TEST_F(NormalSupervisionTest, NoisyFramesOfAPlannedStopDoNotEndIt) {
    startUp();
    sim::BoardConfig c = testConfig();
    c.stopPhaseMs = 90000;
    sim::Board& le1 = addEngine(0, c);
    connect({0});
    setClock(2026, 12, 14, 23, 58, 0);
    startNormal(0);
    runTo("00:00:30");
    ASSERT_EQ(le1.phase(), 6);
    runTo("00:01:05");
    for (int k = 0; k < 10; ++k) {
        noisyPhases(0, {0, 0});
        advance(1000);
    }
    runTo("00:04:00");
    EXPECT_EQ(le1.phase(), 0);
    EXPECT_EQ(restartLines(), 0);
    EXPECT_EQ(s().NormalRestartCount[0], 0);
    EXPECT_TRUE(handlerErrors.empty());
}

}  // namespace
}  // namespace le
