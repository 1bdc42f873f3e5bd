// A board unplugged and plugged back, in real time against the board
// simulator program on pseudo-terminals at line speed. The port the station
// held leads to the device that is gone: the station closes it and the COM
// watchdog opens it again, on the new board, with no "OK" in the COM-port
// window; the first OK brings it back too. About 10 s each.
#include <ostream>
#include <string>

#include "e2e/e2e_support.h"
#include "e2e/one_engine_road.h"
#include "e2e/plugged_board.h"
#include "e2e/simulator_process.h"
#include "shell/configuration_rs232_form.h"
#include "shell/log_form.h"
#include "station/station.h"

namespace le::e2e {
namespace {

// How the board comes back: plugged in again at once and the COM-port
// window's OK given once, or plugged in a few seconds later with nothing
// done at the station.
struct Replug {
    const char* name;
    bool ok;
    long long awayMs;
};
void PrintTo(const Replug& r, std::ostream* os) { *os << r.name; }

struct RepluggedBoardTest : ::testing::TestWithParam<Replug> {};

TEST_P(RepluggedBoardTest, TheBoardComesBack) {
    const Replug& r = GetParam();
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
        EXPECT_EQ(log.Label21[0].caption(), "no");
        real.waitFor([] { return false; }, r.awayMs);
        board.plugIn();
        if (HasFatalFailure()) return;
        if (r.ok) {
            // Connect/Disconnect, OK: once.
            log.ActiveDesactiveRS232.userClick();
            st.ConfigurationRS232().Command1.userClick();
        }
        EXPECT_TRUE(real.waitFor(talking, kPatienceMs)) << "the board did not come back";
        EXPECT_TRUE(real.waitFor([&] { return countOf(board.sim->output(), "board 1 echo own") >= 2; }, kPatienceMs))
            << board.sim->output();
        EXPECT_EQ(countOf(board.sim->output(), "board 1 echo other"), 0) << board.sim->output();
        EXPECT_EQ(st.ConfigurationRS232().Check1[0].value(), 1) << "given up";
        Control::changeHook() = nullptr;
    }
    serialBackendFactory() = nullptr;
    setCurrentDirectory("");
}

INSTANTIATE_TEST_SUITE_P(Ways, RepluggedBoardTest,
                         ::testing::Values(Replug{"TheFirstOkBringsItBack", true, 0},
                                           Replug{"ItComesBackWithNoOk", false, 3000}),
                         [](const ::testing::TestParamInfo<Replug>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace le::e2e
