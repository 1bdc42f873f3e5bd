// The link's framing alone: what it takes from the characters it keeps,
// depending on where a window begins (after a frame, after the port's
// opening or a pause, or anywhere while it looks for the step).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/frame_finder.h"
#include "station/link_station_fixture.h"

namespace le {
namespace {

using linktest::kRunning;

std::string text(const FrameValues& v) {
    std::string t;
    for (int x : v) {
        const std::string d = std::to_string(x);
        t += std::string(5 - d.size(), ' ') + d;
    }
    return t;
}

std::string frame(int mat) {
    FrameValues v = kRunning;
    v[10] = mat;
    return text(v);
}

// A bank reply as the boards send one: slot 0 = 2, registers elsewhere
// (register 62 in slot 30 is not the sync value).
std::string bankReply() {
    FrameValues v{};
    v[0] = 2;
    v[30] = 50;
    v[31] = 15;
    return text(v);
}

struct Seen {
    std::vector<std::string> taken;
    int notAFrame = 0;
};

Seen feed(LineFraming& f, const std::string& chars) {
    Seen seen;
    f.arrived += static_cast<long long>(chars.size());
    f.text += chars;
    while (auto d = NextDecision(f)) {
        if (d->kind == FramingDecision::Kind::Take) seen.taken.push_back(d->text);
        if (d->kind == FramingDecision::Kind::NotAFrame) ++seen.notAFrame;
    }
    return seen;
}

struct FinderCase {
    const char* name;
    std::vector<std::string> pieces;  // fed in turn; "|" alone stands for a pause
    std::vector<std::string> taken;   // the frames taken, in order
};

TEST(FrameFinder, WhatIsTakenDependsOnWhereTheWindowBegins) {
    const std::string a = frame(41), b = frame(42), c = frame(43), d = frame(44);
    // A window straddling two frames twelve slots off that converts in
    // step: an idle board's readings are 0, and its MAT slot holds 123
    // where the window has its slot 30.
    FrameValues idle{};
    idle[10] = 123;
    idle[26] = 12;
    idle[30] = 123;
    const std::string shifted = (text(idle) + text(idle)).substr(60, 160);
    ASSERT_TRUE(convertPlainFrame(shifted) && frameInStep(*convertPlainFrame(shifted)));
    const FinderCase cases[] = {
        {"frames right after the port opened", {a, b}, {a, b}},
        {"a frame in pieces", {a.substr(0, 7), a.substr(7, 100), a.substr(107)}, {a}},
        {"a pause inside a frame", {a.substr(0, 80), "|", a.substr(80)}, {a}},
        {"a bank reply right after the port opened is not taken, the next frame is",
         {bankReply(), a}, {a}},
        {"a bank reply right after a frame is", {a, bankReply(), b}, {a, bankReply(), b}},
        {"a fragment, a pause, then frames", {a.substr(0, 100), "|", b, c}, {b, c}},
        {"a fragment then frames back to back: the second after it is taken",
         {a.substr(60), b, c, d}, {c, d}},
        {"noise then frames back to back", {"9 4\r 1\x13" + std::string(1, '\0') + "72 ", b, c, d}, {c, d}},
        {"one character lost, back to back", {a, b.substr(1), c, d}, {a, d}},
        {"one character added, back to back", {a, " " + b, c, d}, {a, c, d}},
        {"a shifted window in step, then no frame: never taken", {"xyz" + shifted + "xyz" + shifted}, {}},
    };
    for (const FinderCase& t : cases) {
        LineFraming f;
        std::vector<std::string> taken;
        for (const std::string& piece : t.pieces) {
            if (piece == "|") {
                NotePause(f);
                continue;
            }
            for (std::string& s : feed(f, piece).taken) taken.push_back(s);
            EXPECT_LT(f.text.size(), 320u) << t.name;
            EXPECT_GE(CharactersNeeded(f), 1) << t.name;
        }
        EXPECT_EQ(taken, t.taken) << t.name;
    }
}

// While the link is in step, the port's receive threshold stays one frame:
// one receive event and one read of 160 characters a frame.
TEST(FrameFinder, InStepOneFrameIsWaitedForAtATime) {
    LineFraming f;
    EXPECT_EQ(CharactersNeeded(f), 160);
    feed(f, frame(41));
    EXPECT_EQ(CharactersNeeded(f), 160);
    feed(f, frame(42).substr(0, 70));
    EXPECT_EQ(CharactersNeeded(f), 90);
}

}  // namespace
}  // namespace le
