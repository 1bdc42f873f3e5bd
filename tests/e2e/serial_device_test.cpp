// The real serial backend on pseudo-terminals: raw 8-bit transparent lines,
// exclusive opens, and the reasons of failed opens. Real time, bounded waits.
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

#include "e2e/e2e_support.h"
#include "platform/comm_control.h"
#include "platform/serial_device.h"

namespace le::e2e {
namespace {

// The master end of a new pseudo-terminal; the device is slaveName.
struct Pty {
    Pty() {
        master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (master >= 0 && ::grantpt(master) == 0 && ::unlockpt(master) == 0) slaveName = ::ptsname(master);
    }
    ~Pty() { closeMaster(); }
    void closeMaster() {
        if (master >= 0) ::close(master);
        master = -1;
    }
    void write(const std::string& bytes) const { ASSERT_EQ(::write(master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size())); }
    // What the station wrote, waiting up to timeoutMs for n bytes.
    std::string read(std::size_t n, long long timeoutMs) const {
        std::string got;
        char buf[512];
        while (got.size() < n) {
            pollfd p{master, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(timeoutMs)) <= 0) break;
            const ssize_t r = ::read(master, buf, sizeof buf);
            if (r <= 0) break;
            got.append(buf, static_cast<std::size_t>(r));
        }
        return got;
    }
    int master = -1;
    std::string slaveName;
};

struct SerialDeviceTest : ::testing::Test {
    SerialDeviceTest() {
        installRealSerialBackends();
        if (pty.slaveName.empty()) return;
        home.linkPort(1, pty.slaveName);
        com.setCommPort(1);
        com.setHandshaking(HandshakeXonXoff);
        com.setSettings("19200,n,8,1");
    }
    ~SerialDeviceTest() override { serialBackendFactory() = nullptr; }

    TempHome home;
    RealLoop real;
    Pty pty;
    CommControl com{nullptr, "MSComm1"};
};

// Without raw mode a terminal would turn CR into LF, echo, and swallow
// XON/XOFF; every byte value must pass as it is, both ways.
TEST_F(SerialDeviceTest, EveryByteValuePassesUnchangedBothWays) {
    ASSERT_FALSE(pty.slaveName.empty());
    std::string all = "\x0a\x0d\x11\x13\x11\x13";
    for (int v = 0; v < 256; ++v) all += static_cast<char>(v);
    int sendEvents = 0;
    com.setSThreshold(1);
    com.onComm = [&] { sendEvents += com.commEvent() == CommEvSend; };
    com.setPortOpen(true);

    pty.write(all);
    EXPECT_TRUE(real.waitFor([&] { return com.inBufferCount() >= static_cast<int>(all.size()); }, kPatienceMs));
    EXPECT_EQ(com.input(), all);

    com.output(all);
    EXPECT_EQ(pty.read(all.size(), kPatienceMs), all);
    EXPECT_TRUE(real.waitFor([&] { return sendEvents == 1; }, kPatienceMs));
    // Nothing was echoed back to the device.
    EXPECT_EQ(pty.read(1, 100), "");
}

TEST_F(SerialDeviceTest, ReceiveEventsPerThresholdOnARealLine) {
    ASSERT_FALSE(pty.slaveName.empty());
    com.setRThreshold(160);
    com.setInputLen(160);
    std::string reads;
    int events = 0;
    com.onComm = [&] {
        if (com.commEvent() != CommEvReceive) return;
        ++events;
        const std::string in = com.input();
        EXPECT_EQ(in.size(), 160u);
        reads += in;
    };
    com.setPortOpen(true);
    std::string data;
    for (int i = 0; i < 400; ++i) data += static_cast<char>('0' + i % 10);
    pty.write(data.substr(0, 7));
    pty.write(data.substr(7));
    EXPECT_TRUE(real.waitFor([&] { return com.inBufferCount() == 80 && events == 2; }, kPatienceMs));
    EXPECT_EQ(reads, data.substr(0, 320));
}

// What a board sends after the station's write is known to have come after
// it, even when the device reads it lazily in a later wake (where it only
// knows what came since its last look): the link takes a bank reply only
// from characters that came after the answer asking for it.
TEST_F(SerialDeviceTest, WhatComesAfterAWriteIsDatedAfterIt) {
    ASSERT_FALSE(pty.slaveName.empty());
    com.setRThreshold(160);
    com.setInputLen(160);
    std::vector<std::pair<int, long long>> arrivals;
    com.onArrival = [&](int count, long long firstMs) { arrivals.emplace_back(count, firstMs); };
    com.setPortOpen(true);
    pty.write(std::string(10, '1'));  // a frame begins: read, then the rest awaited lazily
    ASSERT_TRUE(real.waitFor([&] { return arrivals.size() == 1; }, kPatienceMs));
    real.waitFor([] { return false; }, 5);
    const long long wroteMs = real.loop.nowMs();
    com.output("answer");
    ASSERT_EQ(pty.read(6, kPatienceMs), "answer");
    pty.write(std::string(150, '2'));
    ASSERT_TRUE(real.waitFor([&] { return com.inBufferCount() == 160; }, kPatienceMs));
    ASSERT_GE(arrivals.size(), 2u);
    for (std::size_t k = 1; k < arrivals.size(); ++k) EXPECT_GT(arrivals[k].second, wroteMs) << k;
}

TEST_F(SerialDeviceTest, ADeviceOpensForOneControlAtATime) {
    ASSERT_FALSE(pty.slaveName.empty());
    CommControl other(nullptr, "MSComm2");
    other.setCommPort(1);
    com.setPortOpen(true);
    try {
        other.setPortOpen(true);
        ADD_FAILURE() << "opened twice";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), ErrBadPort);
    }
    EXPECT_FALSE(other.portOpen());
    com.setPortOpen(false);
    other.setPortOpen(true);
    EXPECT_TRUE(other.portOpen());
}

TEST_F(SerialDeviceTest, OpenFailuresGiveTheReason) {
    home.linkPort(2, (home.path / "no-such-device").string());
    ASSERT_TRUE(writeFileAtomic(home.path / "plain-file", "x"));
    home.linkPort(3, (home.path / "plain-file").string());
    struct Case {
        int port;
        const char* reason;
    };
    for (const Case& c : {Case{2, "No such file or directory"}, Case{3, "not a serial device"}}) {
        SCOPED_TRACE(c.port);
        CommControl control(nullptr, "MSComm3");
        control.setCommPort(c.port);
        try {
            control.setPortOpen(true);
            ADD_FAILURE() << "opened";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), ErrBadPort);
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
        EXPECT_FALSE(control.portOpen());
    }
}

// The device end goes away: the port stays open without spinning, and an
// output fails as an error of the control.
TEST_F(SerialDeviceTest, AHungUpLineRefusesOutput) {
    ASSERT_FALSE(pty.slaveName.empty());
    com.setPortOpen(true);
    pty.closeMaster();
    real.waitFor([] { return false; }, 100);
    EXPECT_TRUE(com.portOpen());
    try {
        com.output("abc");
        ADD_FAILURE() << "output accepted";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), ErrCommWrite);
    }
}

}  // namespace
}  // namespace le::e2e
