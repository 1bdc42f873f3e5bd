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
#include "station/scheduler/schedule_modes_fixture.h"

namespace le {
namespace {

struct StartAccountTest : ScheduleModesTest {
    // The station with engines 0..n-1 on boards, their ports open, at 10:00.
    sim::Board& engines(int n) {
        startUp();
        for (int i = 0; i < n; ++i) addModeEngine(i);
        std::vector<int> open;
        for (int i = 0; i < n; ++i) open.push_back(i);
        ConnectEngines(station(), open, [this](long long ms) { advance(ms); },
                       [this](int port) { return hasBoard(port); });
        setClock(2026, 12, 14, 10, 0, 0);
        return engineBoard(0);
    }
    TestsMaterielForm& tests() { return station().TestsMateriel(); }
    void hardwareStart(int i) {
        s().SelectedLE = i + 1;
        tests().StartTestLE.userClick();
    }
    void hardwareStop(int i) {
        s().SelectedLE = i + 1;
        tests().StoptTestLE.userClick();
    }

    // Starts engine i's board obeyed: answers carrying a start that reached
    // it in phase 0 (the board starts on each of them).
    int startsObeyed(int i) const { return obeyed_[i]; }
    void countStarts(int i) {
        sim::Board& b = engineBoard(i);
        b.onAnswer = [this, i, &b](const sim::AnswerBytes& a) {
            answers[i].push_back({loop.nowMs(), a});
            if (a[2] == 1 && b.phase() == 0) ++obeyed_[i];
        };
    }

    // Engine i's board fails every start: it stops on its own as it enters
    // phase 2, within its first frames.
    void failEveryStart(int i, bool reportStop) {
        poll_ = [this, i, reportStop] {
            if (engineBoard(i).phase() == 2) stopsOnItsOwn(i, reportStop);
            loop.postAt(loop.nowMs() + 20, poll_);
        };
        loop.postAt(loop.nowMs() + 20, poll_);
    }

    // Every second frame of engine i's board reads phase 0 while `noisy`.
    void everySecondFrameOff(int i, const bool& noisy) {
        sim::Board& b = engineBoard(i);
        b.send = [&b, &noisy, forward = b.send](std::string bytes) {
            forward(std::move(bytes));
            if (noisy && b.framesSent() % 2 == 0) b.injectSlotValue(sim::SlotPhase, 0);
        };
    }

    // Runs `act` from the event loop as soon as engine i's start is in `stage`.
    void once(int i, StartStage stage, std::function<void()> act) {
        ScheduleModesTest::once([this, i, stage] { return s().StartLives[i].stage == stage; }, std::move(act));
    }

    bool runs(int i) { return RunPhase(engineBoard(i).phase()); }

    int obeyed_[EngineCount] = {};
    std::function<void()> poll_;
};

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
struct OneStop {
    const char* name;
    std::function<void(StartAccountTest&)> stop;
};

struct StopDuringWalkTest : StartAccountTest, ::testing::WithParamInterface<OneStop> {};

TEST_P(StopDuringWalkTest, TakesTheEngineOutOfTheWalk) {
    engines(4);
    once(0, StartStage::Reading, [this] { GetParam().stop(*this); });
    log().Label26[0].userMouseDown(MouseEvent{});
    log().MListeStartAllLE.userClick();
    advance(40000);
    for (int i : {0, 1, 3}) EXPECT_EQ(engineBoard(i).phase(), 5) << "LE" << i + 1;
    EXPECT_EQ(engineBoard(2).phase(), 0);
    for (const Answer& a : answers[2]) EXPECT_NE(a.bytes[2], 1) << "a start went to LE3 at " << a.atMs;
    EXPECT_TRUE(historyWith("LE3  Starting LE ").empty());
    EXPECT_NE(w().nameLabel(2).backColor(), ColorStarted);
    EXPECT_NE(s().StartStopCommand[2], 1);
    EXPECT_TRUE(handlerErrors.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Controls, StopDuringWalkTest,
    ::testing::Values(OneStop{"RowMenuStop",
                              [](StartAccountTest& t) { ASSERT_TRUE(ChooseListMode(t.station(), 2, ModeStop)); }},
                      OneStop{"TraceMenuStop",
                              [](StartAccountTest& t) {
                                  t.s().TracedLE = 2;
                                  t.log().mnuStopLEx.userClick();
                              }},
                      OneStop{"HardwareTestStop", [](StartAccountTest& t) { t.hardwareStop(2); }}),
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

}  // namespace
}  // namespace le
