// The station's account of a start follows the board and every stop: a
// start is carried until the board shows it heard it and never after; a
// start said unconfirmed that the board runs is taken back as made; a stop
// of one engine takes it out of a walk that has not reached it; a refused
// press takes away only what it added. Judged by the simulated boards.
#include <functional>
#include <string>
#include <vector>

#include "common/board_phase.h"
#include "common/start_life.h"
#include "common/start_on_wire.h"
#include "scheduler/operation_duration_form.h"
#include "service/ok_transfert_form.h"
#include "service/tests_materiel_form.h"
#include "state/colors.h"
#include "station/operation/start_account_fixture.h"

namespace le {
namespace {


// A board that takes a start and stops on its own within its first frames,
// at every start: one press starts it once. The start is said, and the board
// never gets it again, whatever it echoes in phase 0.
struct FailingBoardTest : StartAccountTest, ::testing::WithParamInterface<bool> {};

TEST_P(FailingBoardTest, OnePressStartsTheBoardOnce) {
    engines(1);
    countStarts(0);
    failEveryStart(0, GetParam());
    hardwareStart(0);
    advance(60000);
    EXPECT_EQ(startsObeyed(0), 1);
    EXPECT_EQ(historyWith("LE1  Starting LE ").size(), 1u);
    // The board took it (frames agreed on its stopping phase): a stop of
    // its own, never said as a start not taken.
    EXPECT_TRUE(historyWith("LE1  Start not taken").empty());
    EXPECT_TRUE(boxes().empty());
    // Its order stands as after any stop of its own (a board that asks to be
    // stopped has the stop), and no answer carries the start again.
    EXPECT_EQ(s().StartStopCommand[0], GetParam() ? 2 : 1);
    EXPECT_EQ(StartStopToSend(s(), 0), GetParam() ? 2 : 0);
    EXPECT_EQ(engineBoard(0).phase(), 0);
    EXPECT_TRUE(historyWith("LE1  Start confirmed late").empty());
    EXPECT_TRUE(handlerErrors.empty());
}

INSTANTIATE_TEST_SUITE_P(Echo, FailingBoardTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "StopReported" : "StartKept"); });

// A start the board took but whose life the station ended first: the
// station takes it back as made once frames agree the board runs it, shows
// it started, keeps its order, and a stop reaches it.
struct Unconfirmed {
    const char* name;
    // What keeps LE1's frames from showing the start taken, from the moment
    // the first answer carried it.
    std::function<void(StartAccountTest&, bool& noisy)> fault;
    long long faultMs;
    const char* said;
};

struct TakenBackTest : StartAccountTest, ::testing::WithParamInterface<Unconfirmed> {};

TEST_P(TakenBackTest, IsShownStartedWatchedAndStopped) {
    const Unconfirmed& c = GetParam();
    sim::Board& le1 = engines(1);
    bool noisy = false;
    everySecondFrameOff(0, noisy);
    chooseMode(0, ModeNormal);
    bool faulted = false;
    le1.onAnswer = [&](const sim::AnswerBytes& a) {
        answers[0].push_back({loop.nowMs(), a});
        if (a[2] != 1 || faulted) return;
        faulted = true;
        c.fault(*this, noisy);
        loop.postAt(loop.nowMs() + c.faultMs, [&] {
            noisy = false;
            le1.setSilent(false);
        });
    };
    w().startButton(0).userClick();
    advance(c.faultMs + 500);
    ASSERT_TRUE(faulted);
    EXPECT_EQ(historyWith(std::string("LE1  ") + c.said).size(), 1u);
    advance(5000);
    ASSERT_TRUE(runs(0));
    EXPECT_EQ(historyWith("LE1  Start confirmed late, LE running ").size(), 1u);
    EXPECT_EQ(s().StartStopCommand[0], 1);
    EXPECT_EQ(w().nameLabel(0).backColor(), ColorStarted);
    EXPECT_EQ(log().Label26[0].backColor(), ColorRunning);
    EXPECT_EQ(s().StartsOnWire[0].taken, true);

    log().StoptAllLE.userClick();
    advance(8000);
    EXPECT_EQ(le1.phase(), 0);
    EXPECT_TRUE(handlerErrors.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Ends, TakenBackTest,
    ::testing::Values(
        // Silent for 4 s right after the answer that carried the start.
        Unconfirmed{"SilenceAfterTheCarry",
                    [](StartAccountTest& t, bool&) { t.engineBoard(0).setSilent(true); }, 4000,
                    "Link lost, start not confirmed "},
        // Every second frame reads phase 0 until after the take bound.
        Unconfirmed{"NoisyUntilTheBound", [](StartAccountTest&, bool& noisy) { noisy = true; },
                    StartTakeLimitMs + 1000, "Start not taken, LE not started "}),
    [](const auto& info) { return std::string(info.param.name); });

// A Sym row's start taken back: its cycle runs again, and its night half
// stops the engine.
TEST_F(StartAccountTest, ASymRowTakenBackIsStoppedByItsNightHalf) {
    sim::Board& le1 = engines(1);
    chooseMode(0, ModeSymmetric);
    setCycle(0, 2, "3", true);  // two-minute half cycles
    bool silenced = false;
    le1.onAnswer = [&](const sim::AnswerBytes& a) {
        answers[0].push_back({loop.nowMs(), a});
        if (a[2] == 1 && !silenced) {
            silenced = true;
            le1.setSilent(true);
            loop.postAt(loop.nowMs() + 4000, [&] { le1.setSilent(false); });
        }
    };
    w().startButton(0).userClick();
    advance(10000);
    ASSERT_TRUE(silenced);
    ASSERT_EQ(historyWith("LE1  Start confirmed late, LE running ").size(), 1u);
    EXPECT_TRUE(w().symTimer(0).enabled());
    EXPECT_EQ(w().nameLabel(0).backColor(), ColorStarted);
    EXPECT_TRUE(runs(0));
    long long nightAt = -1;
    for (int k = 0; k < 600 && nightAt < 0; ++k) {
        advance(1000);
        if (s().SymNight[0] == 1) nightAt = loop.nowMs();
    }
    ASSERT_GE(nightAt, 0) << "the night half never came";
    advance(8000);
    EXPECT_FALSE(runs(0)) << "the night half did not stop it";
    EXPECT_TRUE(handlerErrors.empty());
}

// A stop of LE3, from each control that stops one engine, while "Start All
// LE" reads LE1: the walk starts LE2 and LE4 and never LE3.
struct StopDuringWalkTest : StartAccountTest, ::testing::WithParamInterface<StopControl> {};

TEST_P(StopDuringWalkTest, TakesTheEngineOutOfTheWalk) {
    engines(4);
    once(0, StartStage::Reading, [this] { GetParam().stop(*this, 2); });
    log().Label26[0].userMouseDown(MouseEvent{});
    log().MListeStartAllLE.userClick();
    advance(40000);
    for (int i : {0, 1, 3}) EXPECT_EQ(engineBoard(i).phase(), 5) << "LE" << i + 1;
    EXPECT_EQ(engineBoard(2).phase(), 0);
    for (const Answer& a : answers[2]) EXPECT_NE(a.bytes[2], 1) << "a start went to LE3 at " << a.atMs;
    EXPECT_TRUE(historyWith("LE3  Starting LE ").empty());
    EXPECT_NE(w().nameLabel(2).backColor(), ColorStarted);
    EXPECT_NE(s().StartStopCommand[2], 1);
    // It keeps the mode its stop gave it, not the walk's.
    EXPECT_EQ(s().StartModeTable(2, ModeStartAll), 0);
    EXPECT_TRUE(handlerErrors.empty());
}

INSTANTIATE_TEST_SUITE_P(Controls, StopDuringWalkTest, ::testing::ValuesIn(OneEngineStops()),
                         [](const auto& info) { return std::string(info.param.name); });

// A Normal row whose engine stops on its own, chosen again and started
// while its board stops: the press is refused and said, and the order that
// stood for the supervision stays, which restarts the engine after its wait.
TEST_F(StartAccountTest, ARefusedPressLeavesTheSupervisionsOrder) {
    sim::Board& le1 = engines(1);
    startNormal(0);
    stopsOnItsOwn(0);
    for (int k = 0; k < 100 && KnownPhase(s(), 0) != 6; ++k) advance(50);
    ASSERT_EQ(KnownPhase(s(), 0), 6);
    chooseMode(0, ModeNormal);
    const int order = s().StartStopCommand[0];
    ASSERT_NE(order, 0);
    w().startButton(0).userClick();
    EXPECT_EQ(boxes().back().text, "LE1  In phase 6, LE not started ");
    EXPECT_EQ(s().StartStopCommand[0], order);
    advance(90000);
    EXPECT_EQ(le1.phase(), 5) << "the supervision's restart did not come";
    EXPECT_TRUE(handlerErrors.empty());
}

// A start pressed while the board still runs after a stop, before frames
// agree on its stopping phase: said, and the stop stands and is carried out.
TEST_F(StartAccountTest, AStartPressedUnderAStopIsSaidAndTheStopStands) {
    sim::Board& le1 = engines(1);
    startNormal(0);
    hardwareStop(0);
    advance(200);
    ASSERT_EQ(KnownPhase(s(), 0), 5);
    chooseMode(0, ModeNormal);
    ASSERT_EQ(KnownPhase(s(), 0), 5);
    const long long pressed = loop.nowMs();
    w().startButton(0).userClick();
    EXPECT_EQ(boxes().back().text, "LE1  In phase 5, LE not started ");
    EXPECT_EQ(historyWith("LE1  In phase 5, LE not started ").size(), 1u);
    EXPECT_EQ(s().StartStopCommand[0], 2);
    advance(10000);
    EXPECT_EQ(le1.phase(), 0);
    for (const Answer& a : answersFrom(0, pressed)) EXPECT_NE(a.bytes[2], 1) << "a start at " << a.atMs;
    EXPECT_TRUE(handlerErrors.empty());
}

// "Start All LE" from its button with no port open: each engine in use is
// said, in the lists and in one box; the engines not in use are not.
TEST_F(StartAccountTest, StartAllWithNoPortOpenSaysEachEngineInUse) {
    startUp();
    for (int i : {0, 1}) {
        addModeEngine(i);
        station().SoftwareSettings().Check1[i].setValue(1);
    }
    log().StartAllLE.userClick();
    OperationDurationForm& d = station().OperationDuration();
    d.Text1.setText("1");
    d.STARTLEOpDuration.userClick();
    advance(1000);
    for (int n : {1, 2}) {
        const std::string line = "LE" + std::to_string(n) + "  Port closed, LE not started ";
        EXPECT_EQ(historyWith(line).size(), 1u) << n;
        EXPECT_NE(boxes().back().text.find(line), std::string::npos) << n;
    }
    EXPECT_TRUE(historyWith("LE3  Port closed").empty());
    EXPECT_TRUE(handlerErrors.empty());
}

// "Stop All LE" while a start's transfer notice stands takes the notice down
// with the start it ended: the next click is taken at once.
TEST_F(StartAccountTest, AStopTakesTheNoticeOfTheStartItEndedDown) {
    engines(1);
    chooseMode(0, ModeNormal);
    ScheduleModesTest::once([this] { return station().OKTransfert.loaded() && station().OKTransfert().visible(); },
                            [this] {
                                log().StoptAllLE.userClick();
                                EXPECT_FALSE(station().OKTransfert.loaded());
                                EXPECT_TRUE(log().StartAllLE.takesUserInput());
                            });
    w().startButton(0).userClick();
    advance(6000);
    EXPECT_EQ(historyWith("LE1  Stopped before the start went ").size(), 1u);
    EXPECT_EQ(engineBoard(0).phase(), 0);
    EXPECT_TRUE(handlerErrors.empty());
}

// A Sym row's start that is not made (a silent board) stops the row's cycle
// with it: no later day half starts the engine its row shows not started.
TEST_F(StartAccountTest, ASymStartNotMadeStopsItsCycle) {
    engines(1);
    countStarts(0);
    chooseMode(0, ModeSymmetric);
    setCycle(0, 1, "5", true);  // one-minute half cycles
    engineBoard(0).setSilent(true);
    advance(4000);
    w().startButton(0).userClick();
    advance(StartWaitLimitMs + 1000);
    ASSERT_EQ(historyWith("LE1  No communication, LE not started ").size(), 1u);
    EXPECT_NE(w().nameLabel(0).backColor(), ColorStarted);
    EXPECT_FALSE(w().symTimer(0).enabled());
    engineBoard(0).setSilent(false);
    advance(5 * 60000);
    EXPECT_EQ(startsObeyed(0), 0);
    EXPECT_EQ(engineBoard(0).phase(), 0);
    EXPECT_TRUE(handlerErrors.empty());
}

// "Start All LE" given while a Normal row's start is on the wire keeps that
// start's order: once it runs, its stop of its own is the supervision's to
// restart.
TEST_F(StartAccountTest, TheWalkKeepsTheOrderOfAStartOnTheWire) {
    engines(2);
    chooseMode(0, ModeNormal);
    once(0, StartStage::Sent, [this] {
        log().Label26[1].userMouseDown(MouseEvent{});
        log().MListeStartAllLE.userClick();
    });
    w().startButton(0).userClick();
    advance(15000);
    ASSERT_EQ(engineBoard(0).phase(), 5);
    EXPECT_EQ(s().StartStopCommand[0], 1);
    stopsOnItsOwn(0);
    advance(80000);
    EXPECT_EQ(restartLines(), 1) << "its stop of its own was not restarted";
    EXPECT_EQ(engineBoard(0).phase(), 5);
    EXPECT_TRUE(handlerErrors.empty());
}

// An engine "Start All LE" finds running (started by other means) counts as
// started: when its board comes back in phase 0 without a stop of its own
// (a reset), that is said and its row is shown stopped; and no start is
// left behind that ends with a false "not started".
TEST_F(StartAccountTest, AnEngineTheWalkFindsRunningCountsAsStarted) {
    engines(1);
    startedAtTheBoard(0);
    advance(5000);
    ASSERT_EQ(engineBoard(0).phase(), 5);
    const long long walk = loop.nowMs();
    log().Label26[0].userMouseDown(MouseEvent{});
    log().MListeStartAllLE.userClick();
    advance(StartTakeLimitMs + 5000);
    EXPECT_EQ(s().StartStopCommand[0], 1);
    EXPECT_EQ(carriedTo(0, walk), 0) << "started again";
    EXPECT_TRUE(historyWith("not started").empty());
    EXPECT_FALSE(StartUnderWay(s(), 0));
    resetBoard(0);
    advance(5000);
    EXPECT_EQ(historyWith("LE1  Back in phase 0: LE not restarted ").size(), 1u);
    EXPECT_NE(w().nameLabel(0).backColor(), ColorStarted);
    EXPECT_TRUE(handlerErrors.empty());
}

// A Normal row's start that waits for a silent board that meanwhile was
// started by other means: found running, it counts as started and is not
// ended later as a start not made.
TEST_F(StartAccountTest, AWaitingStartThatFindsItsEngineRunningEnds) {
    engines(1);
    startOnASilentBoard(0);
    startedAtTheBoard(0);
    engineBoard(0).setSilent(false);
    advance(StartTakeLimitMs + 8000);
    ASSERT_EQ(engineBoard(0).phase(), 5);
    EXPECT_TRUE(historyWith("not started").empty());
    EXPECT_FALSE(StartUnderWay(s(), 0));
    EXPECT_EQ(s().StartStopCommand[0], 1);
    EXPECT_TRUE(handlerErrors.empty());
}

// A Cancel after the start went to the board leaves that start to run: it
// is not said as cancelled (the board runs it, the row is only unmarked).
TEST_F(StartAccountTest, ACancelAfterTheStartWentDoesNotEndIt) {
    engines(1);
    chooseMode(0, ModeNormal);
    once(0, StartStage::Sent, [this] { w().cancelButton(0).userClick(); });
    w().startButton(0).userClick();
    advance(10000);
    EXPECT_EQ(engineBoard(0).phase(), 5);
    EXPECT_TRUE(historyWith("Start cancelled").empty());
    EXPECT_TRUE(handlerErrors.empty());
}

// A list mode chosen while the row's start reads its settings ends it as
// the operator's own act: a history line, no red line in the error list and
// no box.
TEST_F(StartAccountTest, AListModeOverAStartInItsReadIsNoFault) {
    engines(1);
    chooseMode(0, ModeNormal);
    const int lines = log().List4.listCount();
    once(0, StartStage::Reading, [this] { ChooseListMode(station(), 0, ModeNormal); });
    w().startButton(0).userClick();
    advance(8000);
    EXPECT_EQ(historyWith("LE1  Mode changed, LE not started ").size(), 1u);
    EXPECT_EQ(log().List4.listCount(), lines);
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(engineBoard(0).phase(), 0);
    EXPECT_TRUE(handlerErrors.empty());
}

}  // namespace
}  // namespace le
