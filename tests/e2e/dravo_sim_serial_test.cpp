// The serial control against the board simulator program on a
// pseudo-terminal, in real time: a whole status frame in, an answer out, and
// the simulator's log shows the answer byte for byte. Under a second, but
// it waits up to kPatienceMs for each step on a busy machine.
#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "e2e/e2e_support.h"
#include "e2e/simulator_process.h"
#include "platform/comm_control.h"
#include "platform/serial_device.h"
#include "sim/frame_codec.h"

namespace le::e2e {
namespace {


TEST(DravoSimSerialTest, AFrameInAndTheAnswerLoggedByTheSimulator) {
    const std::string program = simulatorPath();
    ASSERT_TRUE(fs::exists(program)) << program;
    TempHome home;
    RealLoop real;
    Simulator sim({program, "--boards", "1", "--period-ms", "100", "--home", home.path.string()});
    ASSERT_TRUE(sim.running());
    ASSERT_TRUE(sim.waitForText("ready\n", kPatienceMs)) << sim.output();

    installRealSerialBackends();
    CommControl com(nullptr, "MSComm1");
    com.setCommPort(1);
    com.setHandshaking(HandshakeXonXoff);
    com.setRThreshold(160);
    com.setInputLen(160);
    com.setRTSEnable(false);
    com.setSettings("19200,n,8,1");
    com.setSThreshold(1);

    std::string frame;
    sim::AnswerBytes answer{};
    com.onComm = [&] {
        if (com.commEvent() != CommEvReceive || !frame.empty()) return;
        frame = com.input();
        const auto values = sim::decodeStatusFrame(frame);
        if (!values) return;
        for (int k = 0; k < sim::kSlotCount; ++k)
            answer[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>((*values)[static_cast<std::size_t>(k)]);
        // Binary bytes in slots the board only echoes.
        answer[sim::SlotAd20] = 10;
        answer[sim::SlotAd21] = 13;
        answer[sim::SlotAd22] = 17;
        answer[sim::SlotAd23] = 19;
        com.output(sim::encodeAnswerFrame(answer));
    };
    com.setPortOpen(true);

    ASSERT_TRUE(real.waitFor([&] { return !frame.empty(); }, kPatienceMs)) << "no frame from the simulator";
    ASSERT_EQ(frame.size(), 160u);
    ASSERT_TRUE(sim::decodeStatusFrame(frame).has_value()) << frame;
    EXPECT_EQ((*sim::decodeStatusFrame(frame))[sim::SlotSync], sim::FrameSyncValue);

    std::string expected = "board 1 rx";
    for (auto b : answer) expected += " " + std::to_string(b);
    expected += "\n";
    EXPECT_TRUE(real.waitFor([&] { return sim.output().find(expected) != std::string::npos; }, kPatienceMs))
        << "expected " << expected << "simulator said:\n"
        << sim.output();
    com.setPortOpen(false);
    serialBackendFactory() = nullptr;
}

}  // namespace
}  // namespace le::e2e
