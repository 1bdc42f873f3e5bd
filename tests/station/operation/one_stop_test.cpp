// A stop is one act, the same from every control, and nothing that would
// undo it outlives it: no automatic restart, no start said not confirmed,
// no start under way, no port closed meanwhile. A start counts as taken once
// the board left phase 0 after it heard it; a start said not confirmed is
// watched for a bound of time. Judged by the simulated boards.
#include <functional>
#include <tuple>
#include <string>
#include <vector>

#include "common/board_phase.h"
#include "common/start_life.h"
#include "common/start_on_wire.h"
#include "operation/engine_start.h"
#include "platform/memory_link.h"
#include "scheduler/operation_duration_form.h"
#include "service/ok_transfert_form.h"
#include "state/colors.h"
#include "station/operation/start_account_fixture.h"

namespace le {
namespace {

struct OneStopTest : StartAccountTest {
    bool said(const std::string& line) { return !historyWith(line).empty(); }
};

// A Normal row's engine runs; a stop from each control. Its board stops and
// stays stopped: the supervision never takes the operator's stop for a stop
// of the board's own.
struct StopFromEveryControlTest : OneStopTest, ::testing::WithParamInterface<StopControl> {};

TEST_P(StopFromEveryControlTest, IsNeverUndoneByTheSupervision) {
    engines(1);
    startNormal(0);
    GetParam().stop(*this, 0);
    const long long stopped = loop.nowMs();
    advance(150000);
    EXPECT_EQ(engineBoard(0).phase(), 0);
    EXPECT_EQ(carriedTo(0, stopped), 0);
    EXPECT_EQ(restartLines(), 0) << lastRestartLine();
    EXPECT_TRUE(handlerErrors.empty());
}

INSTANTIATE_TEST_SUITE_P(Controls, StopFromEveryControlTest, ::testing::ValuesIn(EveryStop()),
                         [](const auto& info) { return std::string(info.param.name); });

// The same stops while the start is said not confirmed (the board heard it
// and fell silent, or its port was unticked): the board, back on the line
// running the start, gets the stop; the start is never taken back.
struct StopOfUnconfirmedTest : OneStopTest, ::testing::WithParamInterface<std::tuple<StopControl, bool>> {};

TEST_P(StopOfUnconfirmedTest, ReachesTheBoardWhenItIsBack) {
    const auto& [control, portClosed] = GetParam();
    engines(1);
    chooseMode(0, ModeNormal);
    bool carried = false;
    if (portClosed)
        onFirstCarry(0, [&] { carried = true; });
    else
        silentAfterCarry(0, 6000);
    w().startButton(0).userClick();
    if (portClosed) {
        for (int k = 0; k < 300 && !carried; ++k) advance(20);
        ASSERT_TRUE(carried);
        connect({});
    } else {
        advance(4500);
    }
    const std::string line =
        portClosed ? "LE1  Port closed, start not confirmed " : "LE1  Link lost, start not confirmed ";
    ASSERT_TRUE(said(line));
    ASSERT_TRUE(StartUnconfirmed(s(), 0));
    control.stop(*this, 0);
    EXPECT_FALSE(StartUnconfirmed(s(), 0));
    EXPECT_EQ(s().StartStopCommand[0], 2);
    if (portClosed) connect({0});
    advance(20000);
    EXPECT_EQ(engineBoard(0).phase(), 0) << "the stop did not reach the board";
    EXPECT_FALSE(said("LE1  Start confirmed late")) << "taken back after the stop";
    EXPECT_NE(w().nameLabel(0).backColor(), ColorStarted);
    EXPECT_TRUE(handlerErrors.empty());
}

INSTANTIATE_TEST_SUITE_P(Controls, StopOfUnconfirmedTest,
                         ::testing::Combine(::testing::ValuesIn(EveryStop()), ::testing::Bool()), [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_PortClosed" : "_Silence");
                         });

// A start ended at its bound while its board, which heard it, agrees on
// phase 0 (reset just after it heard it): phase 0 decides nothing (a slow
// board may take it later), the watch ends at its bound. A run the board
// starts by itself later is no start of the station's: said once, not taken
// over, and no supervision restarts it when it stops on its own.
TEST_F(OneStopTest, TheWatchEndsAtItsBoundAndTakesNoLaterRunOver) {
    engines(1);
    chooseMode(0, ModeNormal);
    onFirstCarry(0, [this] {
        loop.postAt(loop.nowMs() + 700, [this] {
            resetBoard(0);
            countStarts(0);
        });
    });
    w().startButton(0).userClick();
    advance(StartTakeLimitMs + 4000);
    ASSERT_TRUE(said("LE1  Start not taken, LE not started "));
    EXPECT_TRUE(StartUnconfirmed(s(), 0)) << "ended by frames in phase 0";
    advance(LateStartWatchMs);
    EXPECT_FALSE(StartUnconfirmed(s(), 0)) << "past its bound";
    advance(60000 - LateStartWatchMs);
    startedAtTheBoard(0);
    advance(5000);
    ASSERT_EQ(engineBoard(0).phase(), 5);
    EXPECT_FALSE(said("LE1  Start confirmed late"));
    EXPECT_NE(s().StartStopCommand[0], 1);
    EXPECT_TRUE(said(RunningWithoutOrderLine(1)));
    stopsOnItsOwn(0);
    advance(120000);
    EXPECT_EQ(restartLines(), 0) << lastRestartLine();
    EXPECT_EQ(engineBoard(0).phase(), 0);
    EXPECT_TRUE(handlerErrors.empty());
}

// A start the board took and stopped on its own in its first frames: a stop
// of its own, which the Normal supervision restarts after its wait; never
// "Start not taken". One noisy frame just before the first answer that
// carried the start, read as the stopping phase, changes nothing of it: the
// account of the start reads frames that agree.
struct FailsInItsFirstFramesTest : OneStopTest, ::testing::WithParamInterface<bool> {};

TEST_P(FailsInItsFirstFramesTest, IsAStopOfItsOwn) {
    engines(1);
    countStarts(0);
    failNextStart(0, 2, false);
    chooseMode(0, ModeNormal);
    // The settings notice closes 2 s after it opened and lets the start out:
    // the frame the board sends just before then is the one the first answer
    // that carries the start goes to.
    if (GetParam())
        ScheduleModesTest::once([this] { return station().OKTransfert.loaded() && station().OKTransfert().visible(); },
                                [this] {
                                   loop.postAt(loop.nowMs() + 2000 - 90, [this] {
                                       engineBoard(0).advanceTo(loop.nowMs());
                                       engineBoard(0).injectSlotValue(sim::SlotPhase, 6);
                                   });
                               });
    w().startButton(0).userClick();
    advance(20000);
    ASSERT_TRUE(nextStartFailed());
    EXPECT_FALSE(said("Start not taken"));
    EXPECT_TRUE(boxes().empty());
    advance(80000);
    EXPECT_EQ(restartLines(), 1);
    EXPECT_EQ(startsObeyed(0), 2);
    EXPECT_EQ(engineBoard(0).phase(), 5);
    EXPECT_TRUE(handlerErrors.empty());
}

INSTANTIATE_TEST_SUITE_P(Lines, FailsInItsFirstFramesTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "NoisyFrameBeforeTheCarry" : "Clean"); });

// A board that stopped on its own keeping its start in slot 2 shows that echo
// in phase 0: the echo tells nothing of the next start, which is carried
// until the board runs it, one lost answer or not.
TEST_F(OneStopTest, AnEchoShownBeforeTheStartWentIsNotTakenAsHeard) {
    engines(1);
    hardwareStart(0);
    advance(8000);
    ASSERT_EQ(engineBoard(0).phase(), 5);
    stopsOnItsOwn(0, false);
    advance(8000);
    ASSERT_EQ(engineBoard(0).phase(), 0);
    ASSERT_EQ(engineBoard(0).startStopState(), 1);
    // The first answer that carries the next start is lost on the line.
    MemoryLink& line = link(1);
    std::string pending;
    bool dropped = false;
    line.onDeviceReceive = [&, inner = line.onDeviceReceive](const std::string& bytes) {
        pending += bytes;
        while (pending.size() >= 34) {
            const std::string answer = pending.substr(0, 34);
            pending.erase(0, 34);
            if (!dropped && static_cast<unsigned char>(answer[2]) == 1) {
                dropped = true;
                continue;
            }
            inner(answer);
        }
    };
    const long long pressed = loop.nowMs();
    hardwareStart(0);
    advance(12000);
    ASSERT_TRUE(dropped);
    EXPECT_GE(carriedTo(0, pressed), 1);
    EXPECT_EQ(engineBoard(0).phase(), 5);
    EXPECT_FALSE(said("Start not taken"));
    EXPECT_TRUE(handlerErrors.empty());
}

// A stop that stood before the press (the hardware-test "Stop") is not put
// back over the start the board heard before it fell silent: the start is
// taken back and said, and the board runs it.
TEST_F(OneStopTest, AStopIsNotPutBackOverAStartTheBoardHeard) {
    engines(1);
    hardwareStop(0);
    advance(1000);
    ASSERT_EQ(s().StartStopCommand[0], 2);
    silentAfterCarry(0, 4000);
    hardwareStart(0);
    advance(15000);
    ASSERT_TRUE(said("LE1  Link lost, start not confirmed "));
    EXPECT_TRUE(said("LE1  Start confirmed late, LE running "));
    EXPECT_EQ(engineBoard(0).phase(), 5);
    EXPECT_EQ(s().StartStopCommand[0], 1);
    EXPECT_TRUE(handlerErrors.empty());
}

// The box that said a start not confirmed, or not taken, goes when the
// start is taken back: the station takes down its own word that the board
// contradicts.
struct BoxTakenDownTest : OneStopTest, ::testing::WithParamInterface<bool> {};

TEST_P(BoxTakenDownTest, WhenTheStartIsTakenBack) {
    const bool silence = GetParam();
    sim::Board& b = engines(1);
    Dialogs::instance().setTellingBoxesStand(true);
    // Not taken: from the first answer that carries the start until past
    // the bound, every second frame reads phase 0, the next one first.
    bool noisy = false;
    long long noisyFrom = 0;
    b.send = [&, forward = b.send](std::string bytes) {
        forward(std::move(bytes));
        if (noisy && (b.framesSent() - noisyFrom) % 2 == 0) b.injectSlotValue(sim::SlotPhase, 0);
    };
    if (silence)
        silentAfterCarry(0, 5000);
    else
        b.onAnswer = [&, done = false](const sim::AnswerBytes& a) mutable {
            answers[0].push_back({loop.nowMs(), a});
            if (a[2] != 1 || done) return;
            done = true;
            noisy = true;
            noisyFrom = b.framesSent();
            b.injectSlotValue(sim::SlotPhase, 0);
            loop.postAt(loop.nowMs() + StartTakeLimitMs + 1500, [&] { noisy = false; });
        };
    hardwareStart(0);
    for (int k = 0; k < 200 && boxes().empty(); ++k) advance(100);
    ASSERT_FALSE(boxes().empty());
    ASSERT_EQ(boxes().back().text,
              silence ? "LE1  Link lost, start not confirmed " : "LE1  Start not taken, LE not started ");
    const std::uint64_t box = boxes().back().serial;
    EXPECT_TRUE(Dialogs::instance().standing(box));
    advance(8000);
    ASSERT_TRUE(said("LE1  Start confirmed late, LE running "));
    EXPECT_FALSE(Dialogs::instance().standing(box));
    EXPECT_TRUE(handlerErrors.empty());
}

INSTANTIATE_TEST_SUITE_P(Ends, BoxTakenDownTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Silence" : "NotTaken"); });

// A timed run whose start is not made leaves no end armed: a later start of
// the engine on its Normal row is not stopped at the failed run's hour.
TEST_F(OneStopTest, ATimedStartNotMadeLeavesNoEnd) {
    engines(1);
    chooseMode(0, ModeNormal);
    engineBoard(0).setSilent(true);
    advance(4000);
    timedStart(0, "1");
    advance(8000);
    ASSERT_TRUE(said("LE1  No communication, LE not started "));
    EXPECT_EQ(s().OpDurationActive[0], 0);
    engineBoard(0).setSilent(false);
    advance(3000);
    startNormal(0);
    jumpTo("11:05:00", false);
    advance(5000);
    EXPECT_EQ(engineBoard(0).phase(), 5) << "stopped by the end of a run never made";
    EXPECT_FALSE(said("LE1  Off LE"));
    EXPECT_TRUE(handlerErrors.empty());
}

// A list mode refused while no phase is known ends the row's start that
// waits, and says so in the history with the words of its box, never as a
// mode changed.
TEST_F(OneStopTest, AModeRefusedIsWrittenAsItsBoxSaysIt) {
    engines(1);
    startOnASilentBoard(0);
    ChooseListMode(station(), 0, ModeNormal);
    EXPECT_FALSE(StartUnderWay(s(), 0));
    ASSERT_FALSE(boxes().empty());
    EXPECT_EQ(boxes().back().text, "LE1  Phase not known yet, mode not chosen ");
    EXPECT_TRUE(said("LE1  Phase not known yet, mode not chosen "));
    EXPECT_FALSE(said("Mode changed"));
    EXPECT_EQ(listLinesSaying("LE1  Phase not known yet, mode not chosen "), 0);
    EXPECT_TRUE(handlerErrors.empty());
}

// A Cancel, or a list mode (refused while the board is silent), after a
// start was said not confirmed: the operator's word stands. The board, back
// running the start it heard, is not taken back as the station's: no line,
// no order, its row not started.
struct AfterUnconfirmed {
    const char* name;
    std::function<void(OneStopTest&)> act;
};

struct OperatorAfterUnconfirmedTest : OneStopTest, ::testing::WithParamInterface<AfterUnconfirmed> {};

TEST_P(OperatorAfterUnconfirmedTest, IsNotUndoneByTheWatch) {
    engines(1);
    chooseMode(0, ModeNormal);
    silentAfterCarry(0, 6000);
    w().startButton(0).userClick();
    advance(4500);
    ASSERT_TRUE(said("LE1  Link lost, start not confirmed "));
    GetParam().act(*this);
    advance(15000);
    ASSERT_EQ(engineBoard(0).phase(), 5);
    EXPECT_FALSE(said("LE1  Start confirmed late"));
    EXPECT_NE(s().StartStopCommand[0], 1);
    EXPECT_NE(w().nameLabel(0).backColor(), ColorStarted);
    EXPECT_TRUE(handlerErrors.empty());
}

INSTANTIATE_TEST_SUITE_P(Acts, OperatorAfterUnconfirmedTest,
                         ::testing::Values(AfterUnconfirmed{"Cancel", [](OneStopTest& t) { t.w().cancelButton(0).userClick(); }},
                                           AfterUnconfirmed{"ListMode",
                                                            [](OneStopTest& t) {
                                                                ChooseListMode(t.station(), 0, ModeNormal);
                                                            }}),
                         [](const auto& info) { return std::string(info.param.name); });

// A list mode chosen (frames still agree on the phase before the start)
// after a start was said not taken, every second frame read as phase 0 up
// to the bound: the board, which runs, is not taken back.
TEST_F(OneStopTest, AListModeAfterAStartNotTakenIsNotUndoneByTheWatch) {
    engines(1);
    bool noisy = false;
    everySecondFrameOff(0, noisy);
    chooseMode(0, ModeNormal);
    onFirstCarry(0, [&] { noisy = true; });
    w().startButton(0).userClick();
    advance(StartTakeLimitMs + 3500);
    ASSERT_TRUE(said("LE1  Start not taken, LE not started "));
    ASSERT_TRUE(StartUnconfirmed(s(), 0));
    ASSERT_TRUE(ChooseListMode(station(), 0, ModeNormal));
    noisy = false;
    advance(5000);
    ASSERT_EQ(engineBoard(0).phase(), 5);
    EXPECT_FALSE(said("LE1  Start confirmed late"));
    EXPECT_NE(s().StartStopCommand[0], 1);
    EXPECT_TRUE(handlerErrors.empty());
}

// A second writer of a start order while a start is under way (a timed
// run's START over a Normal row's start that waits) keeps the order that
// stood before the first: the stop that stood comes back when the start
// ends unmade.
TEST_F(OneStopTest, ASecondStartOrderKeepsTheOrderThatStoodFirst) {
    engines(1);
    chooseMode(0, ModeNormal);
    hardwareStop(0);
    advance(1000);
    engineBoard(0).setSilent(true);
    advance(4000);
    w().startButton(0).userClick();
    ASSERT_TRUE(StartWaitsForFrames(s(), 0));
    GiveStartCommand(s(), 0);
    LectParamStamp(station(), 0, StartBy::Operator);
    advance(StartWaitLimitMs + 1000);
    ASSERT_TRUE(said("LE1  No communication, LE not started "));
    EXPECT_EQ(s().StartStopCommand[0], 2);
    EXPECT_TRUE(handlerErrors.empty());
}

}  // namespace
}  // namespace le
