// The simulated line on a real pseudo-terminal, with the test in the
// station's place on the slave device: a port held open but not read keeps
// every frame sent to it; a port nobody has open loses what is sent, and
// what was left unread at a close is gone at the next open. Each wait ends
// on what it waits for, within a generous limit.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "sim/pty_port.h"

namespace le::sim {
namespace {

using Clock = std::chrono::steady_clock;
constexpr std::chrono::seconds kPatience{20};

// Frame k of a board: 160 characters that tell it from its neighbours.
std::string frame(int k) {
    std::string f(160, static_cast<char>('A' + k % 26));
    f.replace(0, 4, std::to_string(1000 + k));
    return f;
}

int openAsStation(const PtyPort& port) {
    const int fd = ::open(port.slaveName().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return fd;
    termios t{};
    tcgetattr(fd, &t);
    cfmakeraw(&t);
    tcsetattr(fd, TCSANOW, &t);
    return fd;
}

int unreadOn(int fd) {
    int n = 0;
    return ioctl(fd, FIONREAD, &n) == 0 ? n : -1;
}

// Reads from the station's side until `count` characters came or the limit,
// letting the simulator's side write what it queued as the line takes it.
std::string readAll(PtyPort& port, int fd, std::size_t count) {
    std::string got;
    const auto deadline = Clock::now() + kPatience;
    while (got.size() < count && Clock::now() < deadline) {
        port.flushPending();
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 10) <= 0) continue;
        char buf[4096];
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n > 0) got.append(buf, static_cast<std::size_t>(n));
    }
    return got;
}

// Waits until the kernel holds `count` characters on the station's side.
bool waitUnread(int fd, int count) {
    const auto deadline = Clock::now() + kPatience;
    while (unreadOn(fd) < count && Clock::now() < deadline) poll(nullptr, 0, 1);
    return unreadOn(fd) == count;
}

// A station that is busy (paused, or slow to read) finds every frame sent
// meanwhile, in order: a few (within what the kernel holds on its side) and
// more than it holds, the rest waiting on the simulator's side.
TEST(PtyPortTest, APortHeldOpenButNotReadKeepsEveryFrame) {
    for (const int frames : {3, 60}) {
        SCOPED_TRACE(std::to_string(frames) + " frames");
        PtyPort port;
        const int fd = openAsStation(port);
        ASSERT_GE(fd, 0);
        EXPECT_TRUE(port.slaveOpen());
        std::string sent;
        for (int k = 0; k < frames; ++k) {
            port.write(frame(k));
            sent += frame(k);
        }
        // Nothing read for a while: the simulator's loop goes on meanwhile.
        EXPECT_TRUE(port.readAvailable().empty());
        EXPECT_FALSE(port.hungUp());
        EXPECT_EQ(readAll(port, fd, sent.size()), sent);
        ::close(fd);
    }
}

// Nobody has the port open, before the station's first open or after a
// close: what is sent is lost, as on a real line, and the station's next
// open finds only what is sent after it. What it left unread at its close is
// dropped once the simulator notices the close, by the hang-up its loop reads
// or by the next frame it sends.
TEST(PtyPortTest, APortNobodyHasOpenLosesWhatIsSent) {
    enum class Before { NeverOpened, ClosedSeenByRead, ClosedSeenBySend };
    for (const Before before : {Before::NeverOpened, Before::ClosedSeenByRead, Before::ClosedSeenBySend}) {
        SCOPED_TRACE(static_cast<int>(before));
        PtyPort port;
        if (before != Before::NeverOpened) {
            const int fd = openAsStation(port);
            ASSERT_GE(fd, 0);
            port.write(frame(0));
            port.write(frame(1));
            ASSERT_TRUE(waitUnread(fd, 320));  // left unread at the close
            ::close(fd);
        }
        EXPECT_FALSE(port.slaveOpen());
        if (before == Before::ClosedSeenByRead) {
            EXPECT_TRUE(port.readAvailable().empty());
            EXPECT_TRUE(port.hungUp());
        }
        port.write(frame(2));
        port.write(frame(3));
        EXPECT_FALSE(port.hasPendingOutput());

        const int fd = openAsStation(port);
        ASSERT_GE(fd, 0);
        EXPECT_TRUE(port.slaveOpen());
        EXPECT_EQ(unreadOn(fd), 0);
        port.write(frame(4));
        EXPECT_EQ(readAll(port, fd, 160), frame(4));
        ::close(fd);
    }
}

}  // namespace
}  // namespace le::sim
