// The serial control on in-memory links: receive events per threshold,
// reads, overflow, transparency, line timing and the open rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/comm_control.h"
#include "platform/event_loop.h"
#include "platform/memory_link.h"

namespace le {
namespace {

// n bytes of every value in turn, the flow-control and line-end bytes among them.
std::string bytePattern(std::size_t n) {
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 37 + 10) % 256);
    return s;
}

class CommControlTest : public ::testing::Test {
protected:
    CommControlTest() {
        EventLoop::setCurrent(&loop);
        links.install();
    }

    // The settings the station gives an engine port.
    static void configure(CommControl& c, int port) {
        c.setCommPort(port);
        c.setHandshaking(HandshakeXonXoff);
        c.setRThreshold(160);
        c.setInputLen(160);
        c.setRTSEnable(false);
        c.setSettings("19200,n,8,1");
        c.setSThreshold(0);
    }

    // Records every event; on a receive event reads when `reading` is set.
    void record(CommControl& c) {
        c.onComm = [this, &c] {
            events.push_back(c.commEvent());
            times.push_back(loop.nowMs());
            if (c.commEvent() == CommEvReceive && reading) reads.push_back(c.input());
        };
    }

    std::vector<int> receiveEvents() const {
        std::vector<int> r;
        for (int e : events)
            if (e == CommEvReceive) r.push_back(e);
        return r;
    }

    EventLoop loop{EventLoop::Mode::Simulated};
    MemoryLinkRegistry links;
    CommControl com{nullptr, "MSComm1"};
    bool reading = true;
    std::vector<int> events;
    std::vector<long long> times;
    std::vector<std::string> reads;
};

// Whatever the pieces the device's bytes arrive in, a reading handler gets
// one event and one whole 160-character read per 160 characters.
class ChunkingTest : public CommControlTest, public ::testing::WithParamInterface<int> {};

TEST_P(ChunkingTest, OneReceiveEventPerThresholdWhateverTheChunks) {
    MemoryLink& link = links.add(1);
    link.setChunkSizes({GetParam()});
    configure(com, 1);
    record(com);
    com.setPortOpen(true);

    const std::string data = bytePattern(5 * 160 + 20);
    link.deviceWrite(data);
    loop.advance(1000);

    ASSERT_EQ(receiveEvents().size(), 5u);
    std::string joined;
    for (const auto& r : reads) {
        EXPECT_EQ(r.size(), 160u);
        joined += r;
    }
    EXPECT_EQ(joined, data.substr(0, 800));
    EXPECT_EQ(com.inBufferCount(), 20);
}

TEST_P(ChunkingTest, AHandlerThatReadsNothingGetsOneEventPerThresholdOfArrivals) {
    MemoryLink& link = links.add(1);
    link.setChunkSizes({GetParam()});
    configure(com, 1);
    reading = false;
    record(com);
    com.setPortOpen(true);

    link.deviceWrite(bytePattern(500));
    loop.advance(1000);
    EXPECT_EQ(receiveEvents().size(), 3u);  // at 160, 320 and 480 characters
    EXPECT_EQ(com.inBufferCount(), 500);

    // An emptied buffer counts from the start again.
    com.setInBufferCount(0);
    link.deviceWrite(bytePattern(170));
    loop.advance(1000);
    EXPECT_EQ(receiveEvents().size(), 4u);
}

INSTANTIATE_TEST_SUITE_P(Chunks, ChunkingTest, ::testing::Values(1, 7, 159, 160, 161, 400, 1000));

TEST_F(CommControlTest, InputTakesAtMostInputLenCharacters) {
    MemoryLink& link = links.add(1);
    configure(com, 1);
    com.setRThreshold(0);  // no receive events: reads by hand
    com.setPortOpen(true);
    const std::string data = bytePattern(200);
    link.deviceWrite(data);
    loop.advance(200);

    EXPECT_EQ(com.input(), data.substr(0, 160));
    EXPECT_EQ(com.input(), data.substr(160));
    EXPECT_EQ(com.input(), "");

    com.setInputLen(0);  // everything
    link.deviceWrite(data);
    loop.advance(200);
    EXPECT_EQ(com.input(), data);
}

TEST_F(CommControlTest, OverflowRaises1008AndKeepsWhatFits) {
    MemoryLink& link = links.add(1);
    configure(com, 1);
    com.setRThreshold(0);
    record(com);
    com.setPortOpen(true);
    const std::string data = bytePattern(1100);
    link.deviceWrite(data);
    loop.advance(1000);

    EXPECT_EQ(events, std::vector<int>{CommEventRxOver});
    EXPECT_EQ(com.inBufferCount(), com.inBufferSize());
    com.setInputLen(0);
    EXPECT_EQ(com.input(), data.substr(0, 1024));
}

// What does not fit into the receive buffer the device keeps, as far as it
// holds: read 160 at a time, everything comes through in order with no
// 1008 and one receive event per 160; beyond what both hold the rest is
// lost with 1008 and what fits stays; clearing the buffer drops what the
// device keeps too.
TEST_F(CommControlTest, WhatDoesNotFitIsKeptByTheDeviceAsFarAsItHolds) {
    MemoryLink& link = links.add(1);
    configure(com, 1);
    com.setDeviceHoldSize(2000);
    record(com);
    com.setPortOpen(true);
    const std::string data = bytePattern(2560);  // 16 frames' worth in one delivery
    link.deviceWrite(data);
    loop.advance(2000);
    EXPECT_EQ(events, std::vector<int>(16, CommEvReceive));
    std::string all;
    for (const std::string& r : reads) all += r;
    EXPECT_EQ(all, data);
    EXPECT_EQ(com.deviceHeldCount(), 0);

    events.clear();
    reading = false;
    com.setRThreshold(0);
    link.deviceWrite(bytePattern(3100));
    loop.advance(2000);
    EXPECT_EQ(events, std::vector<int>{CommEventRxOver});
    EXPECT_EQ(com.inBufferCount(), 1024);
    EXPECT_EQ(com.deviceHeldCount(), 2000);
    com.setInputLen(0);
    EXPECT_EQ(com.input(), bytePattern(3100).substr(0, 1024));
    EXPECT_EQ(com.input(), bytePattern(3100).substr(1024, 1024));
    com.setInBufferCount(0);
    EXPECT_EQ(com.inBufferCount() + com.deviceHeldCount(), 0);
}

// What the device keeps for a full buffer waits in the order it came, behind
// what it kept before and ahead of what comes after, delivery after
// delivery; it keeps exactly DeviceHoldSize characters (1008 comes only for
// one more, and what fits stays); and closing the port drops what it keeps
// with the buffer, so nothing of the line before the close is left.
TEST_F(CommControlTest, TheDeviceKeepsWhatComesInOrderUpToItsSizeAndDropsItAtTheClose) {
    MemoryLink& link = links.add(1);
    configure(com, 1);
    com.setRThreshold(0);
    com.setDeviceHoldSize(100);
    record(com);
    com.setPortOpen(true);
    const std::string data = bytePattern(1124);
    link.deviceWrite(data.substr(0, 1050));  // 1,024 into the buffer, 26 kept
    loop.advance(1000);
    link.deviceWrite(data.substr(1050));  // 74 kept behind them: 100, all it keeps
    loop.advance(1000);
    EXPECT_EQ(events, std::vector<int>{});
    EXPECT_EQ(com.inBufferCount(), 1024);
    EXPECT_EQ(com.deviceHeldCount(), 100);
    com.setInputLen(0);
    std::string read = com.input();
    read += com.input();
    EXPECT_EQ(read, data);

    const std::string more = bytePattern(1125);  // one more than both hold
    link.deviceWrite(more);
    loop.advance(1000);
    EXPECT_EQ(events, std::vector<int>{CommEventRxOver});
    EXPECT_EQ(com.deviceHeldCount(), 100);
    read = com.input();
    read += com.input();
    EXPECT_EQ(read, more.substr(0, 1124));

    link.deviceWrite(data);
    loop.advance(1000);
    ASSERT_EQ(com.deviceHeldCount(), 100);
    com.setPortOpen(false);
    EXPECT_EQ(com.inBufferCount(), 0);
    EXPECT_EQ(com.deviceHeldCount(), 0);
    com.setPortOpen(true);
    link.deviceWrite("after");
    loop.advance(1000);
    EXPECT_EQ(com.input(), "after");
}

// A line watcher hears of every arrival at its time, before the events it
// causes, with the number of characters that came (those an overflow loses
// included); a closed port hears nothing.
TEST_F(CommControlTest, ArrivalNoticesComeBeforeTheEventsTheyCause) {
    MemoryLink& link = links.add(1);
    link.setChunkSizes({100, 100, 50, 900});
    configure(com, 1);
    std::vector<std::string> seen;
    com.onArrival = [&](int n, long long) {
        seen.push_back("+" + std::to_string(n) + " at " + std::to_string(loop.nowMs()) + " in " +
                       std::to_string(com.inBufferCount()));
    };
    com.onComm = [&] {
        seen.push_back("event " + std::to_string(com.commEvent()));
        if (com.commEvent() == CommEvReceive) com.input();
    };
    com.setPortOpen(true);
    link.deviceWrite(bytePattern(1150));
    loop.advance(1000);
    EXPECT_EQ(seen, (std::vector<std::string>{"+100 at 53 in 100", "+100 at 105 in 200", "event 2",
                                              "+50 at 131 in 90", "+900 at 599 in 990", "event 2",
                                              "event 2", "event 2", "event 2", "event 2", "event 2"}));

    seen.clear();
    com.setPortOpen(false);
    link.setChunkSizes({});
    link.deviceWrite(bytePattern(10));  // reaches a closed port
    loop.advance(100);
    EXPECT_TRUE(seen.empty());
    com.setInBufferSize(64);
    com.setPortOpen(true);
    link.deviceWrite(bytePattern(100));
    loop.advance(100);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].substr(0, 5), "+100 ");
    EXPECT_EQ(seen[0].substr(seen[0].size() - 6), " in 64");
    EXPECT_EQ(seen[1], "event 1008");
}

TEST_F(CommControlTest, EveryByteValuePassesUnchangedBothWaysWithXonXoffHandshaking) {
    MemoryLink& link = links.add(4);
    configure(com, 4);
    ASSERT_EQ(com.handshaking(), HandshakeXonXoff);
    com.setRThreshold(0);
    com.setInputLen(0);
    std::string received;
    link.onDeviceReceive = [&](const std::string& b) { received += b; };
    com.setPortOpen(true);

    std::string all = std::string("\x0a\x0d\x11\x13", 4) + bytePattern(256);
    for (int v = 0; v < 256; ++v) all += static_cast<char>(v);
    link.deviceWrite(all);
    com.output(all);
    loop.advance(1000);

    EXPECT_EQ(com.input(), all);
    EXPECT_EQ(received, all);
    EXPECT_EQ(link.writtenByStation(), all);
}

// Characters take 10 bits at the line's speed; the receive event comes when
// the 160th has arrived.
TEST_F(CommControlTest, BytesArriveAtTheLineSpeed) {
    struct Case {
        const char* settings;
        long long eventMs;  // 160 characters
    };
    for (const Case& c : {Case{"19200,n,8,1", 84}, Case{"9600,n,8,1", 167}, Case{"9600,e,8,2", 200}}) {
        SCOPED_TRACE(c.settings);
        MemoryLinkRegistry registry;
        registry.install();
        MemoryLink& link = registry.add(1);
        CommControl control(nullptr, "MSComm1");
        configure(control, 1);
        control.setSettings(c.settings);
        events.clear();
        times.clear();
        record(control);
        control.setPortOpen(true);
        const long long t0 = loop.nowMs();
        link.deviceWrite(bytePattern(160));
        loop.advance(c.eventMs - 1);
        EXPECT_TRUE(events.empty());
        loop.advance(1);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(times[0] - t0, c.eventMs);
    }
}

TEST_F(CommControlTest, SendEventWhenTheOutputHasLeftOnlyWithASendThreshold) {
    MemoryLink& link = links.add(1);
    configure(com, 1);
    record(com);
    long long arrivedAt = -1;
    link.onDeviceReceive = [&](const std::string&) { arrivedAt = loop.nowMs(); };
    com.setPortOpen(true);

    com.output(bytePattern(34));
    loop.advance(100);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(arrivedAt, 18);  // 34 characters of 0.52 ms

    com.setSThreshold(1);
    com.output(bytePattern(34));
    loop.advance(100);
    EXPECT_EQ(events, std::vector<int>{CommEvSend});
    EXPECT_EQ(times, std::vector<long long>{118});
}

TEST_F(CommControlTest, AFailedOpenRaisesWithTheReasonAndLeavesThePortClosed) {
    links.add(2).setOpenError("device unplugged");
    struct Case {
        int port;
        const char* reason;
    };
    for (const Case& c : {Case{2, "device unplugged"}, Case{9, "no such device"}}) {
        SCOPED_TRACE(c.port);
        configure(com, c.port);
        try {
            com.setPortOpen(true);
            ADD_FAILURE() << "the port opened";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), ErrBadPort);
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("COM" + std::to_string(c.port)), std::string::npos) << e.what();
        }
        EXPECT_FALSE(com.portOpen());
        EXPECT_NE(com.lastOpenError().find(c.reason), std::string::npos);
        EXPECT_THROW(com.output("x"), RuntimeError);
    }
}

TEST_F(CommControlTest, PortNumbersOutside1To14AreRefusedAndNeverReachADevice) {
    links.add(1);
    std::vector<int> asked;
    auto inner = serialBackendFactory();
    serialBackendFactory() = [&](int n) {
        asked.push_back(n);
        return inner(n);
    };
    for (int n : {0, 15, -1}) {
        SCOPED_TRACE(n);
        try {
            com.setCommPort(n);
            ADD_FAILURE() << "port number accepted";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), ErrBadPort);
        }
        EXPECT_EQ(com.commPort(), 1);  // the number held before
    }
    com.setPortOpen(true);
    EXPECT_EQ(asked, std::vector<int>{1});
    try {
        com.setCommPort(2);
        ADD_FAILURE() << "port number changed while open";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), ErrPortOpen);
    }
}

TEST_F(CommControlTest, APortOpensForOneControlAtATime) {
    MemoryLink& link = links.add(3);
    CommControl other(nullptr, "MSComm2");
    configure(com, 3);
    configure(other, 3);
    record(com);
    com.setPortOpen(true);
    EXPECT_THROW(other.setPortOpen(true), RuntimeError);
    EXPECT_FALSE(other.portOpen());

    link.deviceWrite(bytePattern(160));
    loop.advance(100);
    EXPECT_EQ(reads.size(), 1u);  // the first control still has the line

    com.setPortOpen(false);
    other.setPortOpen(true);
    EXPECT_TRUE(other.portOpen());
    EXPECT_EQ(link.opens(), 2);
}

TEST_F(CommControlTest, BytesForAClosedPortAreLostAndAnOpenStartsEmpty) {
    MemoryLink& link = links.add(1);
    configure(com, 1);
    com.setRThreshold(0);
    com.setPortOpen(true);
    link.deviceWrite(bytePattern(100));
    loop.advance(100);
    com.setPortOpen(false);
    link.deviceWrite(bytePattern(50));
    loop.advance(100);
    EXPECT_EQ(link.bytesLost(), 50);
    com.setPortOpen(true);
    EXPECT_EQ(com.inBufferCount(), 0);
}

// A handler that pumps events while more characters arrive is not entered
// again; the event for those characters comes after it returns.
TEST_F(CommControlTest, OnCommIsNotReenteredByAPumpingHandler) {
    MemoryLink& link = links.add(1);
    configure(com, 1);
    int depth = 0, maxDepth = 0, count = 0;
    com.onComm = [&] {
        ++depth;
        maxDepth = std::max(maxDepth, depth);
        ++count;
        com.input();
        if (count == 1) loop.advance(200);  // the second frame arrives meanwhile
        --depth;
    };
    com.setPortOpen(true);
    link.deviceWrite(bytePattern(320));
    loop.advance(500);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(maxDepth, 1);
    EXPECT_EQ(com.inBufferCount(), 0);
}

TEST_F(CommControlTest, AHandlerErrorIsReportedAndTheControlGoesOn) {
    MemoryLink& link = links.add(1);
    std::vector<std::string> errors;
    loop.onHandlerError = [&](const HandlerError& e) { errors.push_back(e.text()); };
    configure(com, 1);
    int count = 0;
    com.onComm = [&] {
        ++count;
        com.input();
        throw RuntimeError(ErrTypeMismatch, "Type mismatch");
    };
    com.setPortOpen(true);
    link.deviceWrite(bytePattern(320));
    loop.advance(500);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(errors.size(), 2u);
}

TEST(SerialSettingsTest, ParsesTheSettingsText) {
    struct Case {
        const char* text;
        bool valid;
        int baud;
        char parity;
        int dataBits;
        int bitsPerChar;
    };
    const Case cases[] = {
        {"19200,n,8,1", true, 19200, 'n', 8, 10},
        {"9600,E,7,2", true, 9600, 'e', 7, 11},
        {"1200,o,8,1.5", true, 1200, 'o', 8, 12},
        {"", false, 0, 0, 0, 0},
        {"19200,n,8", false, 0, 0, 0, 0},
        {"19200,x,8,1", false, 0, 0, 0, 0},
        {"19200,n,9,1", false, 0, 0, 0, 0},
        {"abc,n,8,1", false, 0, 0, 0, 0},
        {"0,n,8,1", false, 0, 0, 0, 0},
        {"19200,n,8,3", false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto s = parseSerialSettings(c.text);
        ASSERT_EQ(s.has_value(), c.valid);
        if (!s) continue;
        EXPECT_EQ(s->baud, c.baud);
        EXPECT_EQ(s->parity, c.parity);
        EXPECT_EQ(s->dataBits, c.dataBits);
        EXPECT_EQ(s->bitsPerChar(), c.bitsPerChar);
    }

    CommControl com(nullptr, "MSComm1");
    EXPECT_THROW(com.setSettings("19200,n,8"), RuntimeError);
    EXPECT_EQ(com.settings(), "9600,n,8,1");
}

}  // namespace
}  // namespace le
