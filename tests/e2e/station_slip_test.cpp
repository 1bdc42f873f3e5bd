// The station against the board simulator program on a pseudo-terminal, in
// real time, with its slip fault: every 3 s one frame gains a character, the
// next time one loses one. No answer carries another frame's echo (the
// simulator tells each answer that does not echo the frame it follows; a
// frame that gained a blank before it may be read whole after that blank),
// and the engine's row is live again with the next frame. About 12 s.
#include <string>

#include "e2e/e2e_support.h"
#include "e2e/one_engine_road.h"
#include "e2e/simulator_process.h"
#include "shell/log_form.h"
#include "station/station.h"

namespace le::e2e {
namespace {

TEST(StationSlipTest, RowRecoversAfterEachSlip) {
    const std::string program = simulatorPath();
    ASSERT_TRUE(fs::exists(program)) << program;
    TempHome home;
    RealLoop real;
    prepareRealStation();

    // --timing: the simulator logs each frame as it goes out.
    Simulator sim({program, "--boards", "1", "--period-ms", "500", "--slip-every", "3000", "--timing", "--home",
                   home.path.string()});
    ASSERT_TRUE(sim.started());
    ASSERT_TRUE(sim.waitForText("ready\n", kPatienceMs)) << sim.output();
    {
        Station st;
        LogForm& log = st.Log();

        openLe1ByTheUsersRoad(st, real);
        if (HasFatalFailure()) return;

        const auto inStep = [&] { return st.s.FrameValidMarker[0] == 123 && log.Label21[0].caption() == "yes"; };
        ASSERT_TRUE(real.waitFor(inStep, kPatienceMs)) << "the row never came up";

        int slips = countOf(sim.output(), "slip ");
        for (int k = 0; k < 2; ++k) {
            ASSERT_TRUE(real.waitFor([&] { return countOf(sim.output(), "slip ") > slips; }, kPatienceMs))
                << "no slip: " << sim.output();
            slips = countOf(sim.output(), "slip ");
            // The next frame to go out is the slipped one; a frame in step
            // after it: the marker is 123 and the board gets its answer.
            const std::size_t slipAt = sim.output().rfind("slip ");
            ASSERT_TRUE(real.waitFor([&] { return sim.output().find("board 1 frame ", slipAt) != std::string::npos; },
                                     kPatienceMs))
                << "the slipped frame did not go out";
            const int answers = countOf(sim.output(), "board 1 rx");
            EXPECT_TRUE(
                real.waitFor([&] { return inStep() && countOf(sim.output(), "board 1 rx") > answers; }, kPatienceMs))
                << "the row did not recover after slip " << k;
        }
        // Every answer echoed the frame it followed: none went to a frame
        // that lost a character, nor carried an older frame's echo.
        EXPECT_TRUE(real.waitFor([&] { return countOf(sim.output(), "board 1 echo own") >= 10; }, kPatienceMs));
        EXPECT_EQ(countOf(sim.output(), "board 1 echo other"), 0) << sim.output();
        EXPECT_EQ(log.Label24[0].caption(), "0");  // the board's phase: never started
        EXPECT_GE(countOf(sim.output(), "slip +1"), 1);
        EXPECT_GE(countOf(sim.output(), "slip -1"), 1);

        Control::changeHook() = nullptr;
    }
    serialBackendFactory() = nullptr;
    setCurrentDirectory("");
}

}  // namespace
}  // namespace le::e2e
