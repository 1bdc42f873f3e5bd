// A start carried to its board and said ended (not taken, not confirmed) is
// followed for a bound of time, not to the first frames in phase 0: a board
// that takes it late within the bound is taken back and said; a board found
// running after the bound with no order of the station's is said once and
// never taken over; every stop, "Stop All LE" among them, reaches a board
// that latched a start it shows nothing of yet. Judged by the simulated
// boards.
#include <functional>
#include <string>
#include <vector>

#include "common/automatic_restarts.h"
#include "common/start_life.h"
#include "common/stop_orders.h"
#include "operation/engine_start.h"
#include "operation/engine_stop.h"
#include "common/start_on_wire.h"
#include "platform/dialogs.h"
#include "scheduler/operation_duration_form.h"
#include "state/colors.h"
#include "station/operation/start_account_fixture.h"

namespace le {
namespace {

const std::string NotTaken = "LE1  Start not taken, LE not started ";
const std::string LinkLost = "LE1  Link lost, start not confirmed ";
const std::string ConfirmedLate = "LE1  Start confirmed late, LE running ";

struct LateStartWatchTest : StartAccountTest {
    bool said(const std::string& line) { return !historyWith(line).empty(); }
    void awaitSaid(const std::string& line, long long withinMs = 30000) {
        for (long long t = 0; t < withinMs && !said(line); t += 100) advance(100);
        ASSERT_TRUE(said(line)) << line;
    }
    // Engine 0's Normal row started on a board that takes its start `latchMs`
    // after the first answer that carried it, showing nothing meanwhile: the
    // start is said not taken at its bound and watched.
    void startTakenLate(long long latchMs) {
        engineBoard(0).setStartLatch(latchMs);
        chooseMode(0, ModeNormal);
        w().startButton(0).userClick();
        awaitSaid(NotTaken);
        ASSERT_TRUE(StartUnconfirmed(s(), 0));
        ASSERT_TRUE(engineBoard(0).latchedStartAt().has_value());
    }
    // The board of engine 0 never ran from now for `ms` (sampled as frames
    // come).
    bool restsFor(long long ms) {
        for (long long t = 0; t < ms; t += 100) {
            advance(100);
            if (runs(0)) return false;
        }
        return true;
    }
    // Engine i's board sends its next frames with the phases given (-1: its
    // own), as a line fault writes them.
    void framesReading(int i, std::vector<int> phases) { noisyPhases(i, phases); }
};

// A board that takes its start late, within the watch or after it.
struct LateTake {
    const char* name;
    long long latchMs;
    bool takenBack;
};

struct LateTakeTest : LateStartWatchTest, ::testing::WithParamInterface<LateTake> {};

TEST_P(LateTakeTest, IsTakenBackWithinTheWatchAndSaidOnceAfterIt) {
    const LateTake& c = GetParam();
    engines(1);
    Dialogs::instance().setTellingBoxesStand(true);
    startTakenLate(c.latchMs);
    const std::uint64_t box = boxes().back().serial;
    advance(c.latchMs + 10000);
    ASSERT_EQ(engineBoard(0).phase(), 5) << "the board took its start";
    if (c.takenBack) {
        EXPECT_TRUE(said(ConfirmedLate));
        EXPECT_EQ(s().StartStopCommand[0], 1);
        EXPECT_EQ(w().nameLabel(0).backColor(), ColorStarted);
        EXPECT_FALSE(Dialogs::instance().standing(box));
        EXPECT_EQ(listLinesSaying(RunningWithoutOrderLine(1)), 0);
    } else {
        EXPECT_FALSE(said(ConfirmedLate));
        EXPECT_NE(s().StartStopCommand[0], 1) << "taken over after its watch";
        EXPECT_NE(w().nameLabel(0).backColor(), ColorStarted);
        EXPECT_EQ(listLinesSaying(RunningWithoutOrderLine(1)), 1);
        EXPECT_EQ(historyWith(RunningWithoutOrderLine(1)).size(), 1u);
        advance(60000);
        EXPECT_EQ(listLinesSaying(RunningWithoutOrderLine(1)), 1) << "said once";
    }
    EXPECT_TRUE(handlerErrors.empty());
}

// The start goes at about 10:00:03 and is said not taken 10 s later; the
// watch runs 30 s from there.
INSTANTIATE_TEST_SUITE_P(Latches, LateTakeTest,
                         ::testing::Values(LateTake{"TwelveSeconds", 12000, true},
                                           LateTake{"TwentySeconds", 20000, true},
                                           LateTake{"FortyFiveSeconds", 45000, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A stop from any control, a second after the start was said not taken,
// reaches the board that latched it: it never runs.
struct StopOfLatchedStartTest : LateStartWatchTest, ::testing::WithParamInterface<StopControl> {};

TEST_P(StopOfLatchedStartTest, LeavesTheBoardAtRest) {
    engines(2);
    startTakenLate(12000);
    advance(1000);
    GetParam().stop(*this, 0);
    EXPECT_TRUE(restsFor(120000));
    EXPECT_FALSE(said(ConfirmedLate));
    EXPECT_TRUE(handlerErrors.empty());
}

INSTANTIATE_TEST_SUITE_P(Controls, StopOfLatchedStartTest, ::testing::ValuesIn(EveryStop()),
                         [](const auto& info) { return std::string(info.param.name); });

// "Stop All LE" after the watch ended, before the board takes its start: the
// stop goes to every board, whatever its frames showed.
TEST_F(LateStartWatchTest, StopAllReachesABoardWhoseWatchEnded) {
    engines(1);
    startTakenLate(50000);
    for (int k = 0; k < 600 && StartUnconfirmed(s(), 0); ++k) advance(100);
    ASSERT_FALSE(StartUnconfirmed(s(), 0));
    ASSERT_TRUE(engineBoard(0).latchedStartAt().has_value());
    log().StoptAllLE.userClick();
    EXPECT_EQ(s().StartStopCommand[0], 2);
    EXPECT_TRUE(restsFor(120000));
    EXPECT_EQ(listLinesSaying(RunningWithoutOrderLine(1)), 0);
    EXPECT_TRUE(handlerErrors.empty());
}

// Frames sent before the start ended decide nothing of its watch: two noisy
// frames read as a run before the end and one after it are no agreement.
TEST_F(LateStartWatchTest, FramesFromBeforeTheEndDecideNothing) {
    engines(1);
    engineBoard(0).setStartLatch(58000);
    chooseMode(0, ModeNormal);
    w().startButton(0).userClick();
    for (int k = 0; k < 200 && !StartOnTheWire(s(), 0); ++k) advance(50);
    ASSERT_TRUE(StartOnTheWire(s(), 0));
    // The last two frames before the take bound read as a run, and the first
    // one after it.
    const long long end = s().StartLives[0].sinceMs + StartTakeLimitMs;
    while (loop.nowMs() < end - 1000) advance(10);
    framesReading(0, {3, 3});
    ASSERT_TRUE(StartOnTheWire(s(), 0));
    while (!said(NotTaken) && loop.nowMs() < end + 1000) advance(10);
    ASSERT_TRUE(said(NotTaken));
    framesReading(0, {3});
    advance(2000);
    EXPECT_FALSE(said(ConfirmedLate));
    EXPECT_NE(s().StartStopCommand[0], 1);
    EXPECT_TRUE(StartUnconfirmed(s(), 0));
    EXPECT_TRUE(handlerErrors.empty());
}

// The board took its late start and stopped in its first frames: frames that
// agree on its stopping phase end the watch. A run started at the board
// afterwards, within what would have been the watch, is no start of the
// station's: said once, not taken over.
TEST_F(LateStartWatchTest, TheStoppingPhaseEndsTheWatch) {
    engines(1);
    failNextStart(0, 1, false);
    startTakenLate(12000);
    for (int k = 0; k < 100 && !nextStartFailed(); ++k) advance(100);
    ASSERT_TRUE(nextStartFailed());
    advance(4000);
    ASSERT_EQ(engineBoard(0).phase(), 0);
    EXPECT_FALSE(StartUnconfirmed(s(), 0));
    engineBoard(0).setStartLatch(0);
    startedAtTheBoard(0);
    advance(5000);
    ASSERT_EQ(engineBoard(0).phase(), 5);
    EXPECT_FALSE(said(ConfirmedLate));
    EXPECT_NE(s().StartStopCommand[0], 1);
    EXPECT_EQ(listLinesSaying(RunningWithoutOrderLine(1)), 1);
    EXPECT_TRUE(handlerErrors.empty());
}

// A board that heard its start and fell silent: the watch waits through the
// silence up to its bound of five minutes, whichever road created it.
struct SilentWatch {
    const char* name;
    long long silentMs;
    bool takenBack;
};

struct SilentWatchTest : LateStartWatchTest, ::testing::WithParamInterface<SilentWatch> {};

TEST_P(SilentWatchTest, WaitsThroughTheSilenceToItsBound) {
    const SilentWatch& c = GetParam();
    engines(1);
    chooseMode(0, ModeNormal);
    silentAfterCarry(0, c.silentMs);
    w().startButton(0).userClick();
    awaitSaid(LinkLost);
    advance(c.silentMs + 5000);
    ASSERT_EQ(engineBoard(0).phase(), 5);
    EXPECT_EQ(said(ConfirmedLate), c.takenBack);
    EXPECT_EQ(s().StartStopCommand[0] == 1, c.takenBack);
    EXPECT_EQ(listLinesSaying(RunningWithoutOrderLine(1)), c.takenBack ? 0 : 1);
    EXPECT_TRUE(handlerErrors.empty());
}

INSTANTIATE_TEST_SUITE_P(Silences, SilentWatchTest,
                         ::testing::Values(SilentWatch{"TwoMinutes", 120000, true},
                                           SilentWatch{"SixMinutes", 360000, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// "Stop All LE" during an engine's parameter read (the hardware-test Start,
// which gives no order before its read) names that engine: its board may run
// the start the read was for.
TEST_F(LateStartWatchTest, StopAllDuringAReadNamesTheEngine) {
    engines(1);
    once(0, StartStage::Reading, [this] { log().StoptAllLE.userClick(); });
    hardwareStart(0);
    advance(8000);
    EXPECT_TRUE(said("LE1  Off LE (Manual)"));
    EXPECT_FALSE(said("LE1  Starting LE"));
    EXPECT_EQ(engineBoard(0).phase(), 0);
    EXPECT_TRUE(handlerErrors.empty());
}


// A start that fails in its first frames at two frames a second: one frame
// in phase 1, two in its stopping phase (too few to agree on), then phase 0.
// No supervision saw its stop: it is said not restarted.
TEST_F(LateStartWatchTest, AStopTooShortToAgreeOnIsSaidNotRestarted) {
    startUp();
    sim::BoardConfig c = testConfig();
    c.periodMs = 500;
    c.stopPhaseMs = 1200;  // two frames
    sim::Board& b = addEngine(0, c);
    connect({0});
    setClock(2026, 12, 14, 10, 0, 0);
    bool failed = false;
    b.send = [&b, &failed, forward = b.send](std::string bytes) {
        forward(std::move(bytes));

        if (!failed && b.phase() == 1) {
            failed = true;
            b.stopOnItsOwn(false);
        }
    };
    chooseMode(0, ModeNormal);
    w().startButton(0).userClick();
    advance(10000);
    ASSERT_TRUE(failed);
    EXPECT_FALSE(said("Start not taken"));
    EXPECT_EQ(listLinesSaying(BackInPhase0NotRestartedLine(1)), 1);
    EXPECT_EQ(historyWith(BackInPhase0NotRestartedLine(1)).size(), 1u);
    EXPECT_NE(w().nameLabel(0).backColor(), ColorStarted);
    advance(90000);
    EXPECT_EQ(restartLines(), 0) << lastRestartLine();
    EXPECT_EQ(engineBoard(0).phase(), 0);
    EXPECT_TRUE(handlerErrors.empty());
}

// A start whose read ended in time but that a wait under it held past the
// read's bounds is withdrawn with the order given for it, the operator's
// press or a schedule's: the board never gets it.
struct HeldStart {
    const char* name;
    std::function<void(LateStartWatchTest&)> give;
};

struct HeldTooLongTest : LateStartWatchTest, ::testing::WithParamInterface<HeldStart> {};

TEST_P(HeldTooLongTest, TakesItsOrderAlong) {
    engines(1);
    chooseMode(0, ModeNormal);
    // Another handler's wait of 25 s inside the read.
    once(0, StartStage::Reading, [this] {
        const long long until = loop.nowMs() + 25000;
        loop.runUntil([&] { return loop.nowMs() >= until; }, 30000);
    });
    const long long pressed = loop.nowMs();
    loop.postAt(loop.nowMs(), [this] { GetParam().give(*this); });
    advance(30000);
    ASSERT_TRUE(said("LE1  Start held too long, LE not started "));
    EXPECT_NE(s().StartStopCommand[0], 1);
    EXPECT_EQ(carriedTo(0, pressed), 0);
    EXPECT_EQ(engineBoard(0).phase(), 0);
    EXPECT_TRUE(handlerErrors.empty());
}

INSTANTIATE_TEST_SUITE_P(Givers, HeldTooLongTest,
                         ::testing::Values(HeldStart{"RowStart", [](LateStartWatchTest& t) { t.w().startButton(0).userClick(); }},
                                           HeldStart{"Schedule",
                                                     [](LateStartWatchTest& t) {
                                                         GiveStartCommand(t.s(), 0);
                                                         LectParamStamp(t.station(), 0, StartBy::Schedule);
                                                     }}),
                         [](const auto& info) { return std::string(info.param.name); });

// A schedule's start leaves an alarm's hold as it stands: only the
// operator's start lifts it.
TEST_F(LateStartWatchTest, AScheduleStartLeavesTheAlarmHold) {
    engines(2);
    StartCollectiveStop(station());
    EXPECT_TRUE(AutomaticRestartsDisarmed(s(), 1)) << "held from the alarm's moment";
    advance(10000);
    LectParamStamp(station(), 0, StartBy::Schedule);
    advance(5000);
    EXPECT_TRUE(AutomaticRestartsDisarmed(s(), 0));
    hardwareStart(1);
    advance(5000);
    EXPECT_FALSE(AutomaticRestartsDisarmed(s(), 1));
    EXPECT_TRUE(handlerErrors.empty());
}

// A timed run whose engine the supervision restarts after the board's own
// stop, the restart not made (the board silent): the run is over and leaves
// no end armed; a later start on the Normal row runs past its hour.
TEST_F(LateStartWatchTest, AScheduleStartNotMadeLeavesNoTimedEnd) {
    engines(1);
    chooseMode(0, ModeNormal);
    timedStart(0, "1");
    advance(8000);
    ASSERT_EQ(engineBoard(0).phase(), 5);
    ASSERT_EQ(s().OpDurationActive[0], 1);
    stopsOnItsOwn(0, true);
    advance(8000);
    ASSERT_EQ(engineBoard(0).phase(), 0);
    // Silent as the supervision's wait ends: its restart's read fails.
    for (int k = 0; k < 800 && s().RestartWait[0] < 59; ++k) advance(100);
    engineBoard(0).setSilent(true);
    advance(20000);
    ASSERT_EQ(restartLines(), 1) << "the supervision's restart";
    ASSERT_TRUE(said("LE1  Settings not read, LE not started "));
    EXPECT_EQ(s().OpDurationActive[0], 0);
    engineBoard(0).setSilent(false);
    advance(5000);
    chooseMode(0, ModeNormal);
    w().startButton(0).userClick();
    advance(8000);
    ASSERT_EQ(engineBoard(0).phase(), 5);
    jumpTo("10:59:00", false);
    jumpTo("11:00:00", false);
    advance(5000);
    EXPECT_EQ(engineBoard(0).phase(), 5) << "stopped by the end of a run that was over";
    EXPECT_TRUE(handlerErrors.empty());
}

// "Start All LE" given while an engine is still in a long stopping phase (its
// board rests 20 s, longer than the walk waits for it): the walk marks it
// and puts it under the Normal supervision, which starts it once its stop is
// done, as the stopping phase it stands in shows, though the tick that first
// saw that phase had no supervision to give it to.
TEST_F(LateStartWatchTest, StartAllOverALongStopRestartsItOnceItsStopIsDone) {
    startUp();
    sim::BoardConfig c = testConfig();
    c.stopPhaseMs = 20000;
    addEngine(0, c);
    connect({0});
    setClock(2026, 12, 14, 10, 0, 0);
    startNormal(0);
    hardwareStop(0);
    advance(3000);
    ASSERT_EQ(engineBoard(0).phase(), 6);
    DemarrageCollectif(station());
    EXPECT_TRUE(said("LE1  In phase 6, LE not started "));
    advance(30000);
    ASSERT_EQ(engineBoard(0).phase(), 0);
    advance(70000);
    EXPECT_EQ(restartLines(), 1);
    EXPECT_EQ(engineBoard(0).phase(), 5);
    EXPECT_TRUE(handlerErrors.empty());
}

// A schedule's stop (the end of a timed run's hours, midnight) given while the
// run's start is said not confirmed (its board heard it and fell silent) ends
// the watch and reaches the board when it talks again: the board, which ran
// the start meanwhile, is stopped, and nothing is taken back.
struct ScheduleStop {
    const char* name;
    const char* at;
    bool nextDay;
};

struct ScheduleStopOfUnconfirmedTest : LateStartWatchTest, ::testing::WithParamInterface<ScheduleStop> {};

TEST_P(ScheduleStopOfUnconfirmedTest, EndsTheWatchAndReachesTheBoard) {
    const ScheduleStop& c = GetParam();
    engines(1);
    chooseMode(0, ModeNormal);
    silentAfterCarry(0, 60000);
    timedStart(0, "1");
    awaitSaid(LinkLost);
    ASSERT_TRUE(StartUnconfirmed(s(), 0));
    // The minute before, then the stop's own minute, as the clock runs.
    jumpTo(secondAfter(c.at, -60), false);
    jumpTo(c.at, c.nextDay);
    EXPECT_EQ(s().StartStopCommand[0], 2) << "the schedule's stop passed the engine over";
    EXPECT_FALSE(StartUnconfirmed(s(), 0)) << "the stop left the watch";
    advance(70000);
    EXPECT_EQ(engineBoard(0).phase(), 0);
    EXPECT_FALSE(said(ConfirmedLate));
    EXPECT_TRUE(handlerErrors.empty());
}

INSTANTIATE_TEST_SUITE_P(Stops, ScheduleStopOfUnconfirmedTest,
                         ::testing::Values(ScheduleStop{"TimedEnd", "11:00:00", false},
                                           ScheduleStop{"Midnight", "00:00:00", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace le
