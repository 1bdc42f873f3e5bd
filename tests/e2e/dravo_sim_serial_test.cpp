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
#include <memory>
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

// A program run to its end: its exit status (-1 when it did not exit) and
// what it wrote on standard error.
struct Ended {
    int status = -1;
    std::string err;
};
Ended runToEnd(const std::vector<std::string>& args) {
    std::string errName = (fs::temp_directory_path() / "dravo-sim-err-XXXXXX").string();
    const int err = ::mkstemp(errName.data());
    Ended ended;
    const pid_t pid = ::fork();
    if (pid == 0) {
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::dup2(err, STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    // A simulator that does not end within the limit is stopped: it took the ports.
    for (int i = 0; i < kPatienceMs / 10 && ::waitpid(pid, &status, WNOHANG) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (::waitpid(pid, &status, WNOHANG) == 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
    } else if (WIFEXITED(status)) {
        ended.status = WEXITSTATUS(status);
    }
    char buf[4096];
    ssize_t n;
    ::lseek(err, 0, SEEK_SET);
    while ((n = ::read(err, buf, sizeof buf)) > 0) ended.err.append(buf, static_cast<std::size_t>(n));
    ::close(err);
    ::unlink(errName.c_str());
    return ended;
}

// A second simulator on the same station home would replace the first
// one's port links (and remove them when it stops): it refuses, naming the
// first, and leaves its links as they are. Once the first has ended, even
// killed, another one takes the home.
TEST(DravoSimSerialTest, ASecondSimulatorOnTheSameHomeRefuses) {
    const std::string program = simulatorPath();
    ASSERT_TRUE(fs::exists(program)) << program;
    TempHome home;
    const fs::path link = home.path / "ports" / "COM1";
    auto first = std::make_unique<Simulator>(
        std::vector<std::string>{program, "--boards", "2", "--period-ms", "500", "--home", home.path.string()});
    ASSERT_TRUE(first->waitForText("ready\n", kPatienceMs)) << first->output();
    const fs::path target = fs::read_symlink(link);

    const Ended second = runToEnd({program, "--boards", "1", "--home", home.path.string()});
    EXPECT_EQ(second.status, 1) << second.err;
    EXPECT_EQ(second.err, "dravo-sim: another dravo-sim (process " + std::to_string(first->pid()) +
                              ") serves the ports of the station home " + home.path.string() +
                              "; a second one would take its port links over: stop it first, or give this one its "
                              "own --home\n");
    EXPECT_EQ(fs::read_symlink(link), target);
    EXPECT_TRUE(fs::is_symlink(home.path / "ports" / "COM2"));

    // Killed, as a crash ends it: its lock goes with it.
    first->kill();
    Simulator third({program, "--boards", "1", "--period-ms", "500", "--home", home.path.string()});
    EXPECT_TRUE(third.waitForText("ready\n", kPatienceMs)) << third.output();
    EXPECT_NE(third.output().find("board 1 on " + link.string() + " -> "), std::string::npos) << third.output();
}

}  // namespace
}  // namespace le::e2e
