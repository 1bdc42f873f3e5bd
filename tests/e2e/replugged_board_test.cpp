// A board unplugged and plugged back, in real time against the board
// simulator program on pseudo-terminals at line speed: the first OK of the
// COM-port window brings it back. The port the station held leads to the
// board that is gone; the COM watchdog counts frames from that OK on, finds
// none, closes the port and reopens it, on the new board. About 15 s.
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
        real.waitFor([] { return false; }, 1500);
        board.plugIn();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(log.MSComm(0).portOpen()) << "the port the station holds, to the board that is gone";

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

}  // namespace
}  // namespace le::e2e
