// Real time: the built dravo-sim on a pseudo-terminal, read and answered
// through ports/COM1 as the station does. Each wait ends on what it waits
// for, within a limit generous enough for a loaded machine and the
// sanitizers; none counts on a moment.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "sim/frame_codec.h"

extern char** environ;

namespace le::sim {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// How long the test waits for the program at most: only a program that does
// not do what it should ever waits this long.
constexpr std::chrono::seconds kPatience{30};

int msLeft(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// Reads from fd until `done` holds for what was read, or the deadline.
template <class Done>
bool readUntil(int fd, std::string& buf, Done done, Clock::time_point deadline) {
    while (!done(buf)) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, msLeft(deadline)) <= 0) return false;
        char chunk[512];
        const ssize_t n = read(fd, chunk, sizeof chunk);
        if (n > 0) buf.append(chunk, static_cast<std::size_t>(n));
        else if (n == 0) return done(buf);
    }
    return true;
}

int openPortRaw(const std::string& path) {
    const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return fd;
    termios t{};
    tcgetattr(fd, &t);
    cfmakeraw(&t);
    tcsetattr(fd, TCSANOW, &t);
    return fd;
}

class DravoSimProgram : public ::testing::Test {
protected:
    void SetUp() override {
        // The build folder is named by the environment; without it, it is the
        // folder above this test program's own (<build>/tests/test_sim).
        const char* build = std::getenv("LE_STATION_BUILD_DIR");
        const fs::path buildDir = build && *build ? fs::path(build)
                                                  : fs::read_symlink("/proc/self/exe").parent_path().parent_path();
        exe = (buildDir / "app" / "dravo-sim").string();
        ASSERT_TRUE(fs::exists(exe)) << exe << " is not built";
        char tmpl[] = "/tmp/le-sim-e2e-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        home = tmpl;
    }
    void TearDown() override {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (out >= 0) close(out);
        fs::remove_all(home);
    }

    // Starts dravo-sim with one board on the home given (by default the
    // test's), its standard output and error read through `out`; `more` are
    // further options.
    void start(const std::string& at = {}, std::vector<std::string> more = {}) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addclose(&actions, fds[1]);
        std::vector<std::string> args = {exe, "--boards", "1", "--period-ms", periodMs, "--fast", "--home",
                                         at.empty() ? home : at};
        args.insert(args.end(), more.begin(), more.end());
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        ASSERT_EQ(posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        out = fds[0];
    }

    // Waits for the program's end; its exit status, or -1.
    int waitForExit(Clock::time_point deadline) {
        int status = 0;
        pid_t ended = 0;
        while ((ended = waitpid(pid, &status, WNOHANG)) == 0 && msLeft(deadline) > 0) poll(nullptr, 0, 10);
        if (ended != pid) return -1;
        pid = -1;
        close(out);
        out = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    bool waitForLog(const std::string& text, Clock::time_point deadline) {
        return readUntil(out, log, [&](const std::string& b) { return b.find(text) != std::string::npos; },
                         deadline);
    }

    // The next 160 characters from the port; what came with them stays for
    // the next call (a reader that comes late finds two frames waiting).
    std::string readFrame(int port, Clock::time_point deadline) {
        if (!readUntil(port, unread, [](const std::string& b) { return b.size() >= 160; }, deadline)) return {};
        std::string frame = unread.substr(0, 160);
        unread.erase(0, 160);
        return frame;
    }

    std::string exe, home, log;
    std::string periodMs = "100";  // the boards' frame period, as the option takes it
    std::string unread;  // read from the open port, not yet taken as a frame
    pid_t pid = -1;
    int out = -1;
};

TEST_F(DravoSimProgram, ServesComOneLogsAnswersAndCleansUp) {
    const auto deadline = Clock::now() + kPatience;
    start();
    ASSERT_TRUE(waitForLog("ready\n", deadline)) << log;
    const std::string link = home + "/ports/COM1";
    ASSERT_TRUE(fs::is_symlink(link));

    int port = openPortRaw(link);
    ASSERT_GE(port, 0);
    const std::string frame = readFrame(port, deadline);
    ASSERT_EQ(frame.size(), 160u) << "no frame: " << unread;
    const auto values = decodeStatusFrame(frame);
    ASSERT_TRUE(values) << frame;
    EXPECT_EQ((*values)[SlotSync], FrameSyncValue);

    AnswerBytes answer{};
    for (int k = 0; k < kSlotCount; ++k) answer[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>((*values)[static_cast<std::size_t>(k)]);
    answer[SlotStartStop] = 1;
    answer[SlotMotorSpeed] = 13;  // CR and LF among the data bytes
    answer[SlotFixedSpeedReturn] = 10;
    const std::string bytes = encodeAnswerFrame(answer);
    ASSERT_EQ(write(port, bytes.data(), bytes.size()), 34);
    std::string expected = "board 1 rx";
    for (auto b : answer) expected += " " + std::to_string(b);
    ASSERT_TRUE(waitForLog(expected + "\n", deadline)) << log;

    // The station closes and reopens its port (its watchdog does): the line
    // stays up and frames come whole and in step. The start shows in the
    // frames that follow it; those already on their way when it came (one
    // or more on a busy machine) still show phase 0.
    close(port);
    unread.clear();
    port = openPortRaw(link);
    ASSERT_GE(port, 0);
    int framesRead = 0;
    int phase = 0;
    while (phase < 1 && Clock::now() < deadline) {
        const std::string again = readFrame(port, deadline);
        if (again.empty()) break;
        ++framesRead;
        const auto againValues = decodeStatusFrame(again);
        ASSERT_TRUE(againValues) << "frame " << framesRead << " after the reopen: " << again;
        phase = (*againValues)[SlotPhase];
    }
    close(port);
    EXPECT_GE(phase, 1) << "the start was not obeyed in " << framesRead << " frames";

    ASSERT_EQ(kill(pid, SIGTERM), 0);
    ASSERT_TRUE(waitForLog("stopped\n", deadline)) << log;
    int status = 0;
    pid_t ended = 0;
    while ((ended = waitpid(pid, &status, WNOHANG)) == 0 && msLeft(deadline) > 0) poll(nullptr, 0, 10);
    ASSERT_EQ(ended, pid) << "dravo-sim did not end";
    pid = -1;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_FALSE(fs::exists(fs::symlink_status(link)));
}

// A station that has its port open but reads nothing for a while (paused, or
// busy) finds every frame sent meanwhile, whole and in order, as on a real
// line: each frame the simulator logs as sent after the open (dated on the
// monotonic clock, just before its write) is there to read, the simulator
// stopped meanwhile so that no later frame stands in for it.
TEST_F(DravoSimProgram, AStationThatReadsLateFindsEveryFrameSentMeanwhile) {
    const auto deadline = Clock::now() + kPatience;
    start({}, {"--timing"});
    ASSERT_TRUE(waitForLog("ready\n", deadline)) << log;
    const int port = openPortRaw(home + "/ports/COM1");
    ASSERT_GE(port, 0);
    const long long openedUs =
        std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch()).count();
    const auto sentSinceOpen = [&](const std::string& b) {
        int n = 0;
        const std::string tag = "board 1 frame ";
        for (std::size_t at = b.find(tag); at != std::string::npos; at = b.find(tag, at + 1))
            if (std::atoll(b.c_str() + at + tag.size()) > openedUs) ++n;
        return n;
    };
    constexpr int kFrames = 6;
    ASSERT_TRUE(readUntil(out, log, [&](const std::string& b) { return sentSinceOpen(b) >= kFrames; }, deadline))
        << log;
    // The simulator stopped, no later frame can stand in for one of those.
    ASSERT_EQ(kill(pid, SIGSTOP), 0);
    const int sent = sentSinceOpen(log);
    for (int k = 0; k < sent; ++k) {
        const std::string frame = readFrame(port, deadline);
        ASSERT_EQ(frame.size(), 160u) << "frame " << k + 1 << " of " << sent << " missing: " << unread;
        EXPECT_TRUE(decodeStatusFrame(frame)) << "frame " << k + 1 << ": " << frame;
    }
    kill(pid, SIGCONT);
    close(port);
}

long long monotonicMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch()).count();
}

// The times (monotonic clock, microseconds) the simulator logged for `what`
// ("frame", "answer") of board 1.
std::vector<long long> loggedTimes(const std::string& log, const std::string& what) {
    std::vector<long long> out;
    const std::string tag = "board 1 " + what + " ";
    for (std::size_t at = log.find(tag); at != std::string::npos; at = log.find(tag, at + 1))
        out.push_back(std::atoll(log.c_str() + at + tag.size()));
    return out;
}

// While nobody has the port open the simulator does not listen to it for a
// while after each hang-up (200 ms); a station that opens the port meanwhile
// cuts that pause short: its answer is read at the simulator's next pass,
// here the next frame (every 50 ms), not when the pause would have ended (3
// or 4 frames later). Three rounds of close, reopen and answer: one whose
// answer waited past more than two frames may be a loaded machine, three are
// a pause not cut short.
TEST_F(DravoSimProgram, AStationOpeningThePortCutsTheHangUpPauseShort) {
    const auto deadline = Clock::now() + kPatience;
    periodMs = "50";
    start({}, {"--timing"});
    ASSERT_TRUE(waitForLog("ready\n", deadline)) << log;
    const std::string link = home + "/ports/COM1";
    int port = openPortRaw(link);
    ASSERT_GE(port, 0);
    const auto values = decodeStatusFrame(readFrame(port, deadline));
    ASSERT_TRUE(values) << unread;
    AnswerBytes answer{};
    for (int k = 0; k < kSlotCount; ++k)
        answer[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>((*values)[static_cast<std::size_t>(k)]);
    const std::string bytes = encodeAnswerFrame(answer);

    std::vector<long long> framesWaited;
    for (int round = 0; round < 3; ++round) {
        close(port);
        unread.clear();
        poll(nullptr, 0, 20);  // the simulator sees the hang-up and pauses
        port = openPortRaw(link);
        ASSERT_GE(port, 0);
        const long long wroteUs = monotonicMicros();
        ASSERT_EQ(write(port, bytes.data(), bytes.size()), 34);
        long long readUs = -1;
        ASSERT_TRUE(readUntil(
            out, log,
            [&](const std::string& b) {
                for (long long t : loggedTimes(b, "answer"))
                    if (t > wroteUs) {
                        readUs = t;
                        return true;
                    }
                return false;
            },
            deadline))
            << "round " << round << ": the answer was never read\n"
            << log;
        const std::vector<long long> frames = loggedTimes(log, "frame");
        framesWaited.push_back(std::count_if(frames.begin(), frames.end(),
                                             [&](long long t) { return t > wroteUs && t < readUs; }));
    }
    close(port);
    EXPECT_LE(*std::min_element(framesWaited.begin(), framesWaited.end()), 2)
        << "frames sent while each round's answer waited: " << ::testing::PrintToString(framesWaited);
}

// Options whose frame is longer than its period are refused with a word and
// status 1, before anything is made.
TEST_F(DravoSimProgram, RefusesAFrameLongerThanItsPeriod) {
    const auto deadline = Clock::now() + kPatience;
    start({}, {"--pace", "--gap-inside", "20"});
    EXPECT_TRUE(waitForLog("dravo-sim: a frame takes 103.4 ms at line speed with its pause of 20 ms, longer than the "
                           "period of 100 ms",
                           deadline))
        << log;
    ASSERT_EQ(waitForExit(deadline), 1) << log;
    EXPECT_FALSE(fs::exists(home + "/ports"));
}

// A home named on the command line is made as its last folder only: one
// whose folder above is missing (a mistyped path) is said, and the program
// ends with status 1 having made nothing; one whose folder above is there is
// made, with its ports.
TEST_F(DravoSimProgram, AHomeIsMadeAsItsLastFolderOnly) {
    const auto deadline = Clock::now() + kPatience;
    start(home + "/no/such/dir");
    EXPECT_TRUE(waitForLog("dravo-sim: the station home " + home + "/no/such/dir cannot be made: the folder " + home +
                               "/no/such does not exist",
                           deadline))
        << log;
    ASSERT_EQ(waitForExit(deadline), 1) << log;
    EXPECT_FALSE(fs::exists(home + "/no"));

    log.clear();
    start(home + "/new");
    ASSERT_TRUE(waitForLog("ready\n", deadline)) << log;
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(home + "/new/ports/COM1")));
}

}  // namespace
}  // namespace le::sim
