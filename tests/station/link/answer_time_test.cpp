// When an answer goes out: 30 ms after the last character its board sent
// of the frame, never sooner, whatever writer wrote the frame, however the
// line handed it over (in pieces, its last characters late, held by a port
// that reads lazily); and not at all once its time is past.
#include <map>
#include <string>
#include <vector>

#include "frame/number_writer.h"
#include "link/line_framing.h"
#include "link/link_times.h"
#include "station/link_station_fixture.h"

namespace le::linktest {
namespace {

class LinkAnswerTimeTest : public LinkStationTest {
protected:
    void SetUp() override {
        LinkStationTest::SetUp();
        openPort(0);
    }

    static std::string written(const FrameValues& v, const NumberWriter& w) {
        std::string text;
        for (int x : v) text += *w.write(x);
        return text;
    }

    // Frame k of a board: kRunning with k in slot 10 (its echo tells it).
    static FrameValues numbered(int k) {
        FrameValues v = kRunning;
        v[SlotMatTemperature] = k;
        return v;
    }

    // Sends frame k from atMs: its first 160 - tailChars characters at line
    // speed, then, tailLateMs after they are in, the rest. Returns when its
    // last character came (µs of the loop's clock).
    long long sendNumbered(int k, long long atMs, const NumberWriter& w, int tailChars, long long tailLateMs) {
        MemoryLink& m = link(1);
        const std::string text = written(numbered(k), w);
        const std::size_t head = text.size() - static_cast<std::size_t>(tailChars);
        m.deviceWroteAt(atMs, text.substr(0, head));
        const long long tailAt = atMs + (m.lineMicros(head) + 999) / 1000 + tailLateMs;
        m.deviceWroteAt(tailAt, text.substr(head));
        return tailAt * 1000 + m.lineMicros(static_cast<std::size_t>(tailChars));
    }

    struct Answer {
        long long atMs;
        int frame;  // slot 10 of its echo
    };
    std::vector<Answer> answersWritten() {
        std::vector<Answer> out;
        const std::vector<std::vector<int>> a = answers(0);
        const std::vector<long long>& at = link(1).stationWritesAtMs();
        EXPECT_EQ(a.size(), at.size());
        for (std::size_t j = 0; j < a.size() && j < at.size(); ++j) out.push_back({at[j], a[j][SlotMatTemperature]});
        return out;
    }
};

// A board at ten frames a second whose frame's last two characters come
// late (a line that pauses before them, a USB adapter's latency, a busy
// board): where its slots end in blanks, a window a few characters early
// reads the frame whole before they come. The answer waits for them.
TEST_F(LinkAnswerTimeTest, NeverSoonerThan30msAfterTheFramesLastCharacterWhateverWriter) {
    const char* writers[] = {"%-5d", "%3d  ", "%2d   ", "%4d ", " %-4d", "%5d", "  %-3d", "%05d"};
    const long long tailLate[] = {0, 1, 5, 12, 25};
    for (const char* pattern : writers) {
        for (const long long late : tailLate) {
            SCOPED_TRACE(std::string("writer \"") + pattern + "\", last characters " + std::to_string(late) +
                         " ms late");
            const NumberWriter w = *ParseNumberWriter(pattern);
            link(1).setChunkSizes({3, 7, 5, 11, 2, 8});
            log().MSComm(0).setPortOpen(false);
            link(1).forgetWritten();
            std::map<int, long long> lastUs;
            const long long t0 = loop.nowMs() + 10;
            constexpr int kFrames = 9;
            for (int k = 0; k < kFrames; ++k) {
                const long long at = t0 + 100 * k;
                loop.postAt(at, [&, k, at] { lastUs[k] = sendNumbered(k, at, w, 2, late); });
            }
            // Opened while the board sends its first frame: the frames are
            // found by their content alone, the earliest window that reads
            // them taken.
            loop.postAt(t0 + 40, [&] {
                openPort(0);
                ResetLineFraming(*st, 0);
            });
            loop.advanceTo(t0 + 100 * kFrames + 300);
            std::map<int, int> answered;
            for (const Answer& a : answersWritten()) {
                ASSERT_TRUE(lastUs.count(a.frame)) << a.frame;
                ++answered[a.frame];
                EXPECT_GE(a.atMs * 1000, lastUs[a.frame] + AnswerDelayMs * 1000)
                    << "frame " << a.frame << " answered " << (a.atMs * 1000 - lastUs[a.frame]) / 1000.0
                    << " ms after its last character";
            }
            // Once the step is found (the third frame), every frame is
            // answered, once.
            for (int k = 2; k < kFrames; ++k) EXPECT_EQ(answered[k], 1) << "frame " << k;
        }
    }
}

// A port that reads lazily hands a frame over late on purpose, and says how
// late: the answer keeps its time, 30 ms after the frame's last character
// (in the wake of the hand-over when it is 30 ms late), later only when the
// hand-over came later, never when its time is past.
TEST_F(LinkAnswerTimeTest, TheHandOversLatenessCountsTowardsTheAnswersTime) {
    struct Case {
        long long holdMs;
        long long answerAfterMs;  // -1: none
    };
    for (const Case c : {Case{0, 30}, Case{10, 30}, Case{29, 30}, Case{30, 30}, Case{45, 45},
                         Case{AnswerLatestMs, AnswerLatestMs}, Case{AnswerLatestMs + 1, -1}, Case{150, -1}}) {
        SCOPED_TRACE("handed over " + std::to_string(c.holdMs) + " ms late");
        MemoryLink& m = link(1);
        m.setHoldMs(c.holdMs);
        m.forgetWritten();
        const long long at = loop.nowMs() + 400;  // after a pause: in place at once
        long long lastUs = 0;
        loop.postAt(at, [&] {
            m.deviceWroteAt(at, frameText(numbered(7)));
            lastUs = at * 1000 + m.lineMicros(StatusFrameChars);
        });
        loop.advanceTo(at + 400);
        const std::vector<Answer> a = answersWritten();
        if (c.answerAfterMs < 0) {
            EXPECT_TRUE(a.empty()) << "answered " << a.front().atMs * 1000 - lastUs << " us after";
            continue;
        }
        ASSERT_EQ(a.size(), 1u);
        EXPECT_EQ(a[0].frame, 7);
        EXPECT_EQ(a[0].atMs, (lastUs + 999) / 1000 + c.answerAfterMs);
    }
}

// One answer for the newest frame, while its time is not past. A station
// busy past a frame's answer time (a loaded machine) finds, when it runs
// again, the answer timer due before the newer frames it has not read yet:
// that answer is past and not sent, even where the port said nothing of how
// long ago that frame came (it was read late, in a busy wake); nor is one
// whose frame nothing newer followed, once it is later than a frame's time
// after it. The newest frame read is answered.
TEST_F(LinkAnswerTimeTest, AnAnswerWhoseTimeIsPastIsNotSent) {
    struct Case {
        const char* what;
        std::vector<std::pair<long long, long long>> busy;  // from (after the first frame began), for
        int frames;                                         // at ten a second
        const char* numbers;
        std::vector<int> answered;
        int stalled = -1;  // a frame cut after its 20th character
    };
    const Case cases[] = {
        // Frame 1's answer falls due while frames 2, 3 and 4 come.
        {"busy past three newer frames", {{194, 320}}, 5, "%5d", {0, 4}},
        // Frame 2 is read as frame 3 comes: the newest whole one, answered.
        {"busy past one newer frame", {{194, 150}}, 4, "%5d", {0, 2, 3}},
        {"busy past the answer's time, nothing newer", {{194, 100}}, 2, "%5d", {0}},
        {"busy, not past its time", {{194, 40}}, 2, "%5d", {0, 1}},
        // Frame 1 read at 250 (said to have come just then), its answer due
        // at 280; busy again while frame 2 comes whole.
        {"busy again as a newer frame comes", {{150, 100}, {251, 49}}, 3, "%-5d", {0, 2}},
        // Frame 1 read at 290, its answer due at 320; the port tells that
        // the next characters came at 200: a frame could have come whole
        // after them by 283 (this one stops after 20 characters).
        {"busy past a frame's time after what came next", {{150, 140}}, 3, "%5d", {0}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const NumberWriter w = *ParseNumberWriter(c.numbers);
        MemoryLink& m = link(1);
        m.setChunkSizes({16});
        ResetLineFraming(*st, 0);
        loop.advance(500);  // a pause: the first frame is in place at once
        m.forgetWritten();
        const long long t0 = loop.nowMs();
        for (int k = 0; k < c.frames; ++k) {
            const std::string text = written(numbered(k), w);
            if (k != c.stalled) {
                m.deviceWriteAt(t0 + 100 * k, text);
                continue;
            }
            m.deviceWriteAt(t0 + 100 * k, text.substr(0, 20));
        }
        for (const auto& [from, ms] : c.busy) loop.postAt(t0 + from, [this, ms = ms] { loop.busyFor(ms); });
        loop.advanceTo(t0 + 100 * c.frames + 500);
        std::vector<int> echoed;
        for (const Answer& a : answersWritten()) echoed.push_back(a.frame);
        EXPECT_EQ(echoed, c.answered);
    }
}

}  // namespace
}  // namespace le::linktest
