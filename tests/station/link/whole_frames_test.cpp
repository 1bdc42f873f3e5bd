// Only whole frames are taken, on lines a board sends at line speed in
// pieces: a bank reply cut short, a status frame that lost its last slot, a
// slot 0 turned to 2 by noise, a frame run on by 40 characters, a frame cut
// after 100, an idle board whose reading holds 123 on a line without pauses,
// numbers written with the blanks after the digits. Each case shows what the
// station must not do (a bank it did not ask for, a stop nobody gave, a
// mixed window shown or answered) and that the line goes on.
#include <functional>
#include <string>
#include <vector>

#include "link/line_framing.h"
#include "link/link_times.h"
#include "link/parameter_write_frame.h"
#include "service/ok_transfert_form.h"
#include "station/link_station_fixture.h"

namespace le::linktest {
namespace {

std::string slotLeft(int v) {
    const std::string d = std::to_string(v);
    return d + std::string(5 - d.size(), ' ');
}

// A board's frame of phase `phase`, its readings told apart by `k`.
FrameValues boardFrame(int phase, int k) {
    FrameValues v = kRunning;
    v[SlotPhase] = phase;
    v[SlotStartStop] = 0;
    v[SlotMatTemperature] = 40 + k % 50;
    v[SlotLfc] = 100 + k % 100;
    return v;
}

// One transmission: its text, and when it starts after the one before ends.
struct Tx {
    std::string text;
    long long gapBeforeMs = 0;
};

struct WholeCase {
    const char* name;
    std::vector<Tx> line;
    bool askRead = false;  // the station asks LE1 for its bank before the line
    std::function<void(class WholeFramesTest&)> expect;
};

void PrintTo(const WholeCase& c, std::ostream* os) { *os << c.name; }

std::string rightText(const FrameValues& v) {
    std::string text;
    for (int x : v) {
        const std::string d = std::to_string(x);
        text += std::string(5 - d.size(), ' ') + d;
    }
    return text;
}

class WholeFramesTest : public LinkStationTest, public ::testing::WithParamInterface<WholeCase> {
public:
    using LinkStationTest::answers;
    using LinkStationTest::log;
    using LinkStationTest::s;

protected:
    void SetUp() override {
        LinkStationTest::SetUp();
        openPort(0);
        advance(LinePauseMs + 50);  // the port open on a silent line
        link(1).setChunkSizes({7, 3, 11, 5, 9, 2, 6});
        s().Framing[0].onTaken = [this](const FrameValues& v) { taken.push_back(v); };
    }
    void TearDown() override {
        s().Framing[0].onTaken = nullptr;
        LinkStationTest::TearDown();
    }

    // Lays the transmissions out on LE1's line at line speed and runs the
    // clock until they are in and answered.
    void play(const std::vector<Tx>& line) {
        MemoryLink& m = link(1);
        long long at = loop.nowMs();
        for (const Tx& t : line) {
            at += t.gapBeforeMs;
            m.deviceWriteAt(at, t.text);
            at += m.lineMicros(t.text.size()) / 1000 + 1;
        }
        loop.advanceTo(at + 600);
    }

public:
    bool noticeShown() const { return noticesShown > 0; }

    std::vector<FrameValues> taken;
    int noticesShown = 0;
};

TEST_P(WholeFramesTest, OnlyWholeFramesAreTaken) {
    const WholeCase& c = GetParam();
    Form::hooks().shown = [this](Form& f) { noticesShown += f.name() == "OKTransfert"; };
    for (int r = 0; r < 32; ++r) s().ParamTable(0, r) = 200 + r % 50;
    if (c.askRead) {
        // The request goes out with the answer to a first frame.
        RequestParameterRead(s(), 1);
        sendFrame(0, boardFrame(0, 0), 500);
        ASSERT_EQ(answers(0).back()[0], 2);
    }
    play(c.line);
    c.expect(*this);
    Form::hooks() = {};
}

const std::string bankText = [] {
    FrameValues v{};
    v[SlotBankIndex] = BankReplyIndex;
    for (int k = 1; k < 32; ++k) v[static_cast<std::size_t>(k)] = 10 + k;
    return rightText(v);
}();

std::string frameTextOf(int phase, int k) { return rightText(boardFrame(phase, k)); }

// The registers of the test's ParamTable are untouched.
void bankUntouched(WholeFramesTest& t) {
    for (int r = 0; r < 32; ++r) EXPECT_EQ(t.s().ParamTable(0, r), 200 + r % 50) << "row " << r;
    EXPECT_FALSE(t.noticeShown()) << "a transfer notice nobody asked for";
}

// Every frame taken is one of the board's whole frames, and the last ones
// were taken and answered.
void onlyWhole(WholeFramesTest& t, const std::vector<FrameValues>& whole, int lastTaken) {
    for (const FrameValues& v : t.taken) {
        bool found = false;
        for (const FrameValues& w : whole) found = found || v == w;
        EXPECT_TRUE(found) << "a frame taken that the board did not send whole (MAT " << v[SlotMatTemperature] << ")";
    }
    ASSERT_FALSE(t.taken.empty());
    EXPECT_EQ(t.taken.back(), whole.back());
    EXPECT_GE(static_cast<int>(t.taken.size()), lastTaken);
    ASSERT_FALSE(t.answers(0).empty());
    EXPECT_EQ(t.answers(0).back()[SlotMatTemperature], whole.back()[SlotMatTemperature]);
}

std::vector<FrameValues> framesOf(int phase, std::initializer_list<int> ks) {
    std::vector<FrameValues> out;
    for (int k : ks) out.push_back(boardFrame(phase, k));
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WholeFramesTest,
    ::testing::Values(
        // 1. A bank reply that arrives short, the next status frame 490 ms
        //    later: the window across the silence is never the bank.
        WholeCase{"ABankReplyCutShortThenAFrameAfterASilence",
                  {{bankText.substr(0, 100), 400}, {frameTextOf(0, 1), 490}, {frameTextOf(0, 2), 400}},
                  true,
                  [](WholeFramesTest& t) {
                      bankUntouched(t);
                      onlyWhole(t, framesOf(0, {0, 1, 2}), 2);
                  }},
        // 2. Among frames of phase 2 (slot 1 holds 2), one lost its last
        //    five characters: no following frame is a bank reply.
        WholeCase{"AFrameThatLostItsLastSlotAmongPhaseTwoFrames",
                  {{frameTextOf(2, 1), 400}, {frameTextOf(2, 2).substr(0, 155), 417}, {frameTextOf(2, 3), 0},
                   {frameTextOf(2, 4), 0}, {frameTextOf(2, 5), 0}, {frameTextOf(2, 6), 0}, {frameTextOf(2, 7), 0}},
                  false,
                  [](WholeFramesTest& t) {
                      bankUntouched(t);
                      EXPECT_EQ(t.s().BankReplyCount[0], 0);
                      // (Frame 2 and the first slot of frame 3 read as frame 2:
                      // its slot 31 held 0 too. No pause tells them apart.)
                      onlyWhole(t, framesOf(2, {1, 2, 3, 4, 5, 6, 7}), 3);
                  }},
        WholeCase{"TheSameWithSilencesBetweenTheFrames",
                  {{frameTextOf(2, 1), 400}, {frameTextOf(2, 2).substr(0, 155), 500}, {frameTextOf(2, 3), 500},
                   {frameTextOf(2, 4), 500}},
                  false,
                  [](WholeFramesTest& t) {
                      bankUntouched(t);
                      onlyWhole(t, framesOf(2, {1, 3, 4}), 3);
                  }},
        // 3. Noise turned a status frame's slot 0 into 2.
        WholeCase{"ASlotZeroTurnedToTwo",
                  {{frameTextOf(0, 1), 400}, {"    2" + frameTextOf(0, 2).substr(5), 417}, {frameTextOf(0, 3), 417}},
                  false,
                  [](WholeFramesTest& t) {
                      bankUntouched(t);
                      onlyWhole(t, framesOf(0, {1, 3}), 2);
                  }},
        // 4. A frame run on by 40 characters from a board in phase 5 whose
        //    slot 22 holds 123: the window of the 40 and the next frame
        //    would read its error code as 5, a stop nobody gave.
        WholeCase{"AFrameRunOnByFortyCharactersThenTheNext",
                  [] {
                      std::vector<Tx> line;
                      for (int k = 1; k <= 4; ++k) {
                          FrameValues v = boardFrame(5, k);
                          v[SlotAd22] = 123;
                          std::string text = rightText(v);
                          if (k == 2)
                              for (int j = 0; j < 8; ++j) text += "    0";
                          line.push_back({text, 417});
                      }
                      return line;
                  }(),
                  false,
                  [](WholeFramesTest& t) {
                      for (const auto& a : t.answers(0)) EXPECT_NE(a[SlotStartStop], CommandStop) << "a stop nobody gave";
                      EXPECT_NE(t.s().StartStopCommand[0], CommandStop);
                      for (const FrameValues& v : t.taken) EXPECT_EQ(v[SlotErrorCode], 0);
                      EXPECT_EQ(t.taken.size(), 4u);
                  }},
        // 5. A status frame cut after 100 characters, then the next frame.
        WholeCase{"AFrameCutAfterAHundredThenTheNext",
                  {{frameTextOf(0, 1), 400}, {frameTextOf(0, 2).substr(0, 100), 417}, {frameTextOf(0, 3), 417},
                   {frameTextOf(0, 4), 417}},
                  false,
                  [](WholeFramesTest& t) {
                      onlyWhole(t, framesOf(0, {1, 3, 4}), 3);
                      EXPECT_EQ(t.log().Label39[0].caption(), "23");  // the board's version, never 0
                  }},
        // 7. Numbers written with the blanks after the digits.
        WholeCase{"NumbersWithTheBlanksAfterTheDigits",
                  [] {
                      std::vector<Tx> line;
                      for (int k = 1; k <= 4; ++k) {
                          std::string text;
                          for (int x : boardFrame(0, k)) text += slotLeft(x);
                          line.push_back({text, 417});
                      }
                      return line;
                  }(),
                  false,
                  [](WholeFramesTest& t) {
                      onlyWhole(t, framesOf(0, {1, 2, 3, 4}), 4);
                      EXPECT_EQ(t.answers(0).size(), 4u);
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

// 6. An idle board on a line without pauses (ten frames a second) whose
// AD1-3 reading stays at 123: the window 105 characters into each frame
// reads in step as well. Whenever the port opens, the station never takes
// that window: it takes the board's frames or, while the two cannot be told
// apart, none (the board counts as out of step, and the loss is seen).
TEST_F(LinkStationTest, AnIdleBoardWhoseReadingHolds123IsNeverReadSlotsOff) {
    FrameValues idle{};  // at rest: readings 0 but the temperatures
    idle[SlotMatTemperature] = 21;
    idle[SlotShtTemperature] = 22;
    idle[SlotAd13] = 123;
    idle[SlotBoardVersion] = 12;
    idle[SlotSync] = FrameSyncValue;
    const std::string text = frameText(idle);
    const std::string shifted = (text + text).substr(105, 160);
    ASSERT_TRUE(convertFrameAsWritten(shifted) && statusInStep(*convertFrameAsWritten(shifted)));
    for (int opening = 0; opening < 8; ++opening) {
        std::vector<FrameValues> taken;
        openPort(0);
        ResetLineFraming(*st, 0);  // opened now, on a line that does not pause
        s().Framing[0].onTaken = [&](const FrameValues& v) { taken.push_back(v); };
        link(1).setChunkSizes({5, 8, 3});
        // Back to back, the port opened somewhere inside a frame: the line
        // begins with a frame's tail.
        const long long t0 = loop.nowMs() + 5;
        link(1).deviceWriteAt(t0, text.substr(static_cast<std::size_t>(3 + opening * 19)));
        for (int k = 0; k < 30; ++k) link(1).deviceWriteAt(t0, text);
        advance(30 * 84 + 300);
        for (const FrameValues& v : taken) EXPECT_EQ(v, idle) << "opening " << opening;
        s().Framing[0].onTaken = nullptr;
        log().MSComm(0).setPortOpen(false);
        advance(1000);
    }
}

}  // namespace
}  // namespace le::linktest
