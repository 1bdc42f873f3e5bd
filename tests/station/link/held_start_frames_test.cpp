// The held start, frame by frame: a board that ran and comes back in phase
// 0 (after a silence as long as a lost link, or reset within it on a port
// that stayed open) gets no start in any answer, whatever it sends first: the
// answer to a first frame that fails to convert included. A single frame in
// phase 0 among running ones does not drop the command.
#include <string>
#include <vector>

#include "common/held_start.h"
#include "frame/frame_slots.h"
#include "station/link_station_fixture.h"

namespace le::linktest {
namespace {

class HeldStartFramesTest : public LinkStationTest {
protected:
    void SetUp() override {
        LinkStationTest::SetUp();
        openPort(0);
        advance(600);
    }

    static FrameValues inPhase(int phase) {
        FrameValues v = kRunning;
        v[SlotPhase] = phase;
        v[SlotStartStop] = phase == 0 ? 0 : 1;
        return v;
    }

    // LE1 started and running: its answers carry the start.
    void startAndRun() {
        GiveStartCommand(s(), 0);
        for (int k = 0; k < 4; ++k) sendFrame(0, inPhase(5), 500);
        ASSERT_EQ(answers(0).back()[SlotStartStop], 1);
    }

    std::vector<int> startSlotsFrom(std::size_t answer) {
        std::vector<int> out;
        const auto all = answers(0);
        for (std::size_t k = answer; k < all.size(); ++k) out.push_back(all[k][SlotStartStop]);
        return out;
    }

    int listLinesWith(const std::string& line) {
        int n = 0;
        for (int k = 0; k < log().List4.listCount(); ++k) n += log().List4.list(k) == line;
        return n;
    }
};

TEST_F(HeldStartFramesTest, NoStartReachesABoardBackInPhase0WhateverItSendsFirst) {
    struct Case {
        const char* name;
        long long silenceMs;
        bool firstFails;  // its first frame back has a reading written "  300"
        std::string line;
    };
    const Case cases[] = {
        {"silent as long as a lost link, a failed frame first", 13500, true, LinkLostNotRestartedLine(1)},
        {"silent as long as a lost link", 13500, false, LinkLostNotRestartedLine(1)},
        {"reset within the lost-link wait, a failed frame first", 8000, true, BackInPhase0NotRestartedLine(1)},
        {"reset within the lost-link wait", 8000, false, BackInPhase0NotRestartedLine(1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startAndRun();
        if (HasFatalFailure()) return;
        advance(c.silenceMs);
        if (!log().MSComm(0).portOpen()) openPort(0);  // (a lost link's port opened again)
        const std::size_t back = answers(0).size();
        if (c.firstFails) {
            std::string text = frameText(inPhase(0));
            text.replace(5 * 10, 5, "  300");
            sendText(0, text, 500);
        }
        for (int k = 0; k < 4; ++k) sendFrame(0, inPhase(0), 500);
        ASSERT_GT(answers(0).size(), back);
        for (int slot : startSlotsFrom(back)) EXPECT_NE(slot, 1) << "the held start went to the board";
        EXPECT_EQ(s().StartStopCommand[0], 0);
        EXPECT_EQ(listLinesWith(c.line), 1);
        log().List4.clear();
    }
}

// One frame in step whose phase reads 0 while the engine runs on, or one
// that fails to convert (its phase unknown): its answer holds the start back,
// the next ones carry it again, nothing is said.
TEST_F(HeldStartFramesTest, ASingleNoisyFrameDoesNotDropTheCommand) {
    std::string failed = frameText(inPhase(5));
    failed.replace(5 * 10, 5, "  300");
    for (const std::string& noisy : {frameText(inPhase(0)), failed}) {
        startAndRun();
        const std::size_t from = answers(0).size();
        sendText(0, noisy, 500);
        for (int k = 0; k < 3; ++k) sendFrame(0, inPhase(5), 500);
        EXPECT_EQ(startSlotsFrom(from), (std::vector<int>{0, 1, 1, 1}));
        EXPECT_EQ(s().StartStopCommand[0], 1);
        EXPECT_EQ(log().List4.listCount(), 0);
    }
}

// A start given after a loss, before the board is heard again (the operator
// at a closed port, say), is a new start: it goes to the board in phase 0.
TEST_F(HeldStartFramesTest, AStartGivenAfterALossGoesToTheBoardInPhase0) {
    startAndRun();
    advance(13500);
    if (!log().MSComm(0).portOpen()) openPort(0);
    GiveStartCommand(s(), 0);
    const std::size_t from = answers(0).size();
    for (int k = 0; k < 3; ++k) sendFrame(0, inPhase(0), 500);
    EXPECT_EQ(startSlotsFrom(from), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(s().StartStopCommand[0], 1);
    EXPECT_EQ(log().List4.listCount(), 0);
}

}  // namespace
}  // namespace le::linktest
