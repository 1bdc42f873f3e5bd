// When an answer goes out: 30 ms after the last character its board sent
// of the frame, never sooner, whatever writer wrote the frame, however the
// line handed it over (in pieces, its last characters late, held by a port
// that reads lazily); later when the station was busy, however late, until
// a newer frame of the board has come whole: then only that one is
// answered.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/start_life.h"
#include "common/start_on_wire.h"
#include "frame/number_writer.h"
#include "link/line_framing.h"
#include "link/link_times.h"
#include "operation/engine_stop.h"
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
// hand-over came later, and then in the wake of the hand-over, however late
// (nothing newer came).
TEST_F(LinkAnswerTimeTest, TheHandOversLatenessCountsTowardsTheAnswersTime) {
    struct Case {
        long long holdMs;
        long long answerAfterMs;
    };
    for (const Case c : {Case{0, 30}, Case{10, 30}, Case{29, 30}, Case{30, 30}, Case{45, 45}, Case{83, 83},
                         Case{84, 84}, Case{150, 150}, Case{380, 380}}) {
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
        loop.advanceTo(at + 800);
        const std::vector<Answer> a = answersWritten();
        ASSERT_EQ(a.size(), 1u);
        EXPECT_EQ(a[0].frame, 7);
        EXPECT_EQ(a[0].atMs, (lastUs + 999) / 1000 + c.answerAfterMs);
    }
}

// One answer for the newest frame, however late, until a newer frame has
// come whole. A station busy past a frame's answer time (a loaded machine)
// finds, when it runs again, the answer timer due before the newer frames
// it has not read yet: while none of them is whole, nor will be as the
// answer reaches the board, the answer goes, late (the board still waits on
// that frame); otherwise, even unread, it is not sent, and the newest frame
// read is answered.
TEST_F(LinkAnswerTimeTest, AnAnswerGoesLateUntilANewerFrameHasComeWhole) {
    struct Case {
        const char* what;
        std::vector<std::pair<long long, long long>> busy;  // from (after the first frame began), for
        int frames;                                         // at ten a second
        const char* numbers;
        std::vector<int> answered;
        int cut = -1;       // this frame cut after `cutAfter` characters
        int cutAfter = 0;
    };
    const Case cases[] = {
        // Frame 1's answer falls due while frames 2, 3 and 4 come.
        {"busy past three newer frames", {{194, 320}}, 5, "%5d", {0, 4}},
        // Frame 2 is read as frame 3 comes; its answer, due 30 ms later,
        // would reach the board after frame 3 is whole: frame 3 answered.
        {"busy past one newer frame", {{194, 150}}, 4, "%5d", {0, 3}},
        // Read sooner, frame 2 is answered before frame 3 is far along.
        {"busy past one newer frame, less long", {{194, 110}}, 4, "%5d", {0, 2, 3}},
        {"busy past a frame's time, nothing newer", {{194, 100}}, 2, "%5d", {0, 1}},
        {"busy, not past its time", {{194, 40}}, 2, "%5d", {0, 1}},
        // Frame 1 read at 250 (said to have come just then), its answer due
        // at 280; busy again while frame 2 comes whole.
        {"busy again as a newer frame comes", {{150, 100}, {251, 49}}, 3, "%-5d", {0, 2}},
        // Frame 1 read at 290, its answer due at 320; the next characters
        // came at 200, but no frame after them.
        {"busy past a frame's time after what came next", {{150, 140}}, 3, "%5d", {0, 1}, 2, 20},
        // Frame 2 lacks the answer's 34 bytes' time when the station runs
        // again: the answer reaches the board while frame 1 is still the one
        // it waits on; one character more, and it would reach it after
        // frame 2 is whole.
        {"busy until a newer frame lacks the answer's time", {{194, 200}}, 3, "%5d", {0, 1}, 2, 125},
        {"busy until a newer frame lacks less than the answer's time", {{194, 200}}, 3, "%5d", {0}, 2, 126},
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
            m.deviceWriteAt(t0 + 100 * k, k == c.cut ? text.substr(0, static_cast<std::size_t>(c.cutAfter)) : text);
        }
        for (const auto& [from, ms] : c.busy) loop.postAt(t0 + from, [this, ms = ms] { loop.busyFor(ms); });
        loop.advanceTo(t0 + 100 * c.frames + 500);
        std::vector<int> echoed;
        for (const Answer& a : answersWritten()) echoed.push_back(a.frame);
        EXPECT_EQ(echoed, c.answered);
    }
}

// A board sending twice a second (a pause of 400 ms between its frames) and
// a station busy from the frame's last character on (a long handler, a
// loaded machine), up to just before the board's next frame: the answer to
// that frame goes as soon as the station runs again, late, and a stop the
// operator gave just before the station got busy rides in it: the board
// stops with that answer, not a frame later. On a port read lazily, as the
// station's real device reads (the frame handed over 30 ms after its last
// character, saying so), and on one that hands each piece over at once.
TEST_F(LinkAnswerTimeTest, ABusyStationAnswersLateAndAStopGivenJustBeforeRidesInIt) {
    const SharedState pristine = s();
    sim::BoardConfig config = sim::BoardConfig::fast();
    config.periodMs = FrameLineMs + 400;
    struct Case {
        long long holdMs;  // the port hands a frame over this late
        long long busyMs;  // from the frame's last character; 0: until 1 ms before the next frame
    };
    for (const Case c : {Case{30, 80}, Case{30, 84}, Case{30, 150}, Case{30, 300}, Case{30, 0}, Case{0, 80},
                         Case{0, 84}, Case{0, 250}, Case{0, 0}}) {
        SCOPED_TRACE("port handing over " + std::to_string(c.holdMs) + " ms late, busy " +
                     std::to_string(c.busyMs) + " ms from the frame's last character");
        freshLe1(pristine);
        sim::Board& board = addBoard(1, config);
        MemoryLink& m = link(1);
        m.setHoldMs(c.holdMs);
        openAsActivated(log().MSComm(0), 1);
        ResetLineFraming(*st, 0);
        ReleaseStartToWire(station(), 0);
        ASSERT_TRUE(loop.runUntil([&] { return board.phase() == 5; }, 20000));
        loop.advance(2 * config.periodMs);  // running, and seen so

        // The next frame the board begins: the operator stops the engine as
        // its last character comes, and the station is busy from then on.
        long long frameAtMs = -1, busyUntilMs = -1;
        long long answersBefore = 0;
        std::size_t writesBefore = 0;
        const auto send = board.send;
        board.send = [&, send](std::string bytes) {
            if (frameAtMs >= 0) return send(std::move(bytes));
            frameAtMs = loop.nowMs();
            answersBefore = board.answersReceived();
            writesBefore = m.stationWritesAtMs().size();
            const long long endMs = frameAtMs + (m.lineMicros(StatusFrameChars) + 999) / 1000;
            busyUntilMs = c.busyMs > 0 ? endMs + c.busyMs : frameAtMs + config.periodMs - 1;
            loop.postAt(endMs, [this, until = busyUntilMs] {
                StopLERoutine(*st, 1, StopBy::Operator);  // the operator's "Stop LE"
                loop.busyFor(until - loop.nowMs());
            });
            send(std::move(bytes));
        };
        std::optional<FrameValues> frame;
        s().Framing[0].onTaken = [&](const FrameValues& v) {
            if (!frame && frameAtMs >= 0) frame = v;
        };
        ASSERT_TRUE(loop.runUntil([&] { return frame.has_value(); }, 2000));
        // Up to the moment the board's next frame is whole.
        const long long nextWholeMs = frameAtMs + config.periodMs + (m.lineMicros(StatusFrameChars) + 999) / 1000;
        loop.advanceTo(nextWholeMs - 1);
        s().Framing[0].onTaken = nullptr;

        // One answer, written once the station ran again (its frame taken
        // before the busy spell, or handed over at its end), late.
        const std::vector<long long>& at = m.stationWritesAtMs();
        ASSERT_EQ(at.size(), writesBefore + 1);
        EXPECT_GE(at.back(), busyUntilMs);
        // It echoes that frame and carries the stop.
        const std::vector<int> a = answers(0).back();
        for (int k : {1, 3, 5, 9, 10, 11, 13, 16, 20, 26, 30}) EXPECT_EQ(a[k], (*frame)[k]) << "slot " << k;
        EXPECT_EQ(a[SlotStartStop], CommandStop);
        // The board stopped with it (34 bytes: 18 ms on the line), before
        // the answer to its next frame could go.
        loop.advanceTo(std::max(loop.nowMs(), at.back() + 20));
        EXPECT_EQ(board.answersReceived(), answersBefore + 1);
        EXPECT_EQ(board.startStopState(), CommandStop);
        EXPECT_EQ(board.phase(), 6);
    }
    link(1).setHoldMs(0);
}

}  // namespace
}  // namespace le::linktest
