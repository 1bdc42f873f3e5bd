// Every way out of a start's waits, judged by the simulated board: the
// operator presses "Start LE-1" on a Normal row while the board's frames do
// not agree yet (a board at one frame a second, the port just opened again, a
// silent board, a station held up) or on a clean line; then nothing more, or
// each stop button, the row's Cancel, or the login pane, while the start
// waits for the frames or for its read. No start ever reaches the board
// before its read; a start made has its history line; a stop always wins and
// goes to the board; a cancelled row never starts; every end is said.
#include <functional>
#include <string>
#include <tuple>

#include "common/start_life.h"
#include "common/access_rights.h"
#include "common/board_phase.h"
#include "link/port_activation.h"
#include "service/tests_materiel_form.h"
#include "state/colors.h"
#include "station/scheduler/schedule_modes_fixture.h"
#include "traces/strip_layout.h"

namespace le {
namespace {

// StationHeldUp: the port just opened again, and the station held up for 4 s
// right after the press, past the 2.5 s the frames take to agree.
enum class Wait { CleanLine, SlowBoard, PortReopened, SilentBoard, StationHeldUp };
enum class Moment { ForTheFrames, ForTheRead };
enum class Ending { Nothing, StopAllButton, StopAllRowMenu, TraceMenuStop, HardwareTestStop, RowCancel,
                    ListModeStop, LoginPane };

const char* waitName(Wait w) {
    switch (w) {
    case Wait::CleanLine: return "CleanLine";
    case Wait::SlowBoard: return "SlowBoard";
    case Wait::PortReopened: return "PortReopened";
    case Wait::SilentBoard: return "SilentBoard";
    default: return "StationHeldUp";
    }
}
const char* endingName(Ending e) {
    const char* names[] = {"Nothing", "StopAllButton", "StopAllRowMenu", "TraceMenuStop", "HardwareTestStop",
                           "RowCancel", "ListModeStop", "LoginPane"};
    return names[static_cast<int>(e)];
}

using Case = std::tuple<Wait, Moment, Ending>;

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    const Moment moment = std::get<1>(info.param);
    return std::string(waitName(std::get<0>(info.param))) +
           (moment == Moment::ForTheFrames ? "_Frames_" : "_Read_") + endingName(std::get<2>(info.param));
}

struct StartRoadTest : ScheduleModesTest {
    void end(Ending e) {
        switch (e) {
        case Ending::Nothing: return;
        case Ending::StopAllButton: log().StoptAllLE.userClick(); return;
        case Ending::StopAllRowMenu: log().MListeStopAllLE.userClick(); return;
        case Ending::TraceMenuStop: {
            const StripRect& r = StripLayouts[0].erase;
            log().Picture13.userMouseDown(MouseEvent{1, 0, (r.left + r.right) / 2.0, (r.top + r.bottom) / 2.0});
            log().mnuStopLEx.userClick();
            return;
        }
        case Ending::HardwareTestStop:
            s().SelectedLE = 1;
            station().TestsMateriel().show();
            station().TestsMateriel().StoptTestLE.userClick();
            return;
        case Ending::RowCancel: w().cancelButton(0).userClick(); return;
        case Ending::ListModeStop: ASSERT_TRUE(ChooseListMode(station(), 0, ModeStop)); return;
        case Ending::LoginPane: SetStationLocked(station(), true); return;
        }
    }

    // The answers to LE1 from `from` on: whether a start went, and whether
    // every start that went came after a read request.
    struct Wire {
        bool started = false;
        bool readFirst = true;
    };
    Wire wireFrom(long long from) {
        Wire out;
        bool read = false;
        for (const Answer& a : answersFrom(0, from)) {
            if (a.bytes[0] == 2) read = true;
            if (a.bytes[2] == 1) {
                out.started = true;
                if (!read) out.readFirst = false;
            }
        }
        return out;
    }
};

struct StartRoadExitsTest : StartRoadTest, ::testing::WithParamInterface<Case> {};

TEST_P(StartRoadExitsTest, NoStartBeforeItsReadAndAStopAlwaysWins) {
    const auto [wait, moment, ending] = GetParam();
    if (wait == Wait::CleanLine && moment == Moment::ForTheFrames) GTEST_SKIP() << "no wait for the frames";
    startUp();
    sim::BoardConfig c = testConfig();
    if (wait == Wait::SlowBoard) c.periodMs = 1000;
    sim::Board& le1 = addEngine(0, c);
    connect({0});
    advance(3000);
    setClock(2026, 12, 14, 10, 0, 0);
    chooseMode(0, ModeNormal);
    ASSERT_EQ(KnownPhase(s(), 0), 0);

    if (wait == Wait::PortReopened || wait == Wait::StationHeldUp) {
        CloseEnginePort(station(), 0);
        ActivationCOM(station());
        for (int k = 0; k < 100 && s().FrameValidMarker[0] != FrameSyncValue; ++k) advance(10);
    }
    if (wait == Wait::SilentBoard) {
        le1.setSilent(true);
        advance(4000);
        loop.postAt(loop.nowMs() + 2000, [&le1] { le1.setSilent(false); });
    }
    if (wait == Wait::SlowBoard) {
        // The port opened again: three frames to agree take over 2.5 s.
        CloseEnginePort(station(), 0);
        ActivationCOM(station());
    }

    int phaseLeftZero = 0;
    once([&] { return le1.phase() != 0; }, [&] { phaseLeftZero = le1.phase(); });
    if (moment == Moment::ForTheFrames)
        once([&] { return StartWaitsForFrames(s(), 0); }, [&] { end(ending); });
    else
        once([&] { return s().StartLives[0].stage == StartStage::Reading; }, [&] { end(ending); });

    const long long from = loop.nowMs();
    w().startButton(0).userClick();
    if (wait == Wait::StationHeldUp) loop.busyFor(4000);
    advance(20000);

    const Wire wire = wireFrom(from);
    EXPECT_TRUE(wire.readFirst) << "a start reached the board before its read";
    const auto starts = historyWith("LE1  Starting LE ").size();
    if (ending == Ending::Nothing) {
        EXPECT_EQ(le1.phase(), 5);
        EXPECT_EQ(starts, 1u);
        EXPECT_TRUE(wire.started);
        return;
    }
    // Every other ending ends the start before it went (a cancelled row never
    // starts), says so, and shows the row not started.
    EXPECT_EQ(phaseLeftZero, 0) << "the board started";
    EXPECT_EQ(le1.phase(), 0);
    EXPECT_FALSE(wire.started);
    EXPECT_EQ(starts, 0u);
    EXPECT_NE(w().nameLabel(0).backColor(), ColorStarted) << "the row shows a start that was not made";
    const char* said = ending == Ending::RowCancel   ? "LE1  Start cancelled, LE not started "
                       : ending == Ending::LoginPane ? "LE1  Station locked, LE not started "
                                                    : "LE1  Stopped before the start went ";
    EXPECT_EQ(historyWith(said).size(), 1u);
    if (ending == Ending::StopAllButton || ending == Ending::StopAllRowMenu || ending == Ending::ListModeStop) {
        EXPECT_EQ(historyWith("LE1  Off LE (Manual)").size(), 1u) << "the stop was not given";
    }
    EXPECT_TRUE(handlerErrors.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Exits, StartRoadExitsTest,
    ::testing::Combine(::testing::Values(Wait::CleanLine, Wait::SlowBoard, Wait::PortReopened, Wait::SilentBoard,
                                         Wait::StationHeldUp),
                       ::testing::Values(Moment::ForTheFrames, Moment::ForTheRead),
                       ::testing::Values(Ending::Nothing, Ending::StopAllButton, Ending::StopAllRowMenu,
                                         Ending::TraceMenuStop, Ending::HardwareTestStop, Ending::RowCancel,
                                         Ending::ListModeStop, Ending::LoginPane)),
    caseName);

// A row pressed while its board is in its stopping phase: nothing starts,
// the press is said (a box and a line), and the row shows it not started.
TEST_F(StartRoadTest, APressDuringAStoppingPhaseIsSaidAndTheRowShowsNoStart) {
    startUp();
    sim::BoardConfig c = testConfig();
    c.stopPhaseMs = 20000;
    sim::Board& le1 = addEngine(0, c);
    connect({0});
    setClock(2026, 12, 14, 10, 0, 0);
    startNormal(0);
    log().StoptAllLE.userClick();
    advance(3000);
    ASSERT_EQ(KnownPhase(s(), 0), 6);
    chooseMode(0, ModeNormal);
    w().startButton(0).userClick();
    advance(3000);
    EXPECT_EQ(historyWith("LE1  In phase 6, LE not started ").size(), 1u);
    ASSERT_FALSE(boxes().empty());
    EXPECT_EQ(boxes().back().text, "LE1  In phase 6, LE not started ");
    EXPECT_NE(w().nameLabel(0).backColor(), ColorStarted);
    EXPECT_NE(s().StartStopCommand[0], 1);
    advance(30000);
    EXPECT_EQ(le1.phase(), 0) << "the press started the board after its stop";
    EXPECT_TRUE(handlerErrors.empty());
}

// "Start All LE" of the row menu chosen again while its walk waits for a
// read does nothing: each engine is read and started once.
TEST_F(StartRoadTest, StartAllChosenAgainDuringItsWalkDoesNothing) {
    startUp();
    for (int i = 0; i < 3; ++i) addEngine(i);
    connect({0, 1, 2});
    setClock(2026, 12, 14, 10, 0, 0);
    int again = 0;
    once([&] { return s().StartLives[0].stage == StartStage::Reading; },
         [&] {
             ++again;
             log().MListeStartAllLE.userClick();
         });
    log().MListeStartAllLE.userClick();
    advance(10000);
    EXPECT_EQ(again, 1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(engineBoard(i).phase(), 5) << i;
        EXPECT_EQ(historyWith("LE" + std::to_string(i + 1) + "  Starting LE ").size(), 1u) << i;
    }
    EXPECT_TRUE(handlerErrors.empty());
}

}  // namespace
}  // namespace le
