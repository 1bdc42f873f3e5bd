#include <gtest/gtest.h>

#include <functional>

#include "board_harness.h"

namespace le::sim {
namespace {

using testing::BoardHarness;

// Each fault, set before a frame, against the bytes that frame must carry
// compared with the frame the same board sends without the fault.
struct FaultCase {
    const char* name;
    std::function<void(Board&)> inject;
    std::function<std::string(const std::string& clean)> expected;
    bool lasting;  // the fault stays for later frames
};

std::string withSlot(std::string frame, int slot, const std::string& text) {
    return frame.replace(static_cast<std::size_t>(slot) * kSlotWidth, kSlotWidth, text);
}

TEST(BoardFaults, EachFaultGivesItsBytes) {
    const FaultCase cases[] = {
        {"error code", [](Board& b) { b.setErrorCode(7); },
         [](const std::string& f) { return withSlot(f, SlotErrorCode, "    7"); }, true},
        {"sync value", [](Board& b) { b.setSyncValue(122); },
         [](const std::string& f) { return withSlot(f, SlotSync, "  122"); }, true},
        {"no number", [](Board& b) { b.injectNonNumericSlot(SlotStep); },
         [](const std::string& f) { return withSlot(f, SlotStep, "     "); }, false},
        {"above 255", [](Board& b) { b.injectSlotValue(SlotQthState, 256); },
         [](const std::string& f) { return withSlot(f, SlotQthState, "  256"); }, false},
        {"short", [](Board& b) { b.injectShortFrame(100); },
         [](const std::string& f) { return f.substr(0, 100); }, false},
        {"long", [](Board& b) { b.injectLongFrame(200); },
         [](const std::string& f) {
             std::string longer = f;
             for (int k = 0; k < 8; ++k) longer += "    0";
             return longer;
         }, false},
        {"noise", [](Board& b) { b.injectNoise(13, 80); },
         [](const std::string& f) {
             const std::string noise("9 4\r 1\x13\0" "72 \xff\n5", 13);
             return f.substr(0, 80) + noise + f.substr(80);
         }, false},
        {"slip ahead", [](Board& b) { b.injectSlip(+1); },
         [](const std::string& f) { return " " + f; }, false},
        {"slip back", [](Board& b) { b.injectSlip(-1); },
         [](const std::string& f) { return f.substr(1); }, false},
    };
    for (const FaultCase& c : cases) {
        // Two boards with the same seed run in step; one gets the fault.
        BoardHarness clean, faulty;
        clean.nextFrame();
        faulty.nextFrame();
        c.inject(faulty.board);
        clean.runToNextFrame();
        faulty.runToNextFrame();
        EXPECT_EQ(faulty.frames.back(), c.expected(clean.frames.back())) << c.name;
        clean.runToNextFrame();
        faulty.runToNextFrame();
        if (c.lasting)
            EXPECT_EQ(faulty.frames.back(), c.expected(clean.frames.back())) << c.name;
        else
            EXPECT_EQ(faulty.frames.back(), clean.frames.back()) << c.name;
    }
}

TEST(BoardFaults, SyncFaultLeavesTheBankReplyAlone) {
    BoardHarness h;
    h.nextFrame();
    h.board.setSyncValue(0);
    h.answer({{SlotBankIndex, 2}});
    EXPECT_EQ(h.nextFrame()[SlotSync], 50);  // register 62
    EXPECT_EQ(h.nextFrame()[SlotSync], 0);
}

TEST(BoardFaults, SilenceSendsNothingAndPendingRepliesWait) {
    BoardHarness h;
    h.nextFrame();
    h.answer({{SlotBankIndex, 2}, {SlotStartStop, 1}});
    h.board.setSilent(true);
    const std::size_t before = h.frames.size();
    h.advanceBy(1500);
    EXPECT_EQ(h.frames.size(), before);
    EXPECT_EQ(h.board.phase(), 2);  // the engine runs on meanwhile
    h.board.setSilent(false);
    EXPECT_EQ(h.nextFrame()[SlotBankIndex], 2);
    EXPECT_EQ(h.nextFrame()[SlotPhase], 2);
}

// A reading held stays at its value through the engine's run, in status
// frames only, until it is released; the other readings move on.
TEST(BoardFaults, AHeldReadingStaysUntilReleased) {
    BoardHarness h;
    h.nextFrame();
    h.board.holdReading(SlotLfc3, 77);
    h.board.holdReading(SlotPhase, 3);  // no reading: not held
    h.answer({{SlotStartStop, 1}});
    for (int k = 0; k < 30; ++k) {
        const SlotValues v = h.nextFrame();
        EXPECT_EQ(v[SlotLfc3], 77);
        EXPECT_EQ(v[SlotPhase], h.board.phase());
    }
    EXPECT_GT(h.nextFrame()[SlotLpc], 0);  // the lamp's own light shows elsewhere
    h.answer({{SlotBankIndex, 2}});
    EXPECT_EQ(h.nextFrame()[SlotLfc3], h.board.registers()[SlotLfc3]);  // the bank reply holds registers
    h.board.releaseReading(SlotLfc3);
    EXPECT_NE(h.nextFrame()[SlotLfc3], 77);
}

}  // namespace
}  // namespace le::sim
