#pragma once
// A board on the simulated clock with the frames it sent, and a station-like
// answer built from the last frame (its values echoed, some slots replaced).
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "sim/board.h"

namespace le::sim::testing {

class BoardHarness {
public:
    explicit BoardHarness(BoardConfig config = quickConfig()) : board(config) {
        board.send = [this](std::string bytes) { frames.push_back(std::move(bytes)); };
    }

    // Phases of 1 s each, rest of 2 s, a frame every 100 ms.
    static BoardConfig quickConfig() {
        BoardConfig c;
        c.periodMs = 100;
        c.startPhaseMs = {1000, 1000, 1000, 1000};
        c.stopPhaseMs = 2000;
        return c;
    }

    void advanceBy(long long ms) { board.advanceTo(board.now() + ms); }

    // Runs the clock to the next frame sent and returns its bytes.
    const std::string& runToNextFrame() {
        const std::size_t before = frames.size();
        for (int guard = 0; frames.size() == before && guard < 10000; ++guard)
            board.advanceTo(*board.nextEventMs());
        EXPECT_GT(frames.size(), before) << "no frame sent";
        if (frames.empty()) frames.emplace_back();
        return frames.back();
    }

    // Runs to the next frame and returns its values (the frame must decode).
    SlotValues nextFrame() { return values(runToNextFrame()); }

    static SlotValues values(const std::string& frame) {
        auto v = decodeStatusFrame(frame);
        EXPECT_TRUE(v.has_value()) << "frame does not decode: [" << frame << "]";
        return v.value_or(SlotValues{});
    }

    // The answer a station gives to the last frame: its values echoed, with
    // the given slots replaced.
    AnswerBytes echo(std::initializer_list<std::pair<int, int>> patches = {}) {
        AnswerBytes a{};
        if (!frames.empty()) {
            const SlotValues v = values(frames.back());
            for (int k = 0; k < kSlotCount; ++k)
                a[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(v[static_cast<std::size_t>(k)]);
        }
        for (auto [slot, value] : patches) a[static_cast<std::size_t>(slot)] = static_cast<std::uint8_t>(value);
        return a;
    }

    void answer(std::initializer_list<std::pair<int, int>> patches = {}) {
        board.receive(encodeAnswerFrame(echo(patches)));
    }

    // Start the engine from phase 0 and run until it reports phase 5.
    void runToPhase5() {
        nextFrame();
        answer({{SlotStartStop, 1}});
        for (int guard = 0; board.phase() != 5 && guard < 100000; ++guard) nextFrame();
    }

    Board board;
    std::vector<std::string> frames;
};

}  // namespace le::sim::testing
