/*
 * Checks the conversions between slot arrays and the two frames on the line: a status frame of 32
 * slots, each five characters of decimal text, and an answer frame of 32 raw bytes closed by CR
 * LF. The encoders build good frames, some of which are then altered in place, so that each
 * decoder is seen both to restore the array and to return nothing for a frame it can't take. The
 * last two tests cover the kind of an answer and the wear counter's arithmetic.
 */
#include <gtest/gtest.h>

#include "sim/frame_codec.h"

namespace le::sim {
namespace {

TEST(FrameCodec, StatusFrameRoundTripsAndKeepsSlotPositions) {
    SlotValues v{};
    // 37 is odd, so the 32 values all differ before the sync value goes in (slot 7 wraps from 259
    // to 3); slots that changed places would fail the round trip.
    for (int k = 0; k < kSlotCount; ++k) v[static_cast<std::size_t>(k)] = (k * 37) % 256;
    v[SlotSync] = FrameSyncValue;
    const std::string frame = encodeStatusFrame(v);
    ASSERT_EQ(frame.size(), 160u);
    EXPECT_EQ(frame.substr(5 * SlotSync, 5), "  123");
    EXPECT_EQ(frame.substr(0, 10), "    0   37");
    EXPECT_EQ(decodeStatusFrame(frame), v);
}

TEST(FrameCodec, SlotsMayCarryBlanksAndLeadingZeros) {
    std::string frame = encodeStatusFrame(SlotValues{});
    frame.replace(5 * SlotSync, 5, "00123");
    frame.replace(5 * SlotPhase, 5, "5    ");
    frame.replace(5 * SlotStep, 5, " 42  ");
    auto v = decodeStatusFrame(frame);
    ASSERT_TRUE(v);
    EXPECT_EQ((*v)[SlotSync], 123);
    EXPECT_EQ((*v)[SlotPhase], 5);
    EXPECT_EQ((*v)[SlotStep], 42);
}

TEST(FrameCodec, StrictDecodeRejectsWrongLengthAndNonNumbers) {
    const std::string good = encodeStatusFrame(SlotValues{});
    EXPECT_FALSE(decodeStatusFrame(good.substr(0, 159)));
    EXPECT_FALSE(decodeStatusFrame(good + " "));
    for (const char* bad : {"     ", "  1 2", "  x  ", "   +-"}) {
        std::string frame = good;
        frame.replace(5 * 7, 5, bad);
        EXPECT_FALSE(decodeStatusFrame(frame)) << "[" << bad << "]";
    }
    std::string above = good;
    above.replace(5 * 7, 5, "  256");
    EXPECT_EQ(decodeStatusFrame(above).value()[7], 256);  // range is the reader's concern
}

TEST(FrameCodec, SlotTextIsFiveCharactersRightAligned) {
    EXPECT_EQ(encodeSlot(0), "    0");
    EXPECT_EQ(encodeSlot(255), "  255");
    EXPECT_EQ(encodeSlot(-1), "   -1");
    EXPECT_THROW(encodeSlot(123456), std::out_of_range);
}

TEST(FrameCodec, AnswerIsBinaryWithCrLfOnlyAsTerminator) {
    AnswerBytes a{};
    for (int k = 0; k < kSlotCount; ++k) a[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(k * 8);
    // 13 and 10 are the terminator's own values and 0x11 and 0x13 are XON and XOFF: as data they
    // must come through unchanged, so the end is told by position.
    a[3] = 13;
    a[4] = 10;
    a[5] = 0x11;
    a[6] = 0x13;
    a[7] = 255;
    const std::string bytes = encodeAnswerFrame(a);
    ASSERT_EQ(bytes.size(), 34u);
    EXPECT_EQ(bytes.substr(32), "\r\n");
    EXPECT_EQ(decodeAnswerFrame(bytes), a);
    EXPECT_FALSE(decodeAnswerFrame(bytes.substr(0, 33)));
    std::string noTerminator = bytes;
    // The length stays 34, so only the check of the terminator can refuse this frame.
    noTerminator[33] = 'x';
    EXPECT_FALSE(decodeAnswerFrame(noTerminator));
}

TEST(FrameCodec, AnswerKindIsToldBySlotZero) {
    const std::pair<int, AnswerKind> cases[] = {{0, AnswerKind::Command},
                                                {1, AnswerKind::ParameterWrite},
                                                {2, AnswerKind::ParameterRead},
                                                {3, AnswerKind::Command}};
    for (auto [slot0, kind] : cases) {
        AnswerBytes a{};
        a[SlotBankIndex] = static_cast<std::uint8_t>(slot0);
        EXPECT_EQ(answerKind(a), kind) << slot0;
    }
}

TEST(WearCounterCoding, HoursFromMinutesAndPeriods) {
    // The first part counts minutes, the second units of 240, the third units of 240 * 256: 125 +
    // 3 * 240 = 845 minutes, or 14 whole hours; with 61440 more it is 62285, or 1038.
    EXPECT_EQ((WearCounter{125, 3, 0}.hours()), 14);
    EXPECT_EQ((WearCounter{125, 3, 1}.hours()), 1038);
    EXPECT_EQ((WearCounter{59, 0, 0}.hours()), 0);
    const long long minutes = 1038LL * 60 + 5;
    const WearCounter c = WearCounter::fromMinutes(minutes);
    EXPECT_EQ(c.minutes(), minutes);
    EXPECT_LT(c.l, 240);
    EXPECT_EQ(c.hours(), 1038);
    // One past the largest count is 240 * 65536, so a larger value stays at the top instead of
    // wrapping round to 7 minutes.
    EXPECT_EQ(WearCounter::fromMinutes(240LL * 65536 + 7), (WearCounter{239, 255, 255}));
}

}  // namespace
}  // namespace le::sim
