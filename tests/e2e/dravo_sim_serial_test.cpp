// The serial control against the board simulator program on a
// pseudo-terminal, in real time: a whole status frame in, an answer out, and
// the simulator's log shows the answer byte for byte. A few seconds at most.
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
#include "platform/comm_control.h"
#include "platform/serial_device.h"
#include "sim/frame_codec.h"

namespace le::e2e {
namespace {

std::string simulatorPath() {
    if (const char* build = std::getenv("LE_STATION_BUILD_DIR")) return std::string(build) + "/app/dravo-sim";
    // Run by hand: the test program lives in <build>/tests.
    char self[PATH_MAX] = {};
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return {};
    return (fs::path(std::string(self, static_cast<std::size_t>(n))).parent_path().parent_path() / "app" / "dravo-sim")
        .string();
}

// The simulator as a child process, its standard output read as it comes.
class Simulator {
public:
    explicit Simulator(const std::vector<std::string>& args) {
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(fds[1], STDOUT_FILENO);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(fds[1]);
        out_ = fds[0];
        ::fcntl(out_, F_SETFL, O_NONBLOCK);
    }
    ~Simulator() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            int status = 0;
            for (int i = 0; i < 200 && ::waitpid(pid_, &status, WNOHANG) == 0; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (::waitpid(pid_, &status, WNOHANG) == 0) {
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, &status, 0);
            }
        }
        if (out_ >= 0) ::close(out_);
    }
    bool running() const { return pid_ > 0; }
    // Everything it has printed so far.
    const std::string& output() {
        char buf[4096];
        ssize_t n;
        while ((n = ::read(out_, buf, sizeof buf)) > 0) text_.append(buf, static_cast<std::size_t>(n));
        return text_;
    }
    // Waits up to timeoutMs for a text in its output (before the loop runs).
    bool waitForText(const std::string& text, int timeoutMs) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (output().find(text) == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            if (left.count() <= 0) return false;
            pollfd p{out_, POLLIN, 0};
            ::poll(&p, 1, static_cast<int>(left.count()));
        }
        return true;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string text_;
};

TEST(DravoSimSerialTest, AFrameInAndTheAnswerLoggedByTheSimulator) {
    const std::string program = simulatorPath();
    ASSERT_TRUE(fs::exists(program)) << program;
    TempHome home;
    RealLoop real;
    Simulator sim({program, "--boards", "1", "--period-ms", "100", "--home", home.path.string()});
    ASSERT_TRUE(sim.running());
    ASSERT_TRUE(sim.waitForText("ready\n", 5000)) << sim.output();

    installRealSerialBackends();
    CommControl com(nullptr, "MSComm1");
    com.setCommPort(1);
    com.setHandshaking(comXOnXoff);
    com.setRThreshold(160);
    com.setInputLen(160);
    com.setRTSEnable(false);
    com.setSettings("19200,n,8,1");
    com.setSThreshold(1);

    std::string frame;
    sim::AnswerBytes answer{};
    com.onComm = [&] {
        if (com.commEvent() != comEvReceive || !frame.empty()) return;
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

    ASSERT_TRUE(real.waitFor([&] { return !frame.empty(); }, 3000)) << "no frame from the simulator";
    ASSERT_EQ(frame.size(), 160u);
    ASSERT_TRUE(sim::decodeStatusFrame(frame).has_value()) << frame;
    EXPECT_EQ((*sim::decodeStatusFrame(frame))[sim::SlotSync], sim::FrameSyncValue);

    std::string expected = "board 1 rx";
    for (auto b : answer) expected += " " + std::to_string(b);
    expected += "\n";
    EXPECT_TRUE(real.waitFor([&] { return sim.output().find(expected) != std::string::npos; }, 3000))
        << "expected " << expected << "simulator said:\n"
        << sim.output();
    com.setPortOpen(false);
    serialBackendFactory() = nullptr;
}

}  // namespace
}  // namespace le::e2e
