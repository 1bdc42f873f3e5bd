// The Normal supervision on generated lines (a fixed seed per line), judged
// by the simulated board's true state. A Normal row runs; its board stops on
// its own through a stopping phase 4 to 10 frames long, or is reset without
// one, at two or ten frames a second. One line fault writes a frame's phase
// digit (or, for a reset, two, alike or not) anywhere from the last frames of
// its run to the first of its rest in phase 0, the stopping phase included.
// The stop falls anywhere between two ticks of the scheduler.
//
// On every line:
//  - a stop of its own is restarted once, with its parameter read, and the
//    board runs again; nothing says it is not restarted;
//  - a reset board is never restarted, and is said back in phase 0 once.
//
// Lines that ever failed are kept in kFailedSeeds and run first.
#include <random>
#include <string>
#include <vector>

#include "station/scheduler/schedule_modes_fixture.h"

namespace le {
namespace {

constexpr unsigned kFailedSeeds[] = {0u};
constexpr unsigned kLines = 60;

struct Line {
    long long periodMs = 500;
    bool ownStop = true;
    int stoppingFrames = 4;
    long long offsetMs = 0;  // where the stop falls between two scheduler ticks
    std::vector<std::pair<int, int>> noise;  // (frame from the stop on, phase read); may be negative
};

Line lineOf(unsigned seed) {
    std::mt19937 rng(seed);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    Line l;
    l.periodMs = pick(0, 1) == 0 ? 500 : 100;
    l.ownStop = pick(0, 3) != 0;
    l.stoppingFrames = pick(4, 10);
    l.offsetMs = pick(0, 999);
    const int lastFrame = (l.ownStop ? l.stoppingFrames : 0) + 3;
    const int faults = l.ownStop ? 1 : pick(1, 2);
    const int first = pick(-3, lastFrame);
    const int phase = pick(0, 6);
    for (int k = 0; k < faults; ++k) {
        const bool alikeInARow = pick(0, 1) == 0;
        l.noise.push_back({alikeInARow ? first + k : pick(-3, lastFrame), alikeInARow ? phase : pick(0, 6)});
    }
    return l;
}

struct StopOfItsOwnPropertyTest : ScheduleModesTest, ::testing::WithParamInterface<unsigned> {
    // The next frame of the board sent, with `phase` in place of its own
    // when not -1.
    void nextFrame(sim::Board& b, int phase) {
        b.advanceTo(loop.nowMs());
        if (phase >= 0) b.injectSlotValue(sim::SlotPhase, phase);
        const long long sent = b.framesSent();
        for (int k = 0; k < 200 && b.framesSent() == sent; ++k) advance(10);
        sentPhases += " " + std::to_string(b.phase()) + (phase >= 0 ? "(read " + std::to_string(phase) + ")" : "");
    }
    std::string sentPhases;  // the board's phase at each frame, and what a fault made of it
    static int faultAt(const Line& l, int frame) {
        int phase = -1;
        for (const auto& [at, read] : l.noise)
            if (at == frame) phase = read;
        return phase;
    }
};

TEST_P(StopOfItsOwnPropertyTest, AStopOfItsOwnIsRestartedAndAResetNever) {
    const unsigned seed = GetParam();
    if (seed == 0) GTEST_SKIP();
    const Line l = lineOf(seed);
    SCOPED_TRACE("seed " + std::to_string(seed) + ": " + std::to_string(1000 / l.periodMs) + " frames a second, " +
                 (l.ownStop ? "a stop of its own of " + std::to_string(l.stoppingFrames) + " frames" : "a reset"));
    startUp();
    sim::BoardConfig c = testConfig();
    c.periodMs = l.periodMs;
    c.stopPhaseMs = l.stoppingFrames * l.periodMs + l.periodMs / 2;  // that many frames at least
    sim::Board& board = addEngine(0, c);
    connect({0});
    setClock(2026, 12, 14, 10, 0, 0);
    startNormal(0);
    runTo("10:01:00");
    advance(l.offsetMs);

    // The frames before the stop, the stopping phase and the first of the
    // rest, each as the line wrote it.
    for (int frame = -3; frame < 0; ++frame) nextFrame(board, faultAt(l, frame));
    sim::Board* now = &board;
    if (l.ownStop) {
        stopsOnItsOwn(0);
    } else {
        sim::BoardConfig again = c;
        now = &addEngine(0, again);
    }
    const int lastFrame = (l.ownStop ? l.stoppingFrames : 0) + 3;
    for (int frame = 0; frame <= lastFrame; ++frame) nextFrame(*now, faultAt(l, frame));
    const long long stoppedAt = loop.nowMs();
    SCOPED_TRACE("phases sent:" + sentPhases);

    // Well past the wait of 60 s in phase 0 and the read of a restart.
    runTo("10:03:30");
    bool read = false;
    for (const Answer& a : answersFrom(0, stoppedAt)) read = read || a.bytes[0] == 2;
    if (l.ownStop) {
        EXPECT_EQ(restartLines(), 1);
        EXPECT_TRUE(now->phase() >= 1 && now->phase() <= 5) << "not restarted: the board is in phase " << now->phase();
        EXPECT_TRUE(read) << "restarted without its parameter read";
        EXPECT_TRUE(historyWith("not restarted").empty()) << "said not restarted";
    } else {
        EXPECT_EQ(restartLines(), 0);
        EXPECT_EQ(now->phase(), 0) << "a reset board was started again";
        EXPECT_EQ(historyWith("LE1  Back in phase 0: LE not restarted ").size(), 1u);
    }
    EXPECT_TRUE(handlerErrors.empty());
}

std::vector<unsigned> seeds() {
    std::vector<unsigned> out;
    for (unsigned s : kFailedSeeds) out.push_back(s);
    for (unsigned s = 1; s <= kLines; ++s) out.push_back(s);
    return out;
}

INSTANTIATE_TEST_SUITE_P(Lines, StopOfItsOwnPropertyTest, ::testing::ValuesIn(seeds()));

}  // namespace
}  // namespace le
