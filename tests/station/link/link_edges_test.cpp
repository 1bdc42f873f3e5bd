// The link at its edges: boards writing their numbers any fixed way, bank
// reads on lines with and without pauses (delivered in small pieces, to a
// busy station), a noisy slot 0 after a lost reply, and frames cut or run on
// by whole slots on a line without pauses.
#include <string>
#include <vector>

#include "common/start_life.h"
#include "common/start_on_wire.h"
#include "frame/frame_slots.h"
#include "frame/number_writer.h"
#include "link/link_times.h"
#include "link/parameter_write_frame.h"
#include "station/link_station_fixture.h"

namespace le::linktest {
namespace {

class LinkEdgesTest : public LinkStationTest {
protected:
    sim::Board& board(int periodMs, NumberWriter numbers) {
        sim::BoardConfig c = sim::BoardConfig::fast();
        c.periodMs = periodMs;
        c.numbers = numbers;
        sim::Board& b = addBoard(1, c);
        if (!log().MSComm(0).portOpen()) openPort(0);
        return b;
    }

    std::string written(const FrameValues& v, NumberWriter w) {
        std::string t;
        for (int x : v) t += *w.write(x);
        return t;
    }

    // Asks LE1's board for its bank as a start does; whether the reply was
    // taken within the wait.
    bool readLe1() {
        const long before = s().BankReplyCount[0], failed = s().BankReadFailures[0];
        EXPECT_TRUE(RequestParameterRead(s(), 1));
        for (int t = 0; t < 60 && s().BankReplyCount[0] == before && s().BankReadFailures[0] == failed; ++t)
            advance(100);
        const bool read = s().BankReplyCount[0] == before + 1;
        // The transfer notice shows and closes, as a start waits for it.
        s().TransferDone = 0;
        for (int t = 0; t < 60 && read && s().TransferDone != 1; ++t) advance(100);
        return read;
    }
};

// A board that writes every slot the same fixed way is answered frame by
// frame with its own echo (the Version column holds its version), with and
// without pauses between its frames.
TEST_F(LinkEdgesTest, EveryFixedWriterIsAnsweredFrameByFrame) {
    for (const NumberWriter& w : AllNumberWriters()) {
        for (int periodMs : {500, 100}) {
            sim::Board& b = board(periodMs, w);
            advance(1000);  // in step
            const std::size_t answersBefore = answers(0).size();
            const long long framesBefore = b.framesSent();
            advance(3000);
            const long long frames = b.framesSent() - framesBefore;
            const auto all = answers(0);
            EXPECT_GE(static_cast<long long>(all.size() - answersBefore), frames - 1) << w.pattern() << " " << periodMs;
            ASSERT_FALSE(all.empty());
            EXPECT_EQ(all.back()[SlotBoardVersion], 12) << w.pattern();
            EXPECT_EQ(all.back()[SlotSync], 123) << w.pattern();
            EXPECT_EQ(s().FrameValidMarker[0], 123) << w.pattern() << " " << periodMs;
        }
    }
}

// An asked read on a clean line succeeds whatever the writer, the frame
// rate, the size of the pieces the line hands over and a busy station.
TEST_F(LinkEdgesTest, AnAskedReadOnACleanLineSucceeds) {
    struct Case {
        const char* writer;
        int periodMs;
        std::vector<int> pieces;
        int busyMs;  // the station busy this long while the reply comes in
    };
    const Case cases[] = {
        {"left", 150, {}, 0},       {"left", 170, {1, 2}, 0},  {"left", 100, {}, 272},
        {"right", 150, {}, 0},      {"right", 100, {1, 2}, 0}, {"right", 500, {1, 2}, 272},
        {"around", 110, {}, 272},   {"zeros", 150, {2, 1}, 0}, {"%3d  ", 130, {}, 0},
        {"  %-3d", 100, {16, 1}, 0}, {" %03d ", 500, {}, 272}, {"left", 500, {1}, 272},
    };
    for (const Case& c : cases) {
        link(1).setChunkSizes(c.pieces);
        sim::Board& b = board(c.periodMs, *ParseNumberWriter(c.writer));
        advance(1500);
        ASSERT_EQ(s().FrameValidMarker[0], 123) << c.writer;
        if (c.busyMs > 0) {
            // Busy from 20 ms after the reply began: the rest of it, and the
            // frames behind it, wait in the port meanwhile.
            b.send = [this, send = b.send, busy = c.busyMs](std::string bytes) {
                const auto v = convertFrameText(bytes);
                if (v && (*v)[0] == 2) loop.postAt(loop.nowMs() + 20, [this, busy] { loop.busyFor(busy); });
                send(std::move(bytes));
            };
        }
        for (int n = 0; n < 3; ++n) EXPECT_TRUE(readLe1()) << c.writer << " " << c.periodMs << " read " << n;
        EXPECT_EQ(s().ParamTable(0, 18), b.registers()[18]) << c.writer;
    }
}

// A station held up while its board sends ten frames a second (no pause
// between them) finds more than its receive buffer (1,024 characters)
// waiting, handed over at once as a device read after a busy spell hands
// over all the device holds: every frame that came whole is taken, late and
// in step, and the answers go on with the frames after the stall; a bank
// reply among the backlog is taken.
TEST_F(LinkEdgesTest, ABacklogBeyondTheReceiveBufferIsTakenWhole) {
    link(1).setTakesAllThatCame(true);
    openPort(0);
    advance(600);
    const FrameValues v = kRunning;
    for (int k = 0; k < 3; ++k) sendFrame(0, v, 100);
    ASSERT_EQ(s().FrameValidMarker[0], 123);
    // The frames a board sends from now on, every 100 ms, laid out on the
    // line ahead while the station is held up for `busyMs`; how many have
    // come whole by its end.
    auto stall = [&](long long busyMs, const std::vector<FrameValues>& frames) {
        const long long t0 = loop.nowMs();
        for (std::size_t k = 0; k < frames.size(); ++k)
            link(1).deviceWriteAt(t0 + 100 * static_cast<long long>(k), frameText(frames[k]));
        loop.busyFor(busyMs);
        int whole = 0;
        for (std::size_t k = 0; k < frames.size(); ++k)
            if (t0 + 100 * static_cast<long long>(k) + FrameLineMs < loop.nowMs()) ++whole;
        return whole;
    };
    for (long long busyMs : {700, 900, 3000}) {
        SCOPED_TRACE("held up " + std::to_string(busyMs) + " ms");
        const long long takenBefore = s().Framing[0].framesTaken;
        const int whole = stall(busyMs, std::vector<FrameValues>(static_cast<std::size_t>(busyMs / 100), v));
        ASSERT_GT(whole * 160, 1024);
        advance(1);
        EXPECT_EQ(s().FrameValidMarker[0], 123) << "the step lost after the stall";
        EXPECT_EQ(s().Framing[0].framesTaken - takenBefore, whole);
        advance(300);  // the rest of the stall's frames
        const std::size_t answered = answers(0).size();
        for (int k = 0; k < 3; ++k) sendFrame(0, v, 150);
        EXPECT_EQ(answers(0).size() - answered, 3u) << "frames after the stall left unanswered";
        EXPECT_EQ(log().MSComm(0).deviceHeldCount(), 0);
    }

    // A read asked for: the answer that carries it, then the board's reply
    // and its next frames while the station is held up.
    advance(200);  // nothing owed
    ASSERT_TRUE(RequestParameterRead(s(), 1));
    sendFrame(0, v, 150);
    ASSERT_EQ(answers(0).back()[0], FrameModeRead);
    FrameValues bank{};
    bank[0] = 2;
    for (int k = 1; k < 32; ++k) bank[static_cast<std::size_t>(k)] = 200 + k % 50;
    std::vector<FrameValues> frames(9, v);
    frames[0] = bank;
    stall(900, frames);
    advance(1000);
    EXPECT_EQ(s().BankReplyCount[0], 1);
    EXPECT_EQ(s().BankReadFailures[0], 0);
    EXPECT_EQ(s().ParamTable(0, 10), bank[10]);
}

// With the bank reply lost (cut short), the read fails once the frames that
// could have been the reply have passed; a later status frame whose slot 0
// noise made 2 is never taken as the bank.
TEST_F(LinkEdgesTest, ANoisySlotZeroAfterALostBankReplyIsNoBank) {
    openPort(0);
    advance(600);
    FrameValues v = kRunning;
    sendFrame(0, v, 500);
    ASSERT_EQ(s().FrameValidMarker[0], 123);
    ASSERT_TRUE(RequestParameterRead(s(), 1));
    sendFrame(0, v, 500);  // its answer carries the request
    ASSERT_EQ(answers(0).back()[0], FrameModeRead);

    FrameValues bank{};
    bank[0] = 2;
    for (int k = 1; k < 32; ++k) bank[static_cast<std::size_t>(k)] = 200 + k % 50;
    sendText(0, frameText(bank).substr(0, 100), 500);  // the reply, cut short
    sendFrame(0, v, 500);
    FrameValues noisy = v;
    noisy[0] = 2;
    sendFrame(0, noisy, 500);
    sendFrame(0, v, 500);
    EXPECT_EQ(s().BankReplyCount[0], 0);
    EXPECT_EQ(s().BankReadFailures[0], 1);
    EXPECT_EQ(s().ParamTable(0, 10), 0) << "the status frame was stored as the bank";
    EXPECT_FALSE(log().Timer44.enabled()) << "a transfer notice for no bank";
    EXPECT_EQ(s().FrameMode, FrameModeNormal);
}

// A board running at ten frames a second, no pause between its frames: one
// frame run on by 40 characters (or cut after 40 or 100), the next one's
// slot 22 holding 123. The window right after the last frame taken then
// reads in step a whole number of slots off, its error slot the next frame's
// phase: the station does not act on it (no stop, no line in the error
// list), and the answers go on echoing frames the board sent.
TEST_F(LinkEdgesTest, AFrameCutOrRunOnByWholeSlotsMakesNoCommand) {
    const NumberWriter right{};
    struct Case {
        const char* name;
        int keep;  // characters of the harmed frame that go out (above 160: run on)
    };
    for (const Case& c : {Case{"run on by 40", 200}, Case{"cut after 40", 40}, Case{"cut after 100", 100}}) {
        SCOPED_TRACE(c.name);
        if (log().MSComm(0).portOpen()) log().MSComm(0).setPortOpen(false);
        link(1).forgetWritten();
        openPort(0);
        advance(600);
        const int listBefore = log().List4.listCount();
        FrameValues run = kRunning;
        run[SlotStartStop] = 1;
        ReleaseStartToWire(station(), 0);
        FrameValues next = run;
        next[22] = 123;
        std::vector<std::string> frames(3, written(run, right));
        std::string harmed = written(run, right);
        if (c.keep > 160) {
            for (int k = 160; k < c.keep; k += 5) harmed += "    0";  // whole slots of 0
        } else {
            harmed.resize(static_cast<std::size_t>(c.keep));
        }
        frames.push_back(harmed);
        frames.push_back(written(next, right));
        for (int k = 0; k < 20; ++k) frames.push_back(written(run, right));
        // Ten frames a second: each one 100 ms after the one before began.
        long long at = loop.nowMs();
        for (const std::string& f : frames) link(1).deviceWriteAt(at += 100, f);
        advance(4000);
        // (The one window a whole number of slots off, right after the last
        // frame, is answered with its own echo: content cannot tell it.)
        int foreignEchoes = 0;
        for (const auto& a : answers(0)) {
            EXPECT_NE(a[SlotStartStop], 2) << "a stop nobody gave";
            foreignEchoes += a[SlotBoardVersion] != run[SlotBoardVersion];
        }
        EXPECT_LE(foreignEchoes, 1);
        EXPECT_GE(answers(0).size(), 20u);
        EXPECT_EQ(log().List4.listCount(), listBefore);
        EXPECT_EQ(s().StartStopCommand[0], 1);
    }
}

}  // namespace
}  // namespace le::linktest
