// The link's framing alone: what it takes from the characters it reads,
// depending on where a window begins (after a frame, after a pause, or
// anywhere while it looks for the step), on the line's pauses and on
// whether a bank reply is awaited.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/number_writer.h"
#include "link/frame_finder.h"
#include "station/link_station_fixture.h"

namespace le {
namespace {

using linktest::kRunning;

// A frame's text with its numbers laid out one way.
enum class Layout { Right, Left, Around, Zeros };

std::string text(const FrameValues& v, Layout layout = Layout::Right) {
    std::string t;
    for (int x : v) {
        const std::string d = std::to_string(x);
        switch (layout) {
        case Layout::Right: t += std::string(5 - d.size(), ' ') + d; break;
        case Layout::Left: t += d + std::string(5 - d.size(), ' '); break;
        case Layout::Around: t += " " + d + std::string(4 - d.size(), ' '); break;
        case Layout::Zeros: t += std::string(5 - d.size(), '0') + d; break;
        }
    }
    return t;
}

std::string frame(int mat, Layout layout = Layout::Right) {
    FrameValues v = kRunning;
    v[10] = mat;
    return text(v, layout);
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

// An idle board's frame whose MAT reading stays at 123: read twelve slots
// off, two such frames make a window in step.
std::string idleFrame(int slotHolding123 = 10) {
    FrameValues v{};
    v[static_cast<std::size_t>(slotHolding123)] = 123;
    v[26] = 12;
    v[30] = 123;
    return text(v);
}

// What a test expects taken: frames told by their values (a frame whose
// every slot begins or ends in a blank may be read a character off, with
// the same values, where no pause shows where it begins).
std::vector<FrameValues> valuesOf(const std::vector<std::string>& texts) {
    std::vector<FrameValues> out;
    for (const std::string& t : texts) out.push_back(*convertFrameText(t));
    return out;
}

// Each piece comes 100 ms after the one before. "|" alone stands for a
// pause; "?" for the station asking for the bank there.
std::vector<std::string> feed(LineFraming& f, const std::vector<std::string>& pieces) {
    long long atMs = 100;
    std::vector<std::string> taken;
    auto sink = [&](FramingDecision&& d) {
        if (d.kind == FramingDecision::Kind::Take) {
            taken.push_back(d.text);
            EXPECT_EQ(convertFrameText(d.text), d.values);
        }
    };
    for (const std::string& piece : pieces) {
        if (piece == "|") {
            NotePauseAt(f, f.arrived);
            FrameCharacters(f, {}, sink);
            continue;
        }
        if (piece == "?") {
            AskBank(f, f.arrived, atMs + 1);
            continue;
        }
        NoteDelivery(f, f.arrived, atMs += 100);
        f.arrived += static_cast<long long>(piece.size());
        FrameCharacters(f, piece, sink);
        EXPECT_LE(f.text.size(), 320u);
    }
    return taken;
}

struct FinderCase {
    const char* name;
    std::vector<std::string> pieces;  // fed in turn; "|" alone stands for a pause
    std::vector<std::string> taken;   // the frames taken, in order
};

TEST(FrameFinder, WhatIsTakenDependsOnWhereTheWindowBeginsAndOnThePauses) {
    const std::string a = frame(41), b = frame(42), c = frame(43), d = frame(44);
    const std::string idle = idleFrame();
    const std::string shifted = (idle + idle).substr(60, 160);
    ASSERT_TRUE(convertFrameAsWritten(shifted) && statusInStep(*convertFrameAsWritten(shifted)));
    const std::string zeros40(40, ' ');
    const std::string noise("9x\x13Q#\r 1-\0", 10);
    std::string longNoise;
    for (int k = 0; k < 14; ++k) longNoise += noise;
    std::string runOn = a;
    for (int k = 0; k < 8; ++k) runOn += "    0";
    const FinderCase cases[] = {
        {"frames after a pause", {"|", a, b}, {a, b}},
        {"frames with no pause seen since the port opened: the second is taken", {a, b, c}, {b, c}},
        {"a frame in pieces", {"|", a.substr(0, 7), a.substr(7, 100), a.substr(107)}, {a}},
        {"a pause inside a frame: never a window across it", {"|", a.substr(0, 80), "|", a.substr(80), b}, {}},
        {"a fragment, a pause, then frames", {"|", a.substr(0, 100), "|", b, c}, {b, c}},
        {"a frame run on by 40 characters, a pause, then a frame", {"|", runOn, "|", b}, {a, b}},
        {"a fragment then frames back to back: the second after it is taken", {a.substr(60), b, c, d}, {c, d}},
        {"noise then frames back to back", {"9 4\r 1\x13" + std::string(1, '\0') + "72 ", b, c, d}, {c, d}},
        // Read a character late from then on, each frame is whole with the
        // next one's first character.
        {"one character lost, back to back (a blank: the same numbers)", {"|", a, b.substr(1), c, d}, {a, b, c}},
        {"one character added, back to back (a blank: the same numbers)", {"|", a, " " + b, c, d}, {a, b, c, d}},
        {"a digit lost, back to back", {"|", a, b.substr(0, 53) + b.substr(54), c, d}, {a, c}},
        {"a shifted window in step, then no frame: never taken", {"xyz" + shifted + "xyz" + shifted}, {}},
        {"an idle board whose reading holds 123, back to back: two alignments, none taken",
         {idle, idle, idle, idle, idle, idle}, {}},
        {"a reading one slot before the sync holding 123, back to back: two alignments, none taken",
         {idleFrame(29), idleFrame(29), idleFrame(29), idleFrame(29), idleFrame(29), idleFrame(29)}, {}},
        {"the same board with pauses between its frames: every frame is taken",
         {"|", idle, "|", idle, "|", idle}, {idle, idle, idle}},
        {"the same board, a pause, then back to back: the frame after the pause only",
         {"|", idle, idle, idle}, {idle}},
        {"a bank reply not awaited is no frame", {"|", a, bankReply(), b}, {a, b}},
        {"a bank reply awaited, with a frame behind it", {"|", a, "?", bankReply(), b}, {a, bankReply(), b}},
        {"a bank reply awaited, with a pause behind it", {"|", a, "?", bankReply(), "|", b}, {a, bankReply(), b}},
        {"a bank reply awaited but cut short, then a pause and a frame",
         {"|", a, "?", bankReply().substr(0, 100), "|", b}, {a, b}},
        {"a bank reply awaited, right after the port opened: not taken", {"?", bankReply(), "|", a}, {a}},
        {"a bank reply after the frame the board had begun, back to back",
         {"|", a, "?", b, bankReply(), c}, {a, b, bankReply(), c}},
        {"a bank reply two frames after the request is noise", {"|", a, "?", b, c, bankReply(), "|", d},
         {a, b, c, d}},
        {"after a lost reply, a status frame whose slot 0 turned to 2 is no bank reply",
         {"|", a, "?", bankReply().substr(0, 100), "|", b, "    2" + c.substr(5), "|", d}, {a, b, d}},
        {"a status frame whose slot 0 turned to 2 is no bank reply", {"|", a, "    2" + b.substr(5), "|", c},
         {a, c}},
        // Noise between pauses is no frame of the board: the reply after it is
        // taken, however far the noise moved it on.
        {"a burst of noise between pauses, then the reply", {"|", a, "?", "|", noise, "|", bankReply(), "|", b},
         {a, bankReply(), b}},
        {"two long bursts of noise, then the reply",
         {"|", a, "?", "|", longNoise, "|", longNoise.substr(30), "|", bankReply(), b}, {a, bankReply(), b}},
        {"the frame before the request run on, then the reply after a pause",
         {"|", a, "?", "    0    0", "|", bankReply(), "|", b}, {a, bankReply(), b}},
        // The reply cut short right after a frame (a busy station saw no pause
        // between them) ends the read all the same.
        {"a reply cut short right after a frame, then a status frame whose slot 0 turned to 2",
         {"|", a, "?", bankReply().substr(0, 150), "|", "    2" + b.substr(5), "|", c}, {a, c}},
    };
    for (const FinderCase& t : cases) {
        LineFraming f;
        EXPECT_EQ(valuesOf(feed(f, t.pieces)), valuesOf(t.taken)) << t.name;
    }
}

// The numbers of a frame may be written with the blanks before, after or
// around the digits, or with leading zeros, all alike in one frame. (Where
// no pause shows where frames begin, a frame whose every slot ends in a
// blank may be read one character early: the same numbers.)
TEST(FrameFinder, EveryLayoutOfTheNumbersIsTakenButNotAMixOfThem) {
    for (Layout layout : {Layout::Right, Layout::Left, Layout::Around, Layout::Zeros}) {
        const std::string a = frame(41, layout), b = frame(42, layout), c = frame(43, layout);
        LineFraming paused;
        EXPECT_EQ(feed(paused, {"|", a, b}), (std::vector<std::string>{a, b})) << static_cast<int>(layout);
        LineFraming backToBack;
        EXPECT_EQ(valuesOf(feed(backToBack, {a.substr(33), b, c})), valuesOf({c})) << static_cast<int>(layout);
    }
    const std::string mixed = frame(41, Layout::Right).substr(0, 80) + frame(41, Layout::Left).substr(80);
    ASSERT_TRUE(convertFrameText(mixed).has_value());
    LineFraming f;
    EXPECT_TRUE(feed(f, {"|", mixed}).empty());
}

// How many characters after a frame taken may still be its own (every slot
// begins with that many blanks, at most two) and how many before its end it
// may have ended (every slot ends with that many), for a frame of each
// writer: one-digit numbers, the 123 of slot 30 and 255 among them.
TEST(FrameFinder, TheBlanksEverySlotBeginsAndEndsWithAreCountedForEachWriter) {
    const struct {
        const char* writer;
        int tail;
        int lead;
    } cases[] = {
        {"%5d", 2, 0},   {"%-5d", 0, 2},  {" %-4d", 1, 1}, {"%05d", 0, 0}, {"%3d  ", 0, 2},
        {"  %-3d", 2, 0}, {" %03d ", 1, 1}, {" %1d   ", 1, 1}, {"  %1d  ", 2, 0}, {"%4d ", 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.writer);
        const std::optional<NumberWriter> w = ParseNumberWriter(c.writer);
        ASSERT_TRUE(w.has_value());
        FrameValues v = kRunning;
        v[10] = 255;
        std::string text;
        for (int x : v) text += *w->write(x);
        LineFraming f;
        std::vector<FramingDecision> taken;
        NotePauseAt(f, 0);
        NoteDelivery(f, 0, 100);
        f.arrived = static_cast<long long>(text.size());
        FrameCharacters(f, text, [&](FramingDecision&& d) {
            if (d.kind == FramingDecision::Kind::Take) taken.push_back(std::move(d));
        });
        ASSERT_EQ(taken.size(), 1u);
        EXPECT_EQ(taken[0].tail, c.tail);
        EXPECT_EQ(taken[0].lead, c.lead);
    }
}

// While the link is in step, the port's receive threshold stays one frame:
// one receive event and one read of 160 characters a frame.
TEST(FrameFinder, InStepOneFrameIsWaitedForAtATime) {
    LineFraming f;
    EXPECT_EQ(CharactersNeeded(f), 160);
    feed(f, {"|", frame(41)});
    EXPECT_EQ(CharactersNeeded(f), 160);
    feed(f, {frame(42).substr(0, 70)});
    EXPECT_EQ(CharactersNeeded(f), 90);
    // Five more characters wait in the port, then a pause: they are a
    // fragment; a frame after it.
    f.arrived += 5;
    NotePauseAt(f, f.arrived);
    EXPECT_EQ(CharactersNeeded(f), 165);
}

// A bank reply awaited is forgotten with what the link knew of the line:
// when characters are lost (with the reply whole and waiting for what
// follows it) and when the port is opened again.
TEST(FrameFinder, ABankAskEndsWithLostCharactersAndANewPort) {
    const std::string a = frame(41), b = frame(42);
    LineFraming lost;
    feed(lost, {"|", a, "?", bankReply()});
    ASSERT_TRUE(lost.bankPending);
    EXPECT_TRUE(LoseFraming(lost));
    EXPECT_FALSE(lost.bankPending);
    EXPECT_EQ(lost.bank.from, -1);
    EXPECT_EQ(valuesOf(feed(lost, {"|", b, bankReply(), "|", a})), valuesOf({b, a}));

    LineFraming reopened;
    feed(reopened, {"|", a, "?"});
    ResetFraming(reopened, 5000);
    EXPECT_EQ(reopened.bank.from, -1);
    EXPECT_EQ(valuesOf(feed(reopened, {"|", a, bankReply(), "|", b})), valuesOf({a, b}));
}

// Characters lost shift every later place: the windows read in step before
// count for nothing after. A window two frames' pieces make (an idle board
// whose reading holds 123), right where the old step would have put the
// next frame, is not taken alone.
TEST(FrameFinder, AfterLostCharactersTheStepIsLookedForAfresh) {
    LineFraming f;
    ASSERT_EQ(feed(f, {"|", frame(41), frame(42)}).size(), 2u);
    LoseFraming(f);
    const std::string idle = idleFrame();
    EXPECT_TRUE(feed(f, {idle.substr(60) + idle + idle + idle}).empty());
}

// A board whose slots end in blanks, found by content a few characters early,
// is asked for its bank; the reply ends at a pause: it is the 160 characters
// before the pause, and the read succeeds. Likewise a frame read early whose
// blank tail comes before a pause is no fragment that would pass for the
// frame after the request.
TEST(FrameFinder, AReplyReadAFewCharactersEarlyIsTakenAtThePauseAfterIt) {
    FrameValues bank{};
    bank[0] = 2;
    bank[30] = 50;
    bank[31] = 15;
    const std::string reply = text(bank, Layout::Left);
    for (bool pauseFirst : {false, true}) {
        LineFraming f;
        std::vector<std::string> pieces = {"   ", frame(40, Layout::Left), frame(41, Layout::Left), "?"};
        if (pauseFirst) pieces.push_back("|");
        pieces.push_back(reply);
        pieces.push_back("|");
        const std::vector<std::string> taken = feed(f, pieces);
        ASSERT_FALSE(taken.empty()) << pauseFirst;
        EXPECT_EQ(taken.back(), reply) << pauseFirst;
    }
}

}  // namespace
}  // namespace le
