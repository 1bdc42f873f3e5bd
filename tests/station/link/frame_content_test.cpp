// Frames taken by their content, on the simulated clock: a board's frames
// reach the station at line speed, a few characters at a time, with pauses
// inside them or none between them, and the station is busy now and then.
// Every whole frame is taken once, the moment its last character is in, and
// answered once, 30 ms after, with its own echo (of frames taken together
// after a busy spell, the newest only). Its slots begin with blanks, so it
// may be the 160 characters from two on as well, its last two characters
// those that follow (a board whose slots end in them): where the next
// frame's first characters come before the answer, it goes 30 ms after
// them.
#include "station/link_station_fixture.h"

#include <ostream>

#include "link/frame_finder.h"
#include "link/link_times.h"

namespace le::linktest {
namespace {

// How a board's frames go out in one case.
struct Delivery {
    const char* name;
    int frames = 6;
    long long periodMs = 500;     // from one frame's start to the next; 0: by gapMs
    long long gapMs = 0;          // with periodMs 0: from one frame's end to the next's start
    long long pauseInsideMs = 0;  // after the 80th character of every frame
    long long busyAtMs = -1;      // the station busy from then on (from the first frame's start)
    long long busyMs = 0;         // for so long
};

void PrintTo(const Delivery& d, std::ostream* os) { *os << d.name; }

class FrameContentTest : public LinkStationTest, public ::testing::WithParamInterface<Delivery> {
protected:
    void SetUp() override {
        LinkStationTest::SetUp();
        openPort(0);
        s().StartStopCommand[0] = 2;  // the operator's stop, in every answer
        link(1).setChunkSizes({7, 3, 12, 5, 9, 1, 16});
        // When frames are taken (at a receive event) and answers written.
        auto onComm = log().MSComm(0).onComm;
        log().MSComm(0).onComm = [this, onComm] {
            const long long before = s().Framing[0].framesTaken;
            onComm();
            for (long long n = before; n < s().Framing[0].framesTaken; ++n) takenAt.push_back(loop.nowMs());
        };
        auto tick = log().answerTimer(0).onTimer;
        log().answerTimer(0).onTimer = [this, tick] {
            const std::size_t before = link(1).writtenByStation().size();
            tick();
            for (std::size_t at = before; at + 34 <= link(1).writtenByStation().size(); at += 34)
                answeredAt.push_back(loop.nowMs());
        };
    }

    // Frame k of the case: a running engine's frame, its MAT reading telling
    // it from the others.
    static FrameValues frame(int k) {
        FrameValues v = kRunning;
        v[10] = 40 + k;
        v[13] = 150 - k;
        return v;
    }

    std::vector<long long> takenAt, answeredAt;
};

TEST_P(FrameContentTest, EveryFrameTakenOnceAndAnsweredWithItsOwnEcho) {
    const Delivery& d = GetParam();
    MemoryLink& line = link(1);
    const long long t0 = loop.nowMs() + 10;
    auto lineUs = [&](std::size_t chars) { return line.lineMicros(chars); };

    // The frames laid out on the line ahead, when each is whole, and when
    // its first two characters come.
    std::vector<long long> wholeAt, firstTwoAt[2];
    long long startUs = t0 * 1000;
    for (int k = 0; k < d.frames; ++k) {
        const std::string text = frameText(frame(k));
        const long long firstMs = (startUs + 999) / 1000;
        for (std::size_t c = 0; c < 2; ++c) firstTwoAt[c].push_back((firstMs * 1000 + lineUs(c + 1) + 999) / 1000);
        long long endUs = firstMs * 1000 + lineUs(80);
        line.deviceWriteAt(firstMs, text.substr(0, 80));
        const long long secondMs = (endUs + 999) / 1000 + d.pauseInsideMs;
        line.deviceWriteAt(secondMs, text.substr(80));
        endUs = std::max(endUs, secondMs * 1000) + lineUs(80);
        wholeAt.push_back((endUs + 999) / 1000);
        startUs = d.periodMs > 0 ? startUs + d.periodMs * 1000 : endUs + d.gapMs * 1000;
    }
    const long long busyFrom = t0 + d.busyAtMs, busyTo = busyFrom + d.busyMs;
    if (d.busyAtMs >= 0) loop.postAt(busyFrom, [this, &d] { loop.busyFor(d.busyMs); });
    loop.advanceTo(wholeAt.back() + 200);

    // Taken once each, the moment the frame was whole (after the station's
    // busy time, for a frame that came in meanwhile).
    ASSERT_EQ(takenAt.size(), static_cast<std::size_t>(d.frames));
    for (int k = 0; k < d.frames; ++k) {
        const long long whole = wholeAt[static_cast<std::size_t>(k)];
        const bool meanwhile = d.busyAtMs >= 0 && whole >= busyFrom && whole <= busyTo;
        EXPECT_EQ(takenAt[static_cast<std::size_t>(k)], meanwhile ? busyTo : whole) << "frame " << k;
    }
    // Answered once each with its own echo and the operator's command,
    // unless a newer frame was taken before that answer went out (frames
    // taken together after a busy spell): only the newest is answered, the
    // others' time is past. It goes 30 ms after it was taken, or, when the
    // next frame's first characters come before that, 30 ms after them and
    // no later than their delivery allows (16 characters at most a piece).
    std::vector<int> answered;
    for (int k = 0; k < d.frames; ++k) {
        const std::size_t n = static_cast<std::size_t>(k);
        if (k + 1 == d.frames || takenAt[n + 1] >= takenAt[n] + AnswerDelayMs) answered.push_back(k);
    }
    const auto sent = answers(0);
    ASSERT_EQ(sent.size(), answered.size());
    ASSERT_EQ(answeredAt.size(), sent.size());
    for (std::size_t n = 0; n < answered.size(); ++n) {
        const int k = answered[n];
        const std::size_t m = static_cast<std::size_t>(k);
        const long long taken = takenAt[m], at = answeredAt[n];
        const bool followed = m + 1 < takenAt.size() && firstTwoAt[0][m + 1] <= taken + AnswerDelayMs;
        if (!followed) {
            EXPECT_EQ(at, taken + AnswerDelayMs) << "frame " << k;
        } else {
            long long last = taken;  // its last character that came before the answer
            for (const auto& c : firstTwoAt)
                if (c[m + 1] < at) last = std::max(last, c[m + 1]);
            EXPECT_GE(at, last + AnswerDelayMs) << "frame " << k;
            const long long pieceMs = (lineUs(16) + 999) / 1000;
            EXPECT_LE(at, std::max(taken + AnswerDelayMs, firstTwoAt[1][m + 1] + pieceMs) + AnswerDelayMs)
                << "frame " << k;
        }
        EXPECT_EQ(sent[n][10], frame(k)[10]) << "frame " << k;
        EXPECT_EQ(sent[n][13], frame(k)[13]) << "frame " << k;
        EXPECT_EQ(sent[n][2], 2) << "frame " << k;
    }
    EXPECT_EQ(s().FrameValidMarker[0], 123);
    EXPECT_EQ(log().Label40[0].caption(), std::to_string(frame(d.frames - 1)[10]));
}

INSTANTIATE_TEST_SUITE_P(
    Deliveries, FrameContentTest,
    ::testing::Values(Delivery{"PauseInside0ms", 6, 500, 0, 0}, Delivery{"PauseInside1ms", 6, 500, 0, 1},
                      Delivery{"PauseInside15ms", 6, 500, 0, 15}, Delivery{"PauseInside23ms", 6, 500, 0, 23},
                      Delivery{"PauseInside29ms", 6, 500, 0, 29}, Delivery{"PauseInside30ms", 6, 500, 0, 30},
                      Delivery{"PauseInside50ms", 6, 500, 0, 50}, Delivery{"PauseInside200ms", 6, 500, 0, 200},
                      Delivery{"BackToBack", 8, 0, 0}, Delivery{"Gap10ms", 8, 0, 10}, Delivery{"Gap26ms", 8, 0, 26},
                      Delivery{"Gap100ms", 8, 0, 100}, Delivery{"TenFramesASecond", 20, 100, 0},
                      Delivery{"Busy40msAtTenFramesASecond", 10, 100, 0, 0, 270, 40},
                      Delivery{"Busy300msAtTenFramesASecond", 10, 100, 0, 0, 270, 300},
                      Delivery{"Busy300msWithPausesInside", 6, 500, 0, 50, 1060, 300}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace le::linktest
