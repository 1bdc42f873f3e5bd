// A simulated board and a serial control set up as the station sets up an
// engine port, on the in-memory line of the station fixture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/comm_control.h"
#include "sim/frame_codec.h"
#include "station/station_fixture.h"

namespace le {
namespace {

struct SerialLinkTest : StationFixture, ::testing::WithParamInterface<std::vector<int>> {
    // The engine port's settings, in the order the station writes them.
    static void openAsEnginePort(CommControl& c, int port) {
        c.setCommPort(port);
        c.setHandshaking(HandshakeXonXoff);
        c.setRThreshold(160);
        c.setInputLen(160);
        c.setRTSEnable(false);
        c.setSettings("19200,n,8,1");
        c.setSThreshold(1);
        c.setPortOpen(true);
    }
};

// Frames every 500 ms, delivered whole or in odd pieces: one receive event
// and one whole frame per 160 characters, and each 34-byte answer reaches
// the board byte for byte, binary bytes included.
TEST_P(SerialLinkTest, BoardFramesInAnswersOutByteExact) {
    sim::Board& board = addBoard(1);
    link(1).setChunkSizes(GetParam());
    CommControl com(nullptr, "MSComm1");
    std::vector<std::string> frames;
    std::vector<sim::AnswerBytes> answers;
    int sendEvents = 0;
    com.onComm = [&] {
        if (com.commEvent() == CommEvSend) ++sendEvents;
        if (com.commEvent() != CommEvReceive) return;
        frames.push_back(com.input());
        const auto values = sim::decodeStatusFrame(frames.back());
        ASSERT_TRUE(values.has_value()) << frames.back();
        sim::AnswerBytes a{};
        for (int k = 0; k < sim::kSlotCount; ++k)
            a[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>((*values)[static_cast<std::size_t>(k)]);
        // Line ends and flow-control bytes in slots the board only echoes.
        a[sim::SlotAd20] = 10;
        a[sim::SlotAd21] = 13;
        a[sim::SlotAd22] = 17;
        a[sim::SlotAd23] = 19;
        answers.push_back(a);
        com.output(sim::encodeAnswerFrame(a));
    };
    openAsEnginePort(com, 1);

    advance(4900);  // frames at 0, 500 ... 4500

    EXPECT_EQ(board.framesSent(), 10);
    ASSERT_EQ(frames.size(), 10u);
    EXPECT_EQ(frames.back(), board.lastFrameSent());
    EXPECT_EQ(board.answersReceived(), 10);
    ASSERT_TRUE(board.lastAnswer().has_value());
    EXPECT_EQ(*board.lastAnswer(), answers.back());
    std::string written;
    for (const auto& a : answers) written += sim::encodeAnswerFrame(a);
    EXPECT_EQ(link(1).writtenByStation(), written);
    EXPECT_EQ(written.size(), 34u * 10);
    EXPECT_EQ(sendEvents, 10);
    EXPECT_TRUE(handlerErrors.empty());
}

INSTANTIATE_TEST_SUITE_P(Chunks, SerialLinkTest,
                         ::testing::Values(std::vector<int>{}, std::vector<int>{1}, std::vector<int>{7, 1, 50, 161}));

TEST_F(StationFixture, BuildsAStationOnAFreshDriveAtTheSetDate) {
    Station& s = station();
    EXPECT_EQ(&s, &station());
    EXPECT_EQ(loop.dateText(), "14/12/2026");
    EXPECT_EQ(loop.timeText(), "08:00:00");
    EXPECT_EQ(currentDirectory(), "C:\\Station");
    EXPECT_EQ(findProgramFolder(), "C:\\Station");
    EXPECT_EQ(driveCRoot(), home / "drive_c");
    ASSERT_TRUE(writeFileAtomic(programPath("x.ini"), "1\r\n"));
    EXPECT_EQ(file("x.ini"), "1\r\n");
    EXPECT_EQ(file("missing.ini"), "");
}

}  // namespace
}  // namespace le
