// A board unplugged and plugged back, in real time against the board
// simulator program on pseudo-terminals at line speed. The port the station
// held leads to the device that is gone: the station closes it and the COM
// watchdog opens it again, on the new board, with no "OK" in the COM-port
// window; the first OK brings it back too. About 10 s each.
#include "e2e/e2e_support.h"
#include "e2e/one_engine_road.h"
#include "e2e/plugged_board.h"
#include "e2e/simulator_process.h"
#include "shell/configuration_rs232_form.h"
#include "shell/log_form.h"
#include "station/station.h"

namespace le::e2e {
namespace {

TEST(RepluggedBoardTest, TheFirstOkBringsItBack) {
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
        LogForm& log = st.Log();
        openLe1ByTheUsersRoad(st, real);
        if (HasFatalFailure()) return;
        const auto talking = [&] { return st.s.FrameValidMarker[0] == 123 && log.Label21[0].caption() == "yes"; };
        ASSERT_TRUE(real.waitFor(talking, kPatienceMs)) << "the row never came up";
        // The watchdog's check after the first OK has found the board, and
        // no retry follows it.
        ASSERT_TRUE(real.waitFor(
            [&] { return !log.Timer57.enabled() && !log.Timer58.enabled() && !log.Timer59.enabled(); }, kPatienceMs))
            << "the watchdog's chain after the first OK did not end";

        board.unplug();
        ASSERT_TRUE(real.waitFor([&] { return !log.MSComm(0).portOpen(); }, kPatienceMs))
            << "the port of the device that is gone stays open";
        board.plugIn();
        if (HasFatalFailure()) return;

        // Connect/Disconnect, OK: once.
        log.ActiveDesactiveRS232.userClick();
        st.ConfigurationRS232().Command1.userClick();
        EXPECT_TRUE(real.waitFor(talking, kPatienceMs)) << "the first OK did not bring the board back";
        EXPECT_TRUE(real.waitFor([&] { return countOf(board.sim->output(), "board 1 echo own") >= 2; }, kPatienceMs))
            << board.sim->output();
        EXPECT_EQ(countOf(board.sim->output(), "board 1 echo other"), 0) << board.sim->output();
        Control::changeHook() = nullptr;
    }
    serialBackendFactory() = nullptr;
    setCurrentDirectory("");
}

// The simulator ended and started again a few seconds later (its
// pseudo-terminals new, COM1 moved to them): the row comes back on its own,
// "yes" in Ready and the new board answered, through the COM watchdog's
// retries alone.
TEST(RepluggedBoardTest, ItComesBackWithNoOk) {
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
        LogForm& log = st.Log();
        openLe1ByTheUsersRoad(st, real);
        if (HasFatalFailure()) return;
        const auto talking = [&] { return st.s.FrameValidMarker[0] == 123 && log.Label21[0].caption() == "yes"; };
        ASSERT_TRUE(real.waitFor(talking, kPatienceMs)) << "the row never came up";
        ASSERT_TRUE(real.waitFor(
            [&] { return !log.Timer57.enabled() && !log.Timer58.enabled() && !log.Timer59.enabled(); }, kPatienceMs))
            << "the watchdog's chain after the first OK did not end";

        board.unplug();
        ASSERT_TRUE(real.waitFor([&] { return !log.MSComm(0).portOpen(); }, kPatienceMs))
            << "the port of the device that is gone stays open";
        EXPECT_EQ(log.Label21[0].caption(), "no");
        real.waitFor([] { return false; }, 3000);  // the simulator is started again a few seconds later
        board.plugIn();
        if (HasFatalFailure()) return;
        EXPECT_TRUE(real.waitFor(talking, kPatienceMs)) << "the board did not come back by itself";
        EXPECT_TRUE(real.waitFor([&] { return countOf(board.sim->output(), "board 1 echo own") >= 2; }, kPatienceMs))
            << board.sim->output();
        EXPECT_EQ(countOf(board.sim->output(), "board 1 echo other"), 0) << board.sim->output();
        EXPECT_EQ(st.ConfigurationRS232().Check1[0].value(), 1) << "given up";
        Control::changeHook() = nullptr;
    }
    serialBackendFactory() = nullptr;
    setCurrentDirectory("");
}

}  // namespace
}  // namespace le::e2e
