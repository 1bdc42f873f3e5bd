// The held start, frame by frame: a board that ran and comes back in phase
// 0 (after a silence as long as a lost link, or reset within it on a port
// that stayed open) gets no start in any answer, whatever it sends first: the
// answer to a first frame that fails to convert included, and whatever a
// line fault makes of one or two frames' phase after. The hold is on the
// wire: the start order stands. A single frame in phase 0 among running ones
// holds the start back only until frames that agree show the board running.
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
        EXPECT_EQ(s().StartStopCommand[0], 1) << "the order the schedules read stands";
        EXPECT_EQ(listLinesWith(c.line), 1);
        log().List4.clear();
    }
}

// One frame in step whose phase reads 0 while the engine runs on: its answer
// and the next ones hold the start back until three frames in a row agree
// that the board runs, then they carry it again. One that fails to convert
// (its phase unknown) holds back its own answer only. Nothing is said.
TEST_F(HeldStartFramesTest, ASingleNoisyFrameHoldsTheStartBackUntilFramesAgree) {
    std::string failed = frameText(inPhase(5));
    failed.replace(5 * 10, 5, "  300");
    const struct {
        std::string noisy;
        std::vector<int> startSlots;
    } cases[] = {
        {frameText(inPhase(0)), {0, 0, 0, 1, 1}},
        {failed, {0, 1, 1, 1, 1}},
    };
    for (const auto& c : cases) {
        startAndRun();
        const std::size_t from = answers(0).size();
        sendText(0, c.noisy, 500);
        for (int k = 0; k < 4; ++k) sendFrame(0, inPhase(5), 500);
        EXPECT_EQ(startSlotsFrom(from), c.startSlots);
        EXPECT_EQ(s().StartStopCommand[0], 1);
        EXPECT_EQ(log().List4.listCount(), 0);
    }
}

// A board reset on a port that stayed open reports phase 0; then a line
// fault turns the phase digit of one frame, or of two in a row alike, into
// a phase of a run (the rest of each frame is the board's), with pauses
// between frames and without. No answer carries the start to the board
// sitting in phase 0; three frames that agree on a run end the hold.
TEST_F(HeldStartFramesTest, OneOrTwoNoisyPhasesNeverEndTheHold) {
    for (const long long periodMs : {500LL, 100LL}) {
        for (const int noisyPhase : {1, 4, 5, 6}) {
            for (const int noisyFrames : {1, 2}) {
                SCOPED_TRACE(std::to_string(periodMs) + " ms a frame, phase " + std::to_string(noisyPhase) + " in " +
                             std::to_string(noisyFrames) + " frame(s)");
                startAndRun();
                if (HasFatalFailure()) return;
                const std::size_t back = answers(0).size();
                FrameValues reset = inPhase(0);
                FrameValues noisy = reset;
                noisy[SlotPhase] = noisyPhase;
                for (int k = 0; k < 2; ++k) sendFrame(0, reset, periodMs);
                for (int k = 0; k < noisyFrames; ++k) sendFrame(0, noisy, periodMs);
                for (int k = 0; k < 3; ++k) sendFrame(0, reset, periodMs);
                ASSERT_GE(answers(0).size(), back + 5);
                for (int slot : startSlotsFrom(back)) EXPECT_NE(slot, 1) << "the held start went to the board";
                EXPECT_EQ(s().StartStopCommand[0], 1);
                EXPECT_EQ(listLinesWith(BackInPhase0NotRestartedLine(1)), 1);
                log().List4.clear();
                // Running again (started by other means): from the third
                // frame that agrees, the answers carry the start again. (An
                // answer's slot 1 echoes the phase of the frame it answers.)
                advance(500);
                const std::size_t running = answers(0).size();
                for (int k = 0; k < 4; ++k) sendFrame(0, inPhase(5), periodMs);
                advance(500);
                std::vector<int> toRunning;
                for (std::size_t k = running; k < answers(0).size(); ++k) {
                    EXPECT_EQ(answers(0)[k][SlotPhase], 5);
                    toRunning.push_back(answers(0)[k][SlotStartStop]);
                }
                EXPECT_EQ(toRunning, (std::vector<int>{0, 0, 1, 1}));
            }
        }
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
