// Where the phase that frames agree on meets the schedules and the start
// road, on the simulated clock and judged by the simulated board: a noisy
// frame at the tick that ends a restart wait, an operator's start right
// after a noisy frame, and the line "LE not restarted" where a schedule
// does restart the engine (a board reset inside an Asym gate or inside
// either Plan window, a Normal row whose board stopped on its own and then
// lost its link).
#include "common/board_phase.h"
#include "common/start_on_wire.h"
#include "link/port_activation.h"
#include "state/colors.h"
#include "station/scheduler/schedule_modes_fixture.h"

namespace le {
namespace {

struct AgreedPhaseMeetsSchedulesTest : ScheduleModesTest {
    // Every frame of engine i's board sent in the next `ms` is read with
    // `phase`; none after.
    void noisyFor(int i, int phase, long long ms) {
        sim::Board& b = engineBoard(i);
        const long long until = loop.nowMs() + ms;
        while (loop.nowMs() < until) {
            b.advanceTo(loop.nowMs());
            b.injectSlotValue(sim::SlotPhase, phase);
            const long long sent = b.framesSent();
            while (b.framesSent() == sent && loop.nowMs() < until) advance(10);
        }
        b.injectSlotValue(sim::SlotPhase, b.phase());  // the next frame as the board sends it
    }
    bool readAfter(int i, long long from) {
        for (const Answer& a : answersFrom(i, from))
            if (a.bytes[0] == 2) return true;
        return false;
    }
};

// The tick that ends the wait comes right after frames read as phase 3 (the
// last two before it): the frames still agree on phase 0, so the restart is
// made, with its read, and the board runs again.
TEST_F(AgreedPhaseMeetsSchedulesTest, ANoisyFrameAtTheRestartTickLosesNoRestart) {
    startUp();
    sim::Board& le1 = addModeEngine(0);
    connect({0});
    setClock(2026, 12, 14, 10, 0, 0);
    startNormal(0);
    runTo("10:01:00");
    const std::string first = stopAndAwaitFirstSecond(0);
    runTo(secondAfter(first, 59));
    const long long restartAt = loop.nowMs();
    noisyFor(0, 3, 940);  // until just before the tick of the 60th second
    ASSERT_EQ(s().LEPhase[0], 3);
    ASSERT_EQ(KnownPhase(s(), 0), 0);
    ASSERT_EQ(restartLines(), 0);
    runTo(secondAfter(first, 60));
    EXPECT_EQ(restartLines(), 1);
    EXPECT_EQ(s().NormalRestartCount[0], 1);
    advance(6000);
    EXPECT_EQ(le1.phase(), 5) << "the restart was counted but not made";
    EXPECT_TRUE(readAfter(0, restartAt)) << "restarted without its parameter read";
    EXPECT_TRUE(handlerErrors.empty());
}

// The operator presses "Start LE-1" while the last frame was read as phase 3
// (the board in phase 0): the start goes through its read, with its history
// line, never straight onto the wire.
TEST_F(AgreedPhaseMeetsSchedulesTest, AnOperatorsStartAfterANoisyFrameIsReadFirst) {
    startUp();
    sim::Board& le1 = addModeEngine(0);
    connect({0});
    setClock(2026, 12, 14, 10, 0, 0);
    chooseMode(0, ModeNormal);
    le1.advanceTo(loop.nowMs());
    le1.injectSlotValue(sim::SlotPhase, 3);
    for (int k = 0; k < 100 && s().LEPhase[0] != 3; ++k) advance(10);
    ASSERT_EQ(s().LEPhase[0], 3);
    const long long from = loop.nowMs();
    w().startButton(0).userClick();
    const auto answers = answersFrom(0, from);
    ASSERT_FALSE(answers.empty());
    EXPECT_EQ(answers.front().bytes[0], 2) << "the first answer after the press is no read";
    EXPECT_NE(answers.front().bytes[2], 1) << "the start went with the read";
    advance(5000);
    EXPECT_EQ(historyWith("LE1  Starting LE ").size(), 1u);
    EXPECT_EQ(le1.phase(), 5);
    EXPECT_TRUE(handlerErrors.empty());
}

// The operator presses "Start LE-1" right after LE1's port was opened again,
// before its board's frames agree on its phase: the start waits for them and
// goes through its read, never straight onto the wire.
TEST_F(AgreedPhaseMeetsSchedulesTest, AStartRightAfterThePortOpensWaitsForTheFramesAndIsReadFirst) {
    startUp();
    sim::Board& le1 = addModeEngine(0);
    connect({0});
    setClock(2026, 12, 14, 10, 0, 0);
    chooseMode(0, ModeNormal);
    CloseEnginePort(*st, 0);
    ActivationCOM(*st);
    for (int k = 0; k < 100 && s().FrameValidMarker[0] != FrameSyncValue; ++k) advance(10);
    ASSERT_EQ(KnownPhase(s(), 0), NoKnownPhase);
    const long long from = loop.nowMs();
    w().startButton(0).userClick();
    // The press returns at once: the start road carries the start out once
    // the frames agree (about 1.5 s), read first (about 2.5 s).
    EXPECT_EQ(loop.nowMs(), from);
    advance(10000);
    const auto answers = answersFrom(0, from);
    ASSERT_FALSE(answers.empty());
    for (const Answer& a : answers) {
        if (a.bytes[0] == 2) break;
        EXPECT_NE(a.bytes[2], 1) << "the start went before its read";
    }
    EXPECT_TRUE(readAfter(0, from));
    EXPECT_EQ(historyWith("LE1  Starting LE ").size(), 1u);
    EXPECT_EQ(le1.phase(), 5);
    EXPECT_TRUE(handlerErrors.empty());
}

// A board reset inside its Asym gate, or inside either window of its Plan,
// is started anew by the schedule: nothing says it is not restarted, its row
// stays shown started, and the schedule's restart line comes with a new
// start.
enum class Window { AsymGate, PlanFirst, PlanSecond };

struct ResetInsideItsWindowTest : AgreedPhaseMeetsSchedulesTest, ::testing::WithParamInterface<Window> {};

TEST_P(ResetInsideItsWindowTest, IsRestartedNotSaidStopped) {
    startUp();
    addModeEngine(1);
    connect({1});
    setClock(2026, 12, 14, 15, 59, 0);
    if (GetParam() == Window::AsymGate)
        armGate(1, 16, 0, 19, 0);
    else
        armPlan(1, {{16, 0}, {17, 0}, {17, 30}, {19, 0}});
    runTo(GetParam() == Window::PlanSecond ? "17:40:00" : "16:10:00");
    ASSERT_EQ(engineBoard(1).phase(), 5);
    sim::Board& reset = resetBoard(1);
    for (int k = 0; k < 300 && restartLines() == 0; ++k) nextTick();
    EXPECT_EQ(restartLines(), 1);
    advance(9000);
    EXPECT_EQ(reset.phase(), 5);
    EXPECT_TRUE(historyWith("not restarted").empty());
    EXPECT_EQ(w().nameLabel(1).backColor(), ColorStarted);
    EXPECT_TRUE(handlerErrors.empty());
}

INSTANTIATE_TEST_SUITE_P(Windows, ResetInsideItsWindowTest,
                         ::testing::Values(Window::AsymGate, Window::PlanFirst, Window::PlanSecond),
                         [](const ::testing::TestParamInfo<Window>& info) {
                             return std::string(info.param == Window::AsymGate    ? "AsymGate"
                                                : info.param == Window::PlanFirst ? "PlanFirstWindow"
                                                                                  : "PlanSecondWindow");
                         });

// A stop the operator gave ("Stop All LE": its stopping phase seen by no
// supervision), then a new start of the row: a later reset of its board is
// no stop of its own, and is not restarted.
TEST_F(AgreedPhaseMeetsSchedulesTest, AStoppingPhaseNoSupervisionTookIsForgotten) {
    startUp();
    sim::BoardConfig c = testConfig();
    c.periodMs = 100;
    c.stopPhaseMs = 450;
    addEngine(0, c);
    connect({0});
    setClock(2026, 12, 14, 10, 0, 0);
    startNormal(0);
    runTo("10:01:00");
    log().StoptAllLE.userClick();
    advance(5000);
    ASSERT_EQ(engineBoard(0).phase(), 0);
    startNormal(0);
    advance(3000);
    sim::Board& reset = resetBoard(0);
    runTo("10:03:30");
    EXPECT_EQ(reset.phase(), 0) << "a reset board was started again";
    EXPECT_EQ(restartLines(), 0);
    EXPECT_TRUE(handlerErrors.empty());
}

// A Normal row whose board stopped on its own (its start kept in its
// start/stop slot, so the order stands), then was silent as long as a lost
// link (or had its port closed and opened): the supervision restarts it
// after its wait, so nothing says it is not restarted and its row stays
// shown started.
struct LostLinkAfterAStopTest : AgreedPhaseMeetsSchedulesTest, ::testing::WithParamInterface<bool> {};

TEST_P(LostLinkAfterAStopTest, IsRestartedNotSaidStopped) {
    const bool portClosed = GetParam();
    startUp();
    sim::Board& le1 = addModeEngine(0);
    connect({0});
    setClock(2026, 12, 14, 10, 0, 0);
    startNormal(0);
    runTo("10:01:00");
    stopAndAwaitFirstSecond(0, false);
    ASSERT_EQ(s().StartStopCommand[0], 1);
    if (portClosed) {
        CloseEnginePort(*st, 0);
        ActivationCOM(*st);
    } else {
        le1.setSilent(true);
        advance(14000);
        le1.setSilent(false);
    }
    for (int k = 0; k < 120 && restartLines() == 0; ++k) nextTick();
    EXPECT_EQ(restartLines(), 1);
    advance(6000);
    EXPECT_EQ(le1.phase(), 5);
    EXPECT_TRUE(historyWith("not restarted").empty());
    EXPECT_EQ(w().nameLabel(0).backColor(), ColorStarted);
    EXPECT_TRUE(handlerErrors.empty());
}

INSTANTIATE_TEST_SUITE_P(Losses, LostLinkAfterAStopTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "PortClosedAndOpened" : "Silent");
                         });

}  // namespace
}  // namespace le
