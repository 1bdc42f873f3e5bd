// A start leaves the wire once the board has taken it, in real time against
// the board simulator program on pseudo-terminals, its board sending at line
// speed (--pace): LE1, started and running, has its board replaced (the
// simulator killed and started again on new pseudo-terminals, back in phase
// 0). Reconnected by the COM-port window's OK, and again found by the COM
// watchdog's own reopen, the new board gets no start, and the history says
// why, until LE1 is started again by the start road. A board found still
// running after its port was closed and opened again runs on without a
// start on the wire, its order standing, and "Stop All LE" stops it (the end
// of a timed run, an hour, is shown on the simulated clock:
// tests/station/link/start_on_wire_test.cpp). About 40 s.
#include <memory>
#include <string>

#include "common/board_phase.h"
#include "common/start_on_wire.h"
#include "e2e/e2e_support.h"
#include "e2e/one_engine_road.h"
#include "e2e/plugged_board.h"
#include "e2e/simulator_process.h"
#include "platform/paths.h"
#include "scheduler/selection_start_form.h"
#include "shell/configuration_rs232_form.h"
#include "shell/log_form.h"
#include "station/scheduler/list_mode_choice.h"
#include "station/station.h"

namespace le::e2e {
namespace {

// Lines of the activity history that hold `line`.
int historyLines(const std::string& line) {
    const auto history = readFileBytes(hostPath("C:\\Station\\Histo.txt"));
    return history ? countOf(*history, line) : 0;
}

TEST(StartOnWireRealTimeTest, AReplacedBoardGetsNoStartUntilTheEngineIsStartedAgain) {
    const std::string program = simulatorPath();
    ASSERT_TRUE(fs::exists(program)) << program;
    TempHome home;
    RealLoop real;
    prepareRealStation();
    PluggedBoard board{program, home.path, nullptr};
    board.plugIn();
    if (HasFatalFailure()) return;
    {
        Station st;
        SharedState& s = st.s;
        LogForm& log = st.Log();
        const auto never = [] { return false; };
        const std::string lostLine = LinkLostNotRestartedLine(1);
        openLe1ByTheUsersRoad(st, real);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(real.waitFor([&] { return s.FrameValidMarker[0] == 123; }, kPatienceMs));

        // "normal" from LE1's row menu, then "Start LE-1": the read, the start.
        const auto startLe1 = [&] {
            // A mode is chosen once the board's frames agree on its phase (the
            // start road reads that phase too).
            ASSERT_TRUE(real.waitFor([&] { return KnownPhase(s, 0) == 0; }, kPatienceMs));
            ASSERT_TRUE(ChooseListMode(st, 0, ModeNormal));
            // The start-selection window's opening (its one-shot ends itself).
            ASSERT_TRUE(real.waitFor([&] { return !st.SelectionStart().Timer1.enabled(); }, kPatienceMs));
            st.SelectionStart().startButton(0).userClick();
            ASSERT_TRUE(real.waitFor([&] { return s.LEPhase[0] == 5; }, kPatienceMs)) << "LE1 did not run";
            // It runs long enough for its frames to show it took the start.
            ASSERT_TRUE(real.waitFor([&] { return s.StartsOnWire[0].taken; }, kPatienceMs)) << "start not taken";
        };
        // "Connect/Disconnect", LE1's "Activated" box as given, OK.
        const auto confirmComPorts = [&](bool le1) {
            log.ActiveDesactiveRS232.userClick();
            ConfigurationRS232Form& w = st.ConfigurationRS232();
            w.Check1[0].setValue(le1 ? 1 : 0);
            w.Command1.userClick();
        };
        // The new board is found in phase 0 and stays there: no answer to it
        // carries a start (four more answers after the history line, a start
        // on the wire would have gone by then), and one more history line
        // says why.
        const auto notStarted = [&](int lines) {
            ASSERT_TRUE(real.waitFor([&] { return historyLines(lostLine) == lines; }, kPatienceMs))
                << "no history line";
            const std::size_t noted = board.startStopSlots().size();
            ASSERT_TRUE(real.waitFor([&] { return board.startStopSlots().size() >= noted + 4; }, kPatienceMs))
                << "the new board is not answered";
            const std::vector<int> sent = board.startStopSlots();
            EXPECT_FALSE(holds(sent, 1)) << "the start from before went to the new board";
            EXPECT_EQ(s.LEPhase[0], 0);
            EXPECT_EQ(s.StartStopCommand[0], 1) << "the order the schedules read stands";
            EXPECT_EQ(historyLines(lostLine), lines);
        };

        // Replaced, then "Connect/Disconnect" and OK.
        startLe1();
        if (HasFatalFailure()) return;
        board.unplug();
        board.plugIn();
        if (HasFatalFailure()) return;
        confirmComPorts(true);
        notStarted(1);

        // Started again by the start road; replaced while the COM watchdog
        // retries the port, which its own reopen finds.
        startLe1();
        if (HasFatalFailure()) return;
        EXPECT_EQ(historyLines("LE1  Starting LE "), 2);
        board.unplug();
        confirmComPorts(true);
        ASSERT_TRUE(real.waitFor([&] { return !log.MSComm(0).portOpen(); }, kPatienceMs))
            << "the watchdog kept the port";
        board.plugIn();
        if (HasFatalFailure()) return;
        notStarted(2);

        // Running, its port closed and opened again by the COM-port window:
        // still running, it runs on; the start it took stays off the wire,
        // its order stands, and "Stop All LE" stops it.
        startLe1();
        if (HasFatalFailure()) return;
        confirmComPorts(false);
        ASSERT_FALSE(log.MSComm(0).portOpen());
        real.waitFor(never, 1000);
        confirmComPorts(true);
        ASSERT_TRUE(real.waitFor([&] { return s.FrameValidMarker[0] == 123; }, kPatienceMs));
        const std::size_t back = board.sim->output().size();
        ASSERT_TRUE(real.waitFor([&] { return board.startStopSlots(back).size() >= 3; }, kPatienceMs));
        EXPECT_EQ(s.LEPhase[0], 5);
        EXPECT_EQ(s.StartStopCommand[0], 1);
        const std::vector<int> kept = board.startStopSlots(back);
        EXPECT_FALSE(kept.empty());
        EXPECT_EQ(kept, std::vector<int>(kept.size(), 0));
        const std::size_t stopAt = board.sim->output().size();
        log.StoptAllLE.userClick();
        ASSERT_TRUE(real.waitFor([&] { return s.LEPhase[0] == 0; }, kPatienceMs)) << "not stopped";
        EXPECT_TRUE(holds(board.startStopSlots(stopAt), 2));
        EXPECT_EQ(historyLines(lostLine), 2);
    }
    serialBackendFactory() = nullptr;
    setCurrentDirectory("");
}

}  // namespace
}  // namespace le::e2e
