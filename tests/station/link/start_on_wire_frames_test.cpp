// The start on the wire and the board's phase as frames that agree show it,
// frame by frame. The answers carry a start until the first frame after an
// answer carried it that shows the board heard it, then no start at all
// (frames that agree that the board runs with it echoed make it taken):
// whatever a line fault
// makes of a frame, and whatever befalls the board (a reset, a silence as
// long as a lost link), no answer carries that start again; the order the
// schedules read stands. A phase counts only when three of the last four
// frames agree on it: one or two noisy frames neither say a running board
// stopped nor hide that a board is back in phase 0.
#include <algorithm>
#include <string>
#include <vector>

#include "common/board_phase.h"
#include "common/start_life.h"
#include "common/start_on_wire.h"
#include "frame/frame_slots.h"
#include "link/port_activation.h"
#include "scheduler/selection_start_form.h"
#include "state/colors.h"
#include "station/link_station_fixture.h"

namespace le::linktest {
namespace {

class StartOnWireFramesTest : public LinkStationTest {
protected:
    void SetUp() override {
        LinkStationTest::SetUp();
        openPort(0);
        advance(600);
    }

    // A frame of a board in `phase` that echoes `echo` in its start/stop
    // slot (a reset board reports 0; one that runs, 1).
    static FrameValues inPhase(int phase, int echo) {
        FrameValues v = kRunning;
        v[SlotPhase] = phase;
        v[SlotStartStop] = echo;
        return v;
    }
    static FrameValues running() { return inPhase(5, 1); }
    static FrameValues reset() { return inPhase(0, 0); }

    // LE1 started; its board runs with the start from the first frame: the
    // first answer carries it, the next frame shows the board heard it, and
    // no answer carries it since.
    void startAndRun() {
        ReleaseStartToWire(station(), 0);
        const std::size_t from = answers(0).size();
        for (int k = 0; k < 4; ++k) sendFrame(0, running(), 500);
        ASSERT_EQ(startSlotsFrom(from), (std::vector<int>{1, 0, 0, 0}));
        ASSERT_TRUE(s().StartsOnWire[0].taken);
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

    int historyLinesWith(const std::string& line) {
        const std::string h = historyText();
        int n = 0;
        for (std::size_t at = h.find(line); at != std::string::npos; at = h.find(line, at + 1)) ++n;
        return n;
    }
};

// The phase the station knows after each frame of a sequence: a phase counts
// once three of the last four frames report it, whatever their start/stop
// slot and error code; a run (any of 1 to 5) counts so too, as the phase
// most of them report, else the newest. One frame that differs undoes
// nothing, and the phase known before stands until frames agree on another;
// a silence longer than a board needs to send a few frames leaves none known
// until frames agree again.
TEST_F(StartOnWireFramesTest, APhaseCountsWhenThreeOfTheLastFourFramesAgree) {
    struct Frame {
        int phase;
        int echo;
        int error;
        long long before;  // silence before it, ms
    };
    const struct {
        const char* name;
        std::vector<Frame> frames;
        std::vector<int> known;
    } cases[] = {
        {"a steady run", {{5, 1, 0, 500}, {5, 1, 0, 500}, {5, 1, 0, 500}, {5, 1, 0, 500}}, {-1, -1, 5, 5}},
        {"two noisy phase-0 frames in a row",
         {{5, 1, 0, 500}, {5, 1, 0, 500}, {5, 1, 0, 500}, {0, 1, 0, 500}, {0, 1, 0, 500}, {5, 1, 0, 500}},
         {-1, -1, 5, 5, 5, 5}},
        {"noisy phase-0 frames one clean frame apart",
         {{5, 1, 0, 500}, {5, 1, 0, 500}, {5, 1, 0, 500}, {0, 1, 0, 500}, {5, 1, 0, 500}, {0, 1, 0, 500}},
         {-1, -1, 5, 5, 5, 5}},
        {"a start sequence, a frame a phase, then running",
         {{1, 1, 0, 500}, {2, 1, 0, 500}, {3, 1, 0, 500}, {4, 1, 0, 500}, {5, 1, 0, 500}, {5, 1, 0, 500},
          {5, 1, 0, 500}},
         {-1, -1, 3, 4, 5, 5, 5}},
        {"a run that leaves phase 0, a frame a phase",
         {{0, 0, 0, 500}, {0, 0, 0, 500}, {0, 0, 0, 500}, {3, 1, 0, 500}, {4, 1, 0, 500}, {5, 1, 0, 500}},
         {-1, -1, 0, 0, 0, 5}},
        {"a running board, one frame read as phase 3 among its last four",
         {{5, 1, 0, 500}, {5, 1, 0, 500}, {5, 1, 0, 500}, {3, 1, 0, 500}, {5, 1, 0, 500}},
         {-1, -1, 5, 5, 5}},
        {"a stop request and error codes that change from frame to frame",
         {{5, 1, 0, 500}, {5, 1, 19, 500}, {5, 2, 0, 500}, {6, 2, 0, 500}, {6, 2, 7, 500}, {6, 0, 0, 500},
          {6, 2, 19, 500}},
         {-1, -1, 5, 5, 5, 6, 6}},
        {"stopping, then back in phase 0, one of its frames noisy",
         {{6, 2, 0, 500}, {6, 2, 0, 500}, {5, 2, 0, 500}, {6, 2, 0, 500}, {0, 2, 0, 500}, {0, 2, 0, 500},
          {1, 2, 0, 500}, {0, 2, 0, 500}},
         {-1, -1, -1, 6, 6, 6, 6, 0}},
        {"two noisy frames alike in a row make no phase",
         {{0, 0, 0, 500}, {0, 0, 0, 500}, {0, 0, 0, 500}, {6, 0, 0, 500}, {6, 0, 0, 500}, {0, 0, 0, 500},
          {0, 0, 0, 500}},
         {-1, -1, 0, 0, 0, 0, 0}},
        {"a silence between frames that agree",
         {{5, 1, 0, 500}, {5, 1, 0, 500}, {5, 1, 0, 500}, {5, 1, 0, 4000}, {5, 1, 0, 500}, {5, 1, 0, 500}},
         {-1, -1, 5, -1, -1, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ForgetBoardPhase(s(), 0);
        advance(4000);  // silent: nothing of the case before counts
        std::vector<int> known;
        for (const Frame& f : c.frames) {
            FrameValues v = inPhase(f.phase, f.echo);
            v[SlotErrorCode] = f.error;
            advance(f.before - 200);
            sendFrame(0, v, 200);
            known.push_back(KnownPhase(s(), 0));
        }
        EXPECT_EQ(known, c.known);
    }
    log().List4.clear();
}

// After the board took its start it ran, and came back in phase 0: reset on
// a port that stayed open, or back after a silence as long as a lost link;
// its first frame back fails to convert, or a line fault turned its phase
// digit into one of a run. No answer carries the start; the order stands,
// and the line that says so comes once the frames agree.
TEST_F(StartOnWireFramesTest, NoStartReachesABoardBackInPhase0WhateverItSendsFirst) {
    std::string failed = frameText(reset());
    failed.replace(5 * 10, 5, "  300");
    const std::string noisy = frameText(inPhase(3, 0));
    const struct {
        const char* name;
        long long silenceMs;
        std::string first;
        std::string line;
    } cases[] = {
        {"silent as long as a lost link, a failed frame first", 13500, failed, LinkLostNotRestartedLine(1)},
        {"silent as long as a lost link, a noisy phase first", 13500, noisy, LinkLostNotRestartedLine(1)},
        {"silent as long as a lost link", 13500, "", LinkLostNotRestartedLine(1)},
        {"reset within the lost-link wait, a failed frame first", 8000, failed, BackInPhase0NotRestartedLine(1)},
        {"reset within the lost-link wait, a noisy phase first", 8000, noisy, BackInPhase0NotRestartedLine(1)},
        {"reset on a port that stayed open, a noisy phase first", 500, noisy, BackInPhase0NotRestartedLine(1)},
        {"reset on a port that stayed open", 500, "", BackInPhase0NotRestartedLine(1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startAndRun();
        if (HasFatalFailure()) return;
        advance(c.silenceMs - 500);
        if (!log().MSComm(0).portOpen()) openPort(0);  // (a lost link's port opened again)
        const std::size_t back = answers(0).size();
        if (!c.first.empty()) sendText(0, c.first, 500);
        for (int k = 0; k < 4; ++k) sendFrame(0, reset(), 500);
        ASSERT_GT(answers(0).size(), back);
        for (int slot : startSlotsFrom(back)) EXPECT_EQ(slot, 0) << "the start from before went to the board";
        EXPECT_EQ(s().StartStopCommand[0], 1) << "the order the schedules read stands";
        EXPECT_EQ(listLinesWith(c.line), 1);
        EXPECT_EQ(log().List4.listCount(), 1);
        log().List4.clear();
    }
}

// Frames of a running board that a line fault turned: one or two read as
// phase 0 (in a row, or one clean frame apart), as 6, or failing to convert.
// Nothing says it stopped, its tile stays as it was, and no answer carries a
// start (the board took it long ago).
TEST_F(StartOnWireFramesTest, NoisyFramesOfARunningBoardSayNothing) {
    std::string failed = frameText(running());
    failed.replace(5 * 10, 5, "  300");
    const std::string zero = frameText(inPhase(0, 1));
    const std::string six = frameText(inPhase(6, 1));
    const std::string clean = frameText(running());
    const std::vector<std::vector<std::string>> cases = {
        {zero, zero}, {zero, clean, zero}, {six, six}, {six, zero}, {failed, zero}, {zero, failed, zero},
    };
    for (const auto& noisy : cases) {
        startAndRun();
        if (HasFatalFailure()) return;
        log().Label26[0].setBackColor(ColorRunning);
        const std::size_t from = answers(0).size();
        for (const std::string& text : noisy) sendText(0, text, 500);
        for (int k = 0; k < 4; ++k) sendFrame(0, running(), 500);
        for (int slot : startSlotsFrom(from)) EXPECT_EQ(slot, 0);
        EXPECT_EQ(log().List4.listCount(), 0);
        EXPECT_EQ(historyLinesWith("not restarted"), 0);
        EXPECT_EQ(log().Label26[0].backColor(), ColorRunning);
        EXPECT_EQ(KnownPhase(s(), 0), 5);
    }
}

// A board reset on a port that stayed open reports phase 0; a line fault
// turns the phase digit of one frame, or of two in a row alike, into a phase
// of a run, with pauses between frames and without. No answer carries the
// start. Started by other means, the board runs again under the same order:
// its row is shown running again, and a second reset is said again.
TEST_F(StartOnWireFramesTest, OneOrTwoNoisyPhasesNeverBringTheStartBack) {
    SelectionStartForm& w = st->SelectionStart();
    for (const long long periodMs : {500LL, 100LL}) {
        for (const int noisyPhase : {1, 4, 5, 6}) {
            for (const int noisyFrames : {1, 2}) {
                SCOPED_TRACE(std::to_string(periodMs) + " ms a frame, phase " + std::to_string(noisyPhase) + " in " +
                             std::to_string(noisyFrames) + " frame(s)");
                startAndRun();
                if (HasFatalFailure()) return;
                log().Label26[0].setBackColor(ColorRunning);
                w.nameLabel(0).setBackColor(ColorStarted);
                w.modeLabel(0).setBackColor(ColorStarted);
                for (int round = 0; round < 2; ++round) {
                    const std::size_t back = answers(0).size();
                    FrameValues noisy = reset();
                    noisy[SlotPhase] = noisyPhase;
                    for (int k = 0; k < noisyFrames; ++k) sendFrame(0, noisy, periodMs);
                    for (int k = 0; k < 3; ++k) sendFrame(0, reset(), periodMs);
                    advance(200);  // the last one answered
                    ASSERT_GE(answers(0).size(), back + 4);
                    for (int slot : startSlotsFrom(back)) EXPECT_EQ(slot, 0) << "the start went to the board";
                    EXPECT_EQ(s().StartStopCommand[0], 1);
                    EXPECT_EQ(listLinesWith(BackInPhase0NotRestartedLine(1)), round + 1);
                    EXPECT_EQ(log().Label26[0].backColor(), ColorIdle);
                    EXPECT_EQ(w.nameLabel(0).backColor(), ColorIdle);
                    EXPECT_TRUE(StartSaidHeld(s(), 0));
                    // Running again: shown so from the third frame that
                    // agrees (the tile by the next refresh of the main
                    // window); no answer carries a start.
                    const std::size_t again = answers(0).size();
                    for (int k = 0; k < 3; ++k) sendFrame(0, running(), periodMs);
                    advance(200);
                    ASSERT_GE(answers(0).size(), again + 3);
                    for (int slot : startSlotsFrom(again)) EXPECT_EQ(slot, 0);
                    EXPECT_EQ(w.nameLabel(0).backColor(), ColorStarted);
                    EXPECT_EQ(w.modeLabel(0).backColor(), ColorStarted);
                    EXPECT_FALSE(StartSaidHeld(s(), 0));
                    advance(1000);
                    EXPECT_EQ(log().Label26[0].backColor(), ColorRunning);
                }
                log().List4.clear();
            }
        }
    }
}

// A board that stopped on its own through its stopping phase, then lost its
// link (silent as long as the lost-link watchdog waits, or its port closed
// and opened again at once): back in phase 0, the lost link is said (a stop
// of its own alone is shown by the rows and not said).
TEST_F(StartOnWireFramesTest, ALinkLostAfterAStopOfItsOwnIsSaid) {
    enum Loss { None, Silence, PortClosed };
    for (const Loss loss : {None, Silence, PortClosed}) {
        SCOPED_TRACE(loss == None ? "its link kept" : loss == Silence ? "then silent" : "then its port closed");
        const bool lost = loss != None;
        startAndRun();
        for (int k = 0; k < 3; ++k) sendFrame(0, inPhase(6, 1), 500);
        for (int k = 0; k < 3; ++k) sendFrame(0, inPhase(0, 1), 500);
        EXPECT_EQ(log().List4.listCount(), 0);
        if (loss == Silence) advance(13000);
        if (loss == PortClosed) {
            CloseEnginePort(*st, 0);
            openPort(0);
        }
        const std::size_t back = answers(0).size();
        for (int k = 0; k < 4; ++k) sendFrame(0, inPhase(0, 1), 500);
        for (int slot : startSlotsFrom(back)) EXPECT_EQ(slot, 0);
        EXPECT_EQ(listLinesWith(LinkLostNotRestartedLine(1)), lost ? 1 : 0);
        EXPECT_EQ(log().List4.listCount(), lost ? 1 : 0);
        log().List4.clear();
    }
}

// A link lost while the board ran, back with the board still running: the
// loss is over. A reset long after is said as one ("Back in phase 0"), not
// as the lost link.
TEST_F(StartOnWireFramesTest, ALostLinkThatEndedWithTheBoardRunningIsNotSaidOfALaterReset) {
    startAndRun();
    advance(13500);  // as long as the lost-link watchdog waits
    for (int k = 0; k < 4; ++k) sendFrame(0, running(), 500);
    ASSERT_EQ(KnownPhase(s(), 0), 5);
    advance(20000);
    for (int k = 0; k < 4; ++k) sendFrame(0, running(), 500);
    for (int k = 0; k < 4; ++k) sendFrame(0, reset(), 500);
    EXPECT_EQ(listLinesWith(BackInPhase0NotRestartedLine(1)), 1);
    EXPECT_EQ(listLinesWith(LinkLostNotRestartedLine(1)), 0);
}

// A start goes out until the first frame, after an answer carried it, that
// shows the board heard it (a phase of a run, or the start echoed), never
// after: a board that took it and fell back to phase 0 at once never gets it
// again. A frame that showed it falsely (the start echoed in phase 0) ends
// its carrying too: the start, never taken, ends at its bound and is said.
TEST_F(StartOnWireFramesTest, AStartGoesUntilAFrameShowsTheBoardHeardIt) {
    startAndRun();
    advance(13500);
    if (!log().MSComm(0).portOpen()) openPort(0);
    for (int k = 0; k < 3; ++k) sendFrame(0, reset(), 500);
    ReleaseStartToWire(station(), 0);
    std::size_t from = answers(0).size();
    for (int k = 0; k < 2; ++k) sendFrame(0, reset(), 500);  // not heard yet
    sendFrame(0, inPhase(1, 1), 500);                       // heard
    for (int k = 0; k < 4; ++k) sendFrame(0, reset(), 500);  // back in phase 0 at once
    EXPECT_EQ(startSlotsFrom(from), (std::vector<int>{1, 1, 0, 0, 0, 0, 0}));

    for (int k = 0; k < 20; ++k) sendFrame(0, reset(), 500);
    EXPECT_EQ(listLinesWith("LE1  Start not taken, LE not started "), 1);
    ReleaseStartToWire(station(), 0);
    from = answers(0).size();
    sendFrame(0, reset(), 500);
    sendFrame(0, inPhase(0, 1), 500);  // a fault writes the start echoed
    for (int k = 0; k < 22; ++k) sendFrame(0, reset(), 500);
    const std::vector<int> carried = startSlotsFrom(from);
    ASSERT_GE(carried.size(), 3u);
    EXPECT_EQ(std::vector<int>(carried.begin(), carried.begin() + 3), (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(std::count(carried.begin(), carried.end(), 1), 1);
    EXPECT_EQ(listLinesWith("LE1  Start not taken, LE not started "), 2);
    EXPECT_EQ(listLinesWith(LinkLostNotRestartedLine(1)), 1);
}

}  // namespace
}  // namespace le::linktest
