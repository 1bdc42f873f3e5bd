// The link's pure rules: converting a board's frame, telling its kind, the
// answer's bytes, the per-engine differences and the reading cells.
#include <gtest/gtest.h>

#include <string>

#include "link/answer_frame.h"
#include "common/engine_link_data.h"
#include "link/frame_conversion.h"
#include "link/reading_cells.h"

namespace le {
namespace {

// Pads on the right and cuts to five characters, so "1x" becomes "1x   "; a longer text would
// silently lose its end.
std::string slot(const std::string& text) { return (text + "     ").substr(0, 5); }

// Right-aligns each number in five characters. A number must take at most five, sign included: 5 -
// d.size() is unsigned, so a longer one would wrap to a huge count and the string constructor
// would throw.
std::string frameText(const FrameValues& v) {
    std::string s;
    for (int x : v) {
        std::string d = std::to_string(x);
        s += std::string(5 - d.size(), ' ') + d;
    }
    return s;
}

// The worked example of a running LE1.
constexpr FrameValues kExample{0, 5, 1, 0, 77, 12, 0, 0, 0, 0, 45, 38, 100, 150, 17, 19,
                               10, 13, 60, 0, 0, 0, 0, 0, 90, 0, 23, 100, 80, 80, 123, 0};

TEST(LinkFrameConversion, SlotTextsThatMeanTheSameNumber) {
    struct Case { const char* text; long value; };
    // The two halves pin rounding to the even neighbour: 12.5 gives 12, but 13.5 gives 14. Leading
    // zeros, a plus sign and blanks on either side don't change the number.
    for (const Case& c : {Case{"  123", 123}, Case{"00123", 123}, Case{"123  ", 123}, Case{" 12.5", 12},
                          Case{" 13.5", 14}, Case{"    0", 0}, Case{"+0007", 7}})
        EXPECT_EQ(convertSlotText(c.text), c.value) << "[" << c.text << "]";
    // Blanks are accepted around the digits but not between them, and a slot with no digit at all
    // is no zero: it has no value.
    for (const char* bad : {"     ", "", "1 2  ", "&H7B ", "1E2  ", "12a  ", ".    ", "--1  "})
        EXPECT_FALSE(convertSlotText(bad).has_value()) << "[" << bad << "]";
}

TEST(LinkFrameConversion, WholeFrameOrNothing) {
    const std::string good = frameText(kExample);
    ASSERT_EQ(good.size(), 160u);
    auto v = convertFrameText(good);
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(*v, kExample);

    struct Case { const char* why; std::string text; };
    // Slot n begins at character n * 5. Each replacement is five characters long, so the later
    // slots stay in place and only the altered slot can cause the refusal.
    std::string withBlank = good;  withBlank.replace(5 * 5, 5, "     ");
    std::string with256 = good;    with256.replace(7 * 5, 5, "  256");
    std::string negative = good;   negative.replace(20 * 5, 5, "   -1");
    std::string letter = good;     letter.replace(7 * 5, 5, slot("1x"));
    // The 150 characters end exactly after slot 29, so slots 30 and 31 are wholly absent, unlike
    // the cut slot below, which still has a digit.
    for (const Case& c : {Case{"blank slot", withBlank}, Case{"256", with256}, Case{"-1", negative},
                          Case{"letter", letter}, Case{"short", good.substr(0, 150)}, Case{"empty", ""}})
        EXPECT_FALSE(convertFrameText(c.text).has_value()) << c.why;

    // A last slot cut short is read from the characters present.
    std::string leftAligned = good;
    // Slot 31 begins at character 155, so the 156 characters kept below end with its "7" and lose
    // only the four blanks.
    leftAligned.replace(31 * 5, 5, slot("7"));
    auto cut = convertFrameText(leftAligned.substr(0, 156));
    ASSERT_TRUE(cut.has_value());
    EXPECT_EQ((*cut)[31], 7);
}

TEST(LinkFrameConversion, KindOfFrame) {
    FrameValues v = kExample;
    EXPECT_EQ(classifyFrame(v), FrameKind::StatusFrame);
    v[31] = 5;
    EXPECT_EQ(classifyFrame(v), FrameKind::WearCounterReply);
    v[0] = 2;  // a bank reply whose register 63 holds 5 is still a bank reply
    EXPECT_EQ(classifyFrame(v), FrameKind::ParameterBankReply);
}

TEST(LinkFrameConversion, InStepOnlyWithTheSyncValueAndStateSlotsInRange) {
    EXPECT_TRUE(frameInStep(kExample));
    struct Case { int slot, value; bool inStep; };
    // Each case changes one slot of a frame that is in step, so that slot alone decides. The pairs
    // 7 and 8 in slot 1, and 2 and 3 in slots 2 and 7, mark the highest value accepted there.
    for (const Case& c : {Case{30, 122, false}, Case{1, 7, true}, Case{1, 8, false}, Case{1, 54, false},
                          Case{2, 2, true}, Case{2, 3, false}, Case{3, 2, false}, Case{6, 2, false},
                          Case{7, 2, true}, Case{7, 3, false}, Case{8, 2, false}, Case{9, 25, true},
                          Case{31, 5, true}}) {
        FrameValues v = kExample;
        v[static_cast<std::size_t>(c.slot)] = c.value;
        EXPECT_EQ(frameInStep(v), c.inStep) << "slot " << c.slot << " = " << c.value;
    }
    // A bank reply's slots are registers: taken whatever they hold.
    FrameValues bank = kExample;
    // Slot 0 must be 2 for this to pass: 54 in slot 1 was refused above, and 50 in slot 30 is not
    // the sync value 123.
    bank[0] = 2;
    bank[1] = 54;
    bank[30] = 50;
    EXPECT_TRUE(frameInStep(bank));
}

TEST(LinkFrameConversion, WearCounterHours) {
    // Whole sixties of the first value, plus four times the other two read as low and high byte:
    // 125 / 60 = 2 and 4 * 3 = 12 give 14. In the next line, 2 + 4 * (3 + 256) = 1038.
    EXPECT_EQ(wearCounterHours(125, 3, 0), 14);
    EXPECT_EQ(wearCounterHours(150, 3, 1), 1038);
    EXPECT_EQ(wearCounterHours(59, 0, 0), 0);
    EXPECT_EQ(wearCounterHours(239, 255, 255), 3 + 4L * 65535);
}

TEST(LinkAnswerFrame, WorkedExampleByteForByte) {
    AnswerCommands c;
    c.transferRequest = 0;
    c.startStop = 1;
    c.power = 80;
    c.qthRelay = 1;
    c.motorSpeed = 100;
    const auto bytes = frameBytes(answerSlots(kExample, 5, c));
    ASSERT_TRUE(bytes.has_value());
    // The 32 slots go out as one byte each, then 0D 0A. Against the example, slot 4 goes from 77
    // to the power 80, slot 6 to the relay's 1, slot 24 from 90 to the speed 100, and slot 12 from
    // 100 to 0.
    const unsigned char expected[34] = {0x00, 0x05, 0x01, 0x00, 0x50, 0x0C, 0x01, 0x00, 0x00, 0x00, 0x2D, 0x26,
                                        0x00, 0x96, 0x11, 0x13, 0x0A, 0x0D, 0x3C, 0x00, 0x00, 0x00, 0x00, 0x00,
                                        0x64, 0x00, 0x17, 0x64, 0x50, 0x50, 0x7B, 0x00, 0x0D, 0x0A};
    // The length is given because the first byte is zero; without it the string would end there,
    // empty.
    EXPECT_EQ(*bytes, std::string(reinterpret_cast<const char*>(expected), 34));

    // Outside phase 5 the power slot echoes the board's value.
    EXPECT_EQ(static_cast<unsigned char>((*frameBytes(answerSlots(kExample, 4, c)))[4]), 77);
}

TEST(LinkAnswerFrame, NothingLeavesForAValueThatIsNoByte) {
    FrameValues v = kExample;
    // 256 and -1 lie just outside a byte's range. One such slot withholds the whole answer, rather
    // than being cut to its low eight bits.
    v[20] = 256;
    EXPECT_FALSE(frameBytes(v).has_value());
    v[20] = -1;
    EXPECT_FALSE(frameBytes(v).has_value());
}

TEST(LinkEngineData, TheEnginesDifferOnlyWhereTheyShould) {
    for (int i = 0; i < 8; ++i) {
        // The index counts from 0 and the number from 1. Indexes 6 and 7 have no wear column,
        // which -1 tells, so it must be checked before it is used as an index.
        const EngineLinkData& d = engineLinkData(i);
        EXPECT_EQ(d.number, i + 1);
        EXPECT_EQ(d.readyResetMs, i < 2 ? 980 : 970);
        EXPECT_EQ(d.wearColumn, i < 6 ? i : -1);
        EXPECT_EQ(d.marksPhase0OnTraces, i == 0);
        EXPECT_EQ(d.shtCellNeedsSync, i == 0);
        EXPECT_EQ(d.rhNoReadingShownInNormalView, i == 5);
    }
    // Takes the engine's number, not its index; the blank at the end is part of the text.
    EXPECT_EQ(readNoticeText(3), "Reading the settings on LE3 went well ! ");
}

TEST(LinkReadingCells, ViewsAndNoReading) {
    // The first flag shows a reading of 255 as 0 in both views, before any coefficient; the second
    // lets the coefficient view multiply. So 255 with "2" gives 510 under lpc but 0 under vis, and
    // plain leaves 40 alone despite its "3".
    const ReadingCellRule plain{false, false}, lpc{false, true}, vis{true, true};
    struct Case { int reading; ReadingCellRule rule; bool coefView; const char* coef; const char* text; };
    for (const Case& c : {Case{255, lpc, false, "", "255"}, Case{255, lpc, true, "2", "510"},
                          Case{100, lpc, true, "1.5", "150"}, Case{255, vis, false, "", "0"},
                          Case{255, vis, true, "2", "0"}, Case{85, vis, true, "1.5", "127.5"},
                          Case{40, plain, true, "3", "40"},
                          // a coefficient that is no number leaves the plain reading
                          Case{100, lpc, true, "abc", "100"}, Case{100, lpc, true, "", "100"}})
        EXPECT_EQ(readingCellText(c.reading, c.rule, c.coefView, c.coef), c.text)
            << c.reading << " coef " << c.coef;
}

}  // namespace
}  // namespace le
