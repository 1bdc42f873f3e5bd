/*
 * Checks the order and timing of the simulated board's engine run: first the step tables and the
 * schedule by themselves, then a board on its simulated clock. The board tests go round one loop:
 * take a frame, echo it back as an answer with some slots replaced, and read the effect from the
 * board or from the next frame. A frame has to come first, because the echoed values are taken
 * from the last one sent. Time moves only when a test runs to a frame or advances the clock, so
 * durations can be compared exactly.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "board_harness.h"
#include "sim/start_sequence.h"

namespace le::sim {
namespace {

using testing::BoardHarness;

TEST(StartSequence, PhaseStepsFollowTheStartDelays) {
    // A row holds the three start delays, the phase asked for, and the first step, last step and
    // number of steps expected. The number is checked apart from the ends because step values can
    // repeat, in phase 1 and at the cap.
    struct Case {
        int z1, z2, z3;
        int phase;
        int first, last;
        std::size_t count;
    };
    // Phase 2 has z1 steps from 14 on, phase 3 has z2 + 1, phase 4 has z3 + 1, and phase 5 is the
    // single step z1 + z2 + z3 + 16. With 180, 40 and 30, phase 4 starts at 180 + 40 + 15 = 235
    // and would end at 265: the values stop at 255, but the list keeps its 31 entries.
    const Case cases[] = {
        {50, 20, 15, 1, 1, 13, 15},   // 1, 2, 1, 2, 3..13
        {50, 20, 15, 2, 14, 63, 50},  // phase 3 then begins at z1 + 14 = 64
        {50, 20, 15, 3, 64, 84, 21},
        {50, 20, 15, 4, 85, 100, 16},
        {50, 20, 15, 5, 101, 101, 1},
        {0, 0, 0, 3, 14, 14, 1},
        {0, 0, 0, 5, 16, 16, 1},
        {180, 40, 30, 4, 235, 255, 31},  // steps are bytes: capped at 255
        {180, 40, 30, 5, 255, 255, 1},
    };
    for (const Case& c : cases) {
        const auto steps = startPhaseSteps(c.phase, c.z1, c.z2, c.z3);
        // A wrong count ends the test here, since front() and back() of an empty vector are
        // undefined.
        ASSERT_EQ(steps.size(), c.count) << "phase " << c.phase << " z1 " << c.z1;
        EXPECT_EQ(steps.front(), c.first) << "phase " << c.phase << " z1 " << c.z1;
        EXPECT_EQ(steps.back(), c.last) << "phase " << c.phase << " z1 " << c.z1;
    }
    // The whole list is compared because ends and count alone would not show that phase 1 goes
    // back to 1 after its first 2.
    EXPECT_EQ(startPhaseSteps(1, 50, 20, 15), (std::vector<int>{1, 2, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
    EXPECT_TRUE(startPhaseSteps(2, 0, 20, 15).empty());
}

TEST(StartSequence, ScheduleSpreadsStepsOverEachPhaseAndSkipsEmptyOnes) {
    // Starts at 1000 ms with z1 = 0, z2 = 2, z3 = 3 and the lengths of phases 1 to 4. The 200 ms
    // of the skipped phase 2 are not waited out: phase 3 begins at 1000 + 100 = 1100 and phase 5
    // at 1100 + 300 + 400 = 1800, with step 0 + 2 + 3 + 16 = 21.
    const auto s = startSchedule(1000, 0, 2, 3, {100, 200, 300, 400});
    // Phase 2 has no step with z1 = 0; phase 3 follows phase 1 directly.
    std::set<int> phases;
    for (auto& c : s) phases.insert(c.phase);
    EXPECT_EQ(phases, (std::set<int>{1, 3, 4, 5}));
    EXPECT_EQ(s.front(), (StepChange{1000, 1, 1}));
    const auto firstOfPhase3 = std::find_if(s.begin(), s.end(), [](auto& c) { return c.phase == 3; });
    EXPECT_EQ(*firstOfPhase3, (StepChange{1100, 3, 14}));
    EXPECT_EQ(s.back(), (StepChange{1100 + 300 + 400, 5, 21}));
    // Two steps may share a millisecond, but the list must not go back in time.
    for (std::size_t i = 1; i < s.size(); ++i) EXPECT_LE(s[i - 1].atMs, s[i].atMs);
}

// GoogleTest builds the fixture anew for each test, so a phase, register or latch left by one test
// does not reach the next.
class BoardSequence : public ::testing::Test {
protected:
    BoardHarness h;
};

TEST_F(BoardSequence, StartRunsPhasesOneToFourWithTheirStepsThenFive) {
    const SlotValues idle = h.nextFrame();
    EXPECT_EQ(idle[SlotPhase], 0);
    EXPECT_EQ(idle[SlotStartStop], 0);
    // Receiving an answer takes no simulated time, so the start is dated at the idle frame's
    // moment.
    const long long startedAt = h.board.now();
    h.answer({{SlotStartStop, 1}});
    EXPECT_EQ(h.board.phase(), 1);
    EXPECT_EQ(h.board.step(), 1);

    std::map<int, std::pair<int, int>> stepRange;  // phase -> lowest, highest step seen
    std::vector<int> phaseOrder;
    SlotValues v{};
    do {
        v = h.nextFrame();
        const int phase = v[SlotPhase];
        // A phase is noted only when it differs from the one before, so a fall back to an earlier
        // phase would add an entry and fail the comparison below.
        if (phaseOrder.empty() || phaseOrder.back() != phase) phaseOrder.push_back(phase);
        // The first frame of a phase sets both ends of its range; for later frames the entry is
        // already there and the two lines below widen it.
        auto [it, fresh] = stepRange.try_emplace(phase, v[SlotStep], v[SlotStep]);
        it->second.first = std::min(it->second.first, v[SlotStep]);
        it->second.second = std::max(it->second.second, v[SlotStep]);
        EXPECT_EQ(v[SlotStartStop], 1);
        EXPECT_EQ(v[SlotActivationConfirm], 1);
        // Each answer carries the start command again, as the station's do.
        h.answer({{SlotStartStop, 1}});
    } while (v[SlotPhase] != 5);

    EXPECT_EQ(phaseOrder, (std::vector<int>{1, 2, 3, 4, 5}));
    // Bounds rather than exact ends: phase 2 has 50 steps in 1 s but only about ten frames to show
    // them, so a frame need not catch the first or last step.
    EXPECT_GE(stepRange[1].first, 1);
    EXPECT_LE(stepRange[1].second, 13);
    EXPECT_GE(stepRange[2].first, 14);
    EXPECT_LE(stepRange[2].second, 63);
    EXPECT_GE(stepRange[3].first, 64);
    EXPECT_LE(stepRange[3].second, 84);
    EXPECT_GE(stepRange[4].first, 85);
    EXPECT_LE(stepRange[4].second, 100);
    EXPECT_EQ(v[SlotStep], 101);
    // This also fixes the order within one moment: the frame due just as phase 4 ends must already
    // show phase 5, or the difference would be 4100.
    EXPECT_EQ(h.board.now() - startedAt, 4000);  // four phases of 1 s, frames on the 100 ms grid

    h.advanceBy(10000);  // running stays running
    EXPECT_EQ(h.nextFrame()[SlotPhase], 5);
}

TEST_F(BoardSequence, StepNumbersFollowWrittenStartDelays) {
    h.nextFrame();
    AnswerBytes write{};
    write[SlotBankIndex] = 1;
    // A write replaces all 31 registers, so the present values are copied first; a slot left at 0
    // would clear its register, z3 among them.
    for (int k = 1; k < kSlotCount; ++k) write[static_cast<std::size_t>(k)] = h.board.registers()[static_cast<std::size_t>(k)];
    write[RowStartDelayZ1] = 60;
    write[RowStartDelayZ2] = 0;
    h.board.receive(encodeAnswerFrame(write));
    // The last frame sent is a status frame with bank index 0, so its echo is a plain command
    // answer and not a second write.
    h.answer({{SlotStartStop, 1}});
    std::set<int> phase3Steps;
    while (h.board.phase() != 5) {
        const SlotValues v = h.nextFrame();
        if (v[SlotPhase] == 3) phase3Steps.insert(v[SlotStep]);
    }
    EXPECT_EQ(phase3Steps, (std::set<int>{74}));  // z2 = 0: phase 3 is its first step only
    EXPECT_EQ(h.board.step(), 60 + 0 + 15 + 16);
}

TEST_F(BoardSequence, StopRunsPhaseSixThenZero) {
    h.runToPhase5();
    h.answer({{SlotStartStop, 2}});
    EXPECT_EQ(h.board.phase(), 6);
    const long long stoppedAt = h.board.now();
    SlotValues v = h.nextFrame();
    EXPECT_EQ(v[SlotPhase], 6);
    EXPECT_EQ(v[SlotStartStop], 2);  // the station reads this as the board's stop
    EXPECT_EQ(v[SlotActivationConfirm], 0);
    while (v[SlotPhase] == 6) {
        // The stop is repeated with each frame, yet phase 6 still ends 2000 ms after the first
        // one: a repeated stop does not begin the rest again.
        h.answer({{SlotStartStop, 2}});
        v = h.nextFrame();
    }
    EXPECT_EQ(v[SlotPhase], 0);
    EXPECT_EQ(v[SlotStep], 0);
    EXPECT_EQ(h.board.now() - stoppedAt, 2000);
    h.answer({{SlotStartStop, 2}});  // a stop in phase 0 changes nothing
    EXPECT_EQ(h.board.phase(), 0);
}

TEST_F(BoardSequence, StartCommandActsOnlyInPhaseZeroAndStopOnlyWhileRunning) {
    h.nextFrame();
    h.answer({{SlotStartStop, 2}});
    EXPECT_EQ(h.board.phase(), 0);
    h.answer({{SlotStartStop, 1}});
    h.advanceBy(1500);  // in phase 2
    ASSERT_EQ(h.board.phase(), 2);
    const int step = h.board.step();
    h.answer({{SlotStartStop, 1}});  // repeated start: no restart
    EXPECT_EQ(h.board.step(), step);
    h.answer({{SlotStartStop, 2}});  // a stop during the start sequence
    EXPECT_EQ(h.board.phase(), 6);
    h.answer({{SlotStartStop, 1}});  // no start during the rest
    EXPECT_EQ(h.board.phase(), 6);
    // The rest ends 2000 ms after the stop with the board in phase 0, so the start refused during
    // the rest was not kept for later.
    h.advanceBy(2000);
    EXPECT_EQ(h.board.phase(), 0);
    h.answer({{SlotStartStop, 1}});  // a start command still standing starts it again
    EXPECT_EQ(h.board.phase(), 1);
}

// A board that takes its start late shows nothing of it meanwhile, is deaf
// to the answers that carry it again, and drops it on a stop.
TEST_F(BoardSequence, ALatchedStartIsTakenLateUnlessAStopCameMeanwhile) {
    h.board.setStartLatch(12000);
    h.nextFrame();
    h.answer({{SlotStartStop, 1}});
    const long long carriedAt = h.board.now();
    ASSERT_EQ(h.board.latchedStartAt(), carriedAt + 12000);
    // Fifty frames take 5 s, well inside the 12 s latch, so the start must stay hidden in all of
    // them.
    for (int k = 0; k < 50; ++k) {
        const SlotValues v = h.nextFrame();
        EXPECT_EQ(v[SlotPhase], 0);
        EXPECT_EQ(v[SlotStartStop], 0);
        h.answer({{SlotStartStop, 1}});  // carried again: the latch keeps its moment
    }
    EXPECT_EQ(h.board.latchedStartAt(), carriedAt + 12000);
    // Goes to 1 ms before the latched moment, so that the next single millisecond shows the start
    // is taken exactly then.
    h.advanceBy(carriedAt + 12000 - h.board.now() - 1);
    EXPECT_EQ(h.board.phase(), 0);
    h.advanceBy(1);
    EXPECT_EQ(h.board.phase(), 1);
    EXPECT_EQ(h.nextFrame()[SlotStartStop], 1);

    // A second board is needed because the first has already started and its latch is used up.
    BoardHarness dropped;
    dropped.board.setStartLatch(12000);
    dropped.nextFrame();
    dropped.answer({{SlotStartStop, 1}});
    dropped.advanceBy(5000);
    dropped.answer({{SlotStartStop, 2}});
    EXPECT_FALSE(dropped.board.latchedStartAt().has_value());
    // Ends the stop command too, so that the 60 s that follow, five times the latch, test only
    // whether the dropped start comes back.
    dropped.answer({{SlotStartStop, 0}});
    dropped.advanceBy(60000);
    EXPECT_EQ(dropped.board.phase(), 0);
}

TEST_F(BoardSequence, WriteFrameIsNeverTakenAsCommands) {
    h.nextFrame();
    // Bank index 1 makes the other slots register values. The same two slots in a plain answer
    // would start the engine and ask for a service.
    AnswerBytes write{};
    write[SlotBankIndex] = 1;
    write[SlotStartStop] = 1;       // register 34 = 1, not a start
    write[SlotSpecialCommand] = 4;  // register 63 = 4, not a service request
    h.board.receive(encodeAnswerFrame(write));
    EXPECT_EQ(h.board.phase(), 0);
    EXPECT_EQ(h.board.registers()[SlotStartStop], 1);
    EXPECT_EQ(h.nextFrame()[SlotSpecialCommand], 0);
}

TEST_F(BoardSequence, ClockJumpRunsPhasesButSendsNoBacklog) {
    h.nextFrame();
    h.answer({{SlotStartStop, 1}});
    const std::size_t before = h.frames.size();
    // At one frame per 100 ms the jump spans 100 periods, but one frame is sent. The phases, 4 s
    // in all, are still run through to 5.
    h.advanceBy(10000);
    EXPECT_EQ(h.board.phase(), 5);
    EXPECT_EQ(h.frames.size(), before + 1);
}

}  // namespace
}  // namespace le::sim
