// Frame boundaries on an engine's line, with the board simulator's faults on
// the simulated clock. After an added, lost or broken character, a fragment,
// a long frame or a port opened inside a frame, the station is back in step
// with the next frame; until then it answers nothing, and nothing of what it
// could not frame reaches the engine's row or an answer (the first 160
// characters of a long frame are a whole frame, and taken). A board that
// stays out of step is treated as a silent one.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/start_life.h"
#include "common/start_on_wire.h"
#include "link/port_activation.h"
#include "platform/numbers.h"
#include "shell/software_settings_form.h"
#include "sim/frame_codec.h"
#include "state/colors.h"
#include "station/link_station_fixture.h"
#include "station/ports_fixture.h"

namespace le {
namespace {

using linktest::LinkStationTest;

constexpr long long kPeriodMs = 500;

// The operator's commands in this scenario: start, then stop; motor speed 40.
constexpr int kMotorSpeed = 40;

class LineFramingTest : public LinkStationTest {
protected:
    void SetUp() override {
        LinkStationTest::SetUp();
        for (int i = 0; i < 8; ++i) {
            s().ComPortNumbers[i] = std::to_string(i + 1);
            s().ComPortEnabled[i] = i == 0 ? "1" : "0";
        }
        // What the engine's row shows, as it is written.
        Control::changeHook() = [this](Control& c) {
            if (!st || !st->Log.loaded() || c.form() != &log() || c.index() != 0) return;
            for (const auto& [name, slot] : kWatchedCells)
                if (c.name() == name) cellWrites.push_back({slot, static_cast<Label&>(c).caption()});
        };
    }
    void TearDown() override {
        Control::changeHook() = nullptr;
        LinkStationTest::TearDown();
    }

    // A board on COM1 whose transmissions and received answers are kept.
    sim::Board& startBoard(const std::vector<int>& chunks) {
        sim::BoardConfig config = sim::BoardConfig::fast();
        config.periodMs = kPeriodMs;
        config.stopPhaseMs = 5000;
        sim::Board& b = addBoard(1, config);
        link(1).setChunkSizes(chunks);
        auto send = b.send;
        b.send = [this, send](std::string bytes) {
            sent.push_back(bytes);
            send(std::move(bytes));
        };
        auto receive = link(1).onDeviceReceive;
        link(1).onDeviceReceive = [this, receive](const std::string& bytes) {
            answersIn.push_back({loop.nowMs(), bytes});
            receive(bytes);
        };
        return b;
    }

    // The frames the board sent whole, as values: the first 160 characters
    // of each transmission, when they are a frame.
    std::vector<sim::SlotValues> wholeFrames() const {
        std::vector<sim::SlotValues> out;
        for (const auto& t : sent)
            if (auto v = sim::decodeStatusFrame(t.substr(0, 160))) out.push_back(*v);
        return out;
    }

    struct CellWrite {
        int slot;
        std::string caption;
    };
    static constexpr std::pair<const char*, int> kWatchedCells[] = {
        {"Label24", 1}, {"Label11", 5}, {"Label40", 10}, {"Label31", 12}, {"Label32", 13}, {"Label39", 26}};

    std::vector<std::string> sent;
    std::vector<linktest::Written> answersIn;
    std::vector<CellWrite> cellWrites;
};

// One fault of the board's first frame in phase 6, after the operator has
// stopped the running engine; the frame goes out at `faultAt`.
struct FaultCase {
    const char* name;
    std::vector<int> chunks;  // how the line hands the characters over
    std::function<void(LineFramingTest&, sim::Board&, long long faultAt)> inject;
    bool firstCharsWhole = false;  // the faulty frame's first 160 characters are the whole frame
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

void reopenInsideTheFrame(LineFramingTest& t, long long faultAt, int intoFrameMs) {
    CloseEnginePort(*t.st, 0);
    t.loop.postAt(faultAt + intoFrameMs, [&t] { ActivationCOM(*t.st); });
}

class LineFaultTest : public LineFramingTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(LineFaultTest, BackInStepWithTheNextFrameAndNothingShiftedMeanwhile) {
    const FaultCase& c = GetParam();
    const long long t0 = loop.nowMs();
    sim::Board& board = startBoard(c.chunks);
    ActivationCOM(*st);
    ReleaseStartToWire(station(), 0);  // the operator starts LE1
    s().MotorSpeedCommand[0] = kMotorSpeed;

    advance(3700);  // frames at t0, +500 ... +3500; phase 5 from about +2530
    ASSERT_EQ(board.phase(), 5);
    ASSERT_EQ(s().LEPhase[0], 5);
    ASSERT_EQ(s().PowerCommand[0], 80);
    s().StartStopCommand[0] = 2;  // the operator stops it
    const long long stoppedAt = loop.nowMs();
    advance(500);  // the answer to the frame at +4000 carried the stop
    ASSERT_EQ(board.phase(), 6);
    ASSERT_EQ(s().LEPhase[0], 5);

    const long long faultAt = t0 + 4500;  // the board's first frame in phase 6
    c.inject(*this, board, faultAt);
    loop.advanceTo(faultAt + 300);
    EXPECT_EQ(s().LEPhase[0], c.firstCharsWhole ? 6 : 5);
    // Out of step at the latest while the next frame comes in (a frame
    // handed over whole is taken in the same moment).
    loop.advanceTo(faultAt + kPeriodMs + 78);
    if (!c.chunks.empty()) {
        EXPECT_EQ(s().FrameValidMarker[0], 0);
    }

    // The next frame is taken and answered.
    loop.advanceTo(faultAt + kPeriodMs + 200);
    EXPECT_EQ(s().FrameValidMarker[0], 123);
    EXPECT_EQ(s().LEPhase[0], 6);
    EXPECT_EQ(log().Label21[0].caption(), "yes");
    loop.advanceTo(faultAt + 1000);
    EXPECT_EQ(log().Label24[0].caption(), cstr(board.phase()));
    advance(2000);
    EXPECT_EQ(s().FrameValidMarker[0], 123);
    EXPECT_EQ(log().Label24[0].caption(), "6");

    // Nothing answered the frame that went wrong.
    for (const auto& a : answersIn)
        EXPECT_FALSE(!c.firstCharsWhole && a.atMs > faultAt && a.atMs < faultAt + kPeriodMs)
            << "answer at +" << a.atMs - t0;

    // Every answer: the operator's commands and the echo of a frame the
    // board really sent whole.
    const auto frames = wholeFrames();
    ASSERT_FALSE(answersIn.empty());
    bool startTaken = false;  // the start leaves the wire once the board has taken it
    for (const auto& a : answersIn) {
        ASSERT_EQ(a.bytes.size(), 34u);
        ASSERT_EQ(a.bytes.substr(32), "\r\n");
        auto byte = [&](int k) { return static_cast<int>(static_cast<unsigned char>(a.bytes[static_cast<std::size_t>(k)])); };
        const std::string when = " in the answer at +" + std::to_string(a.atMs - t0);
        EXPECT_EQ(byte(0), 0) << when;
        if (a.atMs > stoppedAt) {
            EXPECT_EQ(byte(2), 2) << when;
        } else {
            startTaken = startTaken || byte(2) == 0;
            EXPECT_EQ(byte(2), startTaken ? 0 : 1) << when;
        }
        EXPECT_EQ(byte(6), 0) << when;
        EXPECT_EQ(byte(8), 0) << when;
        EXPECT_EQ(byte(12), 0) << when;
        EXPECT_EQ(byte(24), kMotorSpeed) << when;
        EXPECT_EQ(byte(31), 0) << when;
        bool echoOfAFrame = false;
        for (const auto& v : frames) {
            bool same = true;
            for (int k = 0; k < 32 && same; ++k) {
                if (k == 0 || k == 2 || k == 6 || k == 8 || k == 12 || k == 24 || k == 31) continue;
                if (k == 4) same = byte(4) == (v[1] == 5 ? 80 : v[4]);
                else same = byte(k) == v[static_cast<std::size_t>(k)];
            }
            echoOfAFrame = echoOfAFrame || same;
        }
        EXPECT_TRUE(echoOfAFrame) << when;
    }

    // Every cell written shows a slot of a frame the board sent whole.
    ASSERT_FALSE(cellWrites.empty());
    for (const CellWrite& w : cellWrites) {
        bool fromAFrame = false;
        for (const auto& v : frames)
            fromAFrame = fromAFrame || w.caption == std::to_string(v[static_cast<std::size_t>(w.slot)]);
        EXPECT_TRUE(fromAFrame) << "slot " << w.slot << " shown as \"" << w.caption << "\"";
    }
}

const std::vector<int> kWhole{};
const std::vector<int> kCharByChar{1};

INSTANTIATE_TEST_SUITE_P(
    Faults, LineFaultTest,
    ::testing::Values(
        FaultCase{"AddedCharacter", kWhole, [](auto&, sim::Board& b, long long) { b.injectSlip(+1); }},
        FaultCase{"AddedCharacterCharByChar", kCharByChar, [](auto&, sim::Board& b, long long) { b.injectSlip(+1); }},
        FaultCase{"LostCharacter", kWhole, [](auto&, sim::Board& b, long long) { b.injectSlip(-1); }},
        FaultCase{"LostCharacterCharByChar", kCharByChar, [](auto&, sim::Board& b, long long) { b.injectSlip(-1); }},
        FaultCase{"NoiseBurst", kWhole, [](auto&, sim::Board& b, long long) { b.injectNoise(13, 80); }},
        FaultCase{"NoiseBurstCharByChar", kCharByChar, [](auto&, sim::Board& b, long long) { b.injectNoise(13, 80); }},
        FaultCase{"Fragment100", kWhole, [](auto&, sim::Board& b, long long) { b.injectShortFrame(100); }},
        FaultCase{"Fragment100CharByChar", kCharByChar, [](auto&, sim::Board& b, long long) { b.injectShortFrame(100); }},
        FaultCase{"Frame200", kWhole, [](auto&, sim::Board& b, long long) { b.injectLongFrame(200); }, true},
        FaultCase{"Frame200CharByChar", kCharByChar, [](auto&, sim::Board& b, long long) { b.injectLongFrame(200); },
                  true},
        FaultCase{"PortOpened30msIntoAFrame", kCharByChar,
                  [](auto& t, sim::Board&, long long at) { reopenInsideTheFrame(t, at, 30); }},
        FaultCase{"PortOpened50msIntoAFrame", kCharByChar,
                  [](auto& t, sim::Board&, long long at) { reopenInsideTheFrame(t, at, 50); }},
        FaultCase{"PortOpened70msIntoAFrame", kCharByChar,
                  [](auto& t, sim::Board&, long long at) { reopenInsideTheFrame(t, at, 70); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A board whose slot 30 always holds 122 is out of step for good: its
// engine is handled exactly as the silent engine beside it (COM2, nothing
// connected): never answered, reported lost at the same tick, closed and
// reopened on the same schedule and given up at its 12th check, its cells
// left at "---"; only the report says what differs, its frames out of step.
struct OutOfStepBoardTest : PortsTest {};

TEST_F(OutOfStepBoardTest, HandledAsASilentBoard) {
    startUp();
    SoftwareSettingsForm& settings = station().SoftwareSettings();
    for (int i = 0; i < 8; ++i) settings.Check1[i].setValue(i < 2 ? 1 : 0);
    settings.Check3.setValue(1);  // the COM alarm option
    sim::Board& board = addBoard(1);
    board.setSyncValue(122);
    MemoryLink& silent = link(2);
    confirm({{0, "1", true}, {1, "2", true}});

    struct Seen {
        std::vector<long long> opens{0}, closes;
        long long lostAt = -1;
        bool open = true;
    };
    Seen seen[2];
    MemoryLink* lines[2] = {&link(1), &silent};
    for (long long t = 50; t <= 45000; t += 50) {
        advance(50);
        for (int e = 0; e < 2; ++e) {
            Seen& w = seen[e];
            if (lines[e]->stationOpen() != w.open) {
                w.open = !w.open;
                (w.open ? w.opens : w.closes).push_back(t);
            }
            if (w.lostAt < 0 && s().NoCommFlag[e] == 1) w.lostAt = t;
            EXPECT_EQ(s().FrameValidMarker[e], 0) << "LE" << e + 1 << " at " << t;
            EXPECT_NE(log().Label21[e].caption(), "yes") << "LE" << e + 1 << " at " << t;
        }
    }
    EXPECT_GT(board.framesSent(), 80);
    EXPECT_EQ(seen[0].opens, (std::vector<long long>{0, 3000, 6000, 8500, 11500, 14000, 17000, 19500, 22500,
                                                     25000, 28000, 30500}));
    EXPECT_EQ(seen[0].closes, (std::vector<long long>{2000, 5000, 7500, 10500, 13000, 16000, 18500, 21500,
                                                      24000, 27000, 29500}));
    EXPECT_EQ(seen[1].opens, seen[0].opens);
    EXPECT_EQ(seen[1].closes, seen[0].closes);
    EXPECT_GT(seen[0].lostAt, 0);
    EXPECT_EQ(seen[0].lostAt, seen[1].lostAt);

    const std::string history = file("Histo.txt");
    for (int e = 0; e < 2; ++e) {
        const std::string n = std::to_string(e + 1);
        EXPECT_TRUE(lines[e]->writtenByStation().empty()) << "LE" << n;
        EXPECT_EQ(s().WatchdogMisses[e], 11) << "LE" << n;
        EXPECT_EQ(station().ConfigurationRS232().Check1[e].value(), 0) << "LE" << n;
        // Its frames come, never in step: said so, not as a silent line.
        const std::string message =
            "LE" + n + (e == 0 ? "  Frames out of step with machine System!" : "  No communication with machine System!");
        int lines4 = 0;
        for (const auto& item : log().List4.items()) lines4 += item == message;
        EXPECT_EQ(lines4, 1) << message;
        EXPECT_EQ(history.find(message), history.rfind(message)) << message;
        EXPECT_NE(history.find(message), std::string::npos) << message;
        for (ControlArray<Label>* cells : {&log().Label31, &log().Label32, &log().Label33, &log().Label34,
                                           &log().Label35, &log().Label39, &log().Label40, &log().Label41})
            EXPECT_EQ((*cells)[e].caption(), "---") << cells->name() << " of LE" << n;
        EXPECT_EQ(log().Label24[e].caption(), log().Label24[1].caption());
    }
    EXPECT_TRUE(handlerErrors.empty());
}

}  // namespace
}  // namespace le
