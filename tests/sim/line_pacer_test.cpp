// How the simulator's boards put their frames on the line: in one write, or
// at line speed a few characters at a time, with a pause inside; and which
// frame an answer echoes.
#include <gtest/gtest.h>

#include "sim/line_pacer.h"

namespace le::sim {
namespace {

std::string frameOf(int mat) {
    SlotValues v{};
    v[SlotMatTemperature] = mat;
    v[SlotSync] = FrameSyncValue;
    return encodeStatusFrame(v);
}

struct PacingCase {
    const char* name;
    PacingConfig config;
    long long lastCharUs;  // when the frame's last character goes out, from its start
    bool inPieces;         // a few characters at a time
};

TEST(LinePacer, AFrameGoesOutAsConfigured) {
    const PacingCase cases[] = {
        {"one write", {}, 0, false},
        {"paced", {true, 0}, 160 * 521, true},
        {"gap inside", {false, 40}, 40000, false},
        {"paced with a gap inside", {true, 40}, 160 * 521 + 40000, true},
    };
    for (const PacingCase& c : cases) {
        LinePacer pacer(c.config);
        const std::string frame = frameOf(40);
        pacer.queue(frame, 1000);
        std::string out;
        int writes = 0, ended = 0;
        long long lastUs = -1, gapUs = 0;
        for (long long t = 1000; pacer.nextDueUs(); t = *pacer.nextDueUs()) {
            const LinePacer::Due d = pacer.due(t);
            if (d.bytes.empty()) continue;
            if (out.size() == 80 && lastUs >= 0) gapUs = t - lastUs;
            EXPECT_LE(d.bytes.size(), c.inPieces ? 11u : 160u) << c.name;
            // Never a piece across the pause.
            EXPECT_FALSE(out.size() < 80 && out.size() + d.bytes.size() > 80 && c.config.gapInsideMs > 0) << c.name;
            out += d.bytes;
            ended += d.framesEnded;
            ++writes;
            lastUs = t;
        }
        EXPECT_EQ(out, frame) << c.name;
        EXPECT_EQ(ended, 1) << c.name;
        EXPECT_EQ(lastUs - 1000, c.lastCharUs) << c.name;
        EXPECT_EQ(writes >= 20, c.inPieces) << c.name;
        if (!c.inPieces) {
            EXPECT_EQ(writes, c.config.gapInsideMs > 0 ? 2 : 1) << c.name;
        }
        EXPECT_GE(gapUs, c.config.gapInsideMs * 1000) << c.name;
    }
}

TEST(LinePacer, FramesQueueBehindEachOtherAndAnswersTellTheirFrame) {
    LinePacer pacer({true, 0});
    pacer.queue(frameOf(41), 0);
    pacer.queue(frameOf(42), 10000);  // while the first is still going out
    const long long firstEnd = 160 * 521, secondEnd = 2 * 160 * 521;
    EXPECT_EQ(pacer.due(firstEnd - 1).framesEnded, 0);
    EXPECT_EQ(pacer.due(firstEnd).framesEnded, 1);
    EXPECT_EQ(pacer.due(secondEnd).framesEnded, 1);
    EXPECT_FALSE(pacer.nextDueUs());

    auto answerTo = [](int mat) {
        AnswerBytes a{};
        a[SlotMatTemperature] = static_cast<std::uint8_t>(mat);
        a[SlotSync] = FrameSyncValue;
        a[SlotStartStop] = 1;  // a command: not part of the echo
        return a;
    };
    ASSERT_FALSE(pacer.frameBefore(firstEnd - 1));
    ASSERT_TRUE(pacer.frameBefore(firstEnd + 30000));
    EXPECT_TRUE(answerEchoes(answerTo(41), *pacer.frameBefore(firstEnd + 30000)));
    EXPECT_FALSE(answerEchoes(answerTo(41), *pacer.frameBefore(secondEnd + 30000)));
    EXPECT_TRUE(answerEchoes(answerTo(42), *pacer.frameBefore(secondEnd + 30000)));

    // A frame that is not whole is no frame to echo, nor one that lost a
    // character; one that gained a blank before it holds the whole frame.
    const struct {
        const char* what;
        std::string text;
        bool echoed;
    } cases[] = {{"cut short", frameOf(43).substr(0, 100), false},
                 {"a character lost", frameOf(43).substr(1), false},
                 {"a blank before it", " " + frameOf(43), true},
                 {"a character before it", "7" + frameOf(43), false}};
    long long at = secondEnd;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        at += 1000000;
        pacer.queue(c.text, at);
        pacer.due(at + 1000000);
        const auto echoable = pacer.frameBefore(at + 1000000);
        EXPECT_EQ(echoable.has_value(), c.echoed);
        if (echoable) {
            EXPECT_TRUE(answerEchoes(answerTo(43), *echoable));
        }
    }
}

}  // namespace
}  // namespace le::sim
