// The real serial backend on pseudo-terminals: raw 8-bit transparent lines,
// exclusive opens, and the reasons of failed opens. Real time, bounded waits.
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <QCoreApplication>

#include "e2e/e2e_support.h"
#include "e2e/pty.h"
#include "platform/comm_control.h"
#include "platform/serial_device.h"

namespace le::e2e {
namespace {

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
// knows what came since its last look), and when the write had to wait for
// room on the line (more than a terminal holds: the device keeps the rest
// and writes it as the other end reads; the look comes once it is out).
TEST_F(SerialDeviceTest, WhatComesAfterAWriteIsDatedAfterIt) {
    ASSERT_FALSE(pty.slaveName.empty());
    com.setRThreshold(160);
    com.setInputLen(160);
    std::vector<std::pair<int, long long>> arrivals;
    com.onArrival = [&](int count, long long firstMs) { arrivals.emplace_back(count, firstMs); };
    com.setPortOpen(true);
    for (const std::size_t size : {std::size_t{6}, std::size_t{1} << 20}) {
        SCOPED_TRACE(size);
        arrivals.clear();
        pty.write(std::string(10, '1'));  // a frame begins: read, then the rest awaited lazily
        ASSERT_TRUE(real.waitFor([&] { return arrivals.size() == 1; }, kPatienceMs));
        real.waitFor([] { return false; }, 5);
        const std::string out(size, 'a');
        const long long wroteMs = real.loop.nowMs();
        com.output(out);
        std::size_t got = 0;
        while (got < out.size() && real.loop.nowMs() - wroteMs < kPatienceMs) {
            real.loop.processPending();
            pollfd p{pty.master, POLLIN, 0};
            char buf[65536];
            if (::poll(&p, 1, 0) <= 0) continue;
            const ssize_t r = ::read(pty.master, buf, sizeof buf);
            if (r > 0) got += static_cast<std::size_t>(r);
        }
        ASSERT_EQ(got, out.size());
        pty.write(std::string(150, '2'));
        ASSERT_TRUE(real.waitFor([&] { return com.inBufferCount() == 160; }, kPatienceMs));
        ASSERT_GE(arrivals.size(), 2u);
        for (std::size_t k = 1; k < arrivals.size(); ++k) EXPECT_GT(arrivals[k].second, wroteMs) << k;
        com.input();
    }
}

// held(): what came from the line that the control has not been handed
// yet, in the kernel and read but waiting on the loop.
TEST_F(SerialDeviceTest, HeldCountsWhatTheControlHasNotBeenHandedYet) {
    ASSERT_FALSE(pty.slaveName.empty());
    com.setRThreshold(160);
    com.setInputLen(160);
    com.setPortOpen(true);
    EXPECT_EQ(com.heldByDevice(), 0);
    // Read by the device (Qt's events alone: the loop's own events, the
    // hand-over among them, do not run).
    pty.write(std::string(10, '1'));
    const auto until = [](const std::function<bool()>& done, long long ms = kPatienceMs) {
        for (int k = 0; k < ms && !done(); ++k) {
            QCoreApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    };
    until([] { return false; }, 100);
    EXPECT_EQ(com.heldByDevice(), 10);
    EXPECT_EQ(com.inBufferCount(), 0);
    ASSERT_TRUE(real.waitFor([&] { return com.inBufferCount() == 10; }, kPatienceMs));
    EXPECT_EQ(com.heldByDevice(), 0);
    // The rest is read lazily: until then the kernel holds it. The loop
    // does not run meanwhile.
    pty.write(std::string(20, '2'));
    EXPECT_TRUE(until([&] { return com.heldByDevice() == 20; })) << com.heldByDevice();
    EXPECT_EQ(com.inBufferCount(), 10);
    ASSERT_TRUE(real.waitFor([&] { return com.inBufferCount() == 30; }, kPatienceMs));
    EXPECT_EQ(com.heldByDevice(), 0);
    com.setPortOpen(false);
    EXPECT_EQ(com.heldByDevice(), 0);
}

// A frame read lazily is handed over late by no more than has passed since
// its last character came, whatever pause lay inside it, so that what is
// timed from the hand-over (the answer) never goes sooner; and a frame whose
// rest came at once is handed over with the whole receive delay, so that
// the answer goes in that wake.
TEST_F(SerialDeviceTest, AFrameIsHandedOverNoLaterThanItsLastCharacterAllows) {
    ASSERT_FALSE(pty.slaveName.empty());
    com.setRThreshold(160);
    com.setInputLen(160);
    com.setReceiveDelayMs(30);
    struct Delivery {
        int total;
        long long atMs;
        long long lateMs;
    };
    std::vector<Delivery> got;
    com.onArrival = [&](int, long long) {
        got.push_back({com.inBufferCount(), real.loop.nowMs(), com.receivedLateMs()});
    };
    com.setPortOpen(true);
    // Pause before the last characters, ms; -1: the rest written at once.
    for (const int pause : {-1, 2, 8, 15, 22, 29, 40}) {
        SCOPED_TRACE(pause);
        got.clear();
        pty.write(std::string(20, '1'));
        ASSERT_TRUE(real.waitFor([&] { return !got.empty(); }, kPatienceMs));
        long long lastWrittenMs = 0;  // taken before the last write
        std::thread board([&] {
            if (pause < 0) {
                lastWrittenMs = real.loop.nowMs();
                pty.write(std::string(140, '2'));
                return;
            }
            pty.write(std::string(100, '2'));
            std::this_thread::sleep_for(std::chrono::milliseconds(52 + pause));
            lastWrittenMs = real.loop.nowMs();
            pty.write(std::string(40, '3'));
        });
        const bool whole = real.waitFor([&] { return com.inBufferCount() == 160; }, kPatienceMs);
        board.join();
        ASSERT_TRUE(whole);
        const Delivery& last = got.back();
        EXPECT_GE(last.atMs - last.lateMs, lastWrittenMs) << "handed over " << last.lateMs << " ms late at "
                                                          << last.atMs;
        if (pause < 0) {
            // Handed over the receive delay after the look (more on a busy
            // machine), with that lateness.
            EXPECT_GE(last.lateMs, 30);
        }
        com.input();
    }
}

// The line watcher may fetch what the device holds while the device waits
// out the receive delay after a look that found a frame whole (the pause
// tick asks whether the line is silent): what the look saw is handed over
// at once then, late by the time since that look, not since the device's
// last read, which was before the frame's last characters came.
TEST_F(SerialDeviceTest, AFetchDuringALooksDelayIsLateOnlyBySinceTheLook) {
    ASSERT_FALSE(pty.slaveName.empty());
    com.setRThreshold(160);
    com.setInputLen(160);
    com.setReceiveDelayMs(30);
    struct Delivery {
        long long atMs;
        long long lateMs;
    };
    std::vector<Delivery> got;
    com.onArrival = [&](int, long long) { got.push_back({real.loop.nowMs(), com.receivedLateMs()}); };
    com.setPortOpen(true);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        got.clear();
        pty.write(std::string(20, '1'));
        ASSERT_TRUE(real.waitFor([&] { return !got.empty(); }, kPatienceMs));
        const long long firstMs = got.back().atMs;
        real.waitFor([] { return false; }, 15);  // the last read lies well before the rest
        const long long lastWrittenMs = real.loop.nowMs();
        pty.write(std::string(140, '2'));
        // The look comes at the line time of the 140 (73 ms) and finds them
        // all; the fetch comes before the 30 ms after it are over.
        real.waitFor([] { return false; }, std::max(0LL, firstMs + 90 - real.loop.nowMs()));
        com.fetchArrived();
        ASSERT_TRUE(real.waitFor([&] { return com.inBufferCount() == 160; }, kPatienceMs));
        // They had come by the latest moment it could be at the hand-over,
        // less the lateness said: not before they were written.
        const Delivery& last = got.back();
        EXPECT_GE(last.atMs + 1 - last.lateMs, lastWrittenMs)
            << "handed over at " << last.atMs << ", " << last.lateMs << " ms late";
        com.input();
    }
}

// Characters that come while the device waits out the receive delay after a
// look that found a frame whole are handed over after that frame, never
// before it: the line's order holds whatever the device held back.
TEST_F(SerialDeviceTest, WhatComesDuringALooksDelayFollowsWhatTheLookSaw) {
    ASSERT_FALSE(pty.slaveName.empty());
    com.setRThreshold(160);
    com.setInputLen(0);
    com.setReceiveDelayMs(500);  // a wide window for the characters that follow
    int arrivals = 0;
    com.onArrival = [&](int, long long) { ++arrivals; };
    com.setPortOpen(true);
    pty.write(std::string(20, '1'));
    ASSERT_TRUE(real.waitFor([&] { return arrivals > 0; }, kPatienceMs));
    // The rest of the frame at once: the look at its line time (73 ms) finds
    // it whole and hands it over 500 ms later; more characters come between.
    pty.write(std::string(140, '2'));
    real.waitFor([] { return false; }, 200);
    pty.write(std::string(20, '3'));
    ASSERT_TRUE(real.waitFor([&] { return com.inBufferCount() == 180; }, kPatienceMs));
    EXPECT_EQ(com.input(), std::string(20, '1') + std::string(140, '2') + std::string(20, '3'));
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

// Output the line does not take at once (its buffer full while the other
// end does not read: a short write) waits, and what the control writes next
// goes out after it, never before: the other end, reading at last, gets it
// all in the order it was written.
TEST_F(SerialDeviceTest, OutputThatWaitsGoesOutAheadOfWhatIsWrittenAfterIt) {
    ASSERT_FALSE(pty.slaveName.empty());
    com.setPortOpen(true);
    std::string first(256 * 1024, '\0');
    for (std::size_t i = 0; i < first.size(); ++i) first[i] = static_cast<char>('a' + i % 26);
    com.output(first);  // more than the line holds: the rest waits
    com.output("TAIL");
    std::string got;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatienceMs);
    while (got.size() < first.size() + 4 && std::chrono::steady_clock::now() < until) {
        real.waitFor([] { return false; }, 5);
        got += pty.take();
    }
    ASSERT_EQ(got.size(), first.size() + 4);
    EXPECT_EQ(got.substr(got.size() - 4), "TAIL");
    EXPECT_TRUE(got.compare(0, first.size(), first) == 0) << "the output came out of order";
}

// The device end goes away: the port stays open without spinning, says its
// device has gone (for the station to close it and find the device again),
// and an output fails as an error of the control.
TEST_F(SerialDeviceTest, AHungUpLineRefusesOutput) {
    ASSERT_FALSE(pty.slaveName.empty());
    com.setPortOpen(true);
    real.waitFor([] { return false; }, 100);
    EXPECT_FALSE(com.deviceGone());
    pty.closeMaster();
    EXPECT_TRUE(real.waitFor([&] { return com.deviceGone(); }, kPatienceMs));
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
