// A start acts when it is given, or is said: each way a start can be left
// waiting (a silent board, a closed port, a Cancel, a stop, a silence with
// the start on the wire) ends within its bound, is said, and never brings a
// start to the board later. Judged by the simulated board.
#include <functional>
#include <string>

#include "common/board_phase.h"
#include "common/start_life.h"
#include "service/tests_materiel_form.h"
#include "state/colors.h"
#include "station/scheduler/schedule_modes_fixture.h"

namespace le {
namespace {

constexpr long long kLongSilenceMs = 30LL * 60 * 1000;

struct StartLifeTest : ScheduleModesTest {
    // Answers to engine i from `from` on that carried a start.
    int startsOnWire(int i, long long from) {
        int n = 0;
        for (const Answer& a : answersFrom(i, from)) n += a.bytes[2] == 1;
        return n;
    }
    TestsMaterielForm& tests() { return station().TestsMateriel(); }
    void hardwareStart(int i) {
        s().SelectedLE = i + 1;
        tests().StartTestLE.userClick();
    }
};

// A start given while the board's frames do not agree is withdrawn at its
// bound, whatever left it waiting, and said where the operator looks; the
// board, back or reachable again long after, is never started by it.
struct Waiting {
    const char* name;
    // What leaves LE1's start waiting, then what the operator does.
    std::function<void(StartLifeTest&, sim::Board&)> press;
    const char* said;  // the history line that says how the start ended
    bool box;          // the operator pressed that engine's start: a box says it
};

struct StartLeftWaitingTest : StartLifeTest, ::testing::WithParamInterface<Waiting> {};

TEST_P(StartLeftWaitingTest, EndsAtItsBoundIsSaidAndNeverStartsTheBoardLater) {
    const Waiting& c = GetParam();
    startUp();
    sim::Board& le1 = addModeEngine(0);
    addModeEngine(1);
    connect({0, 1});
    setClock(2026, 12, 14, 10, 0, 0);
    const long long from = loop.nowMs();
    const std::size_t boxesBefore = boxes().size();
    c.press(*this, le1);
    advance(StartWaitLimitMs + 1000);
    EXPECT_FALSE(StartUnderWay(s(), 0)) << "still waiting after its bound";
    EXPECT_EQ(historyWith(std::string("LE1  ") + c.said).size(), 1u) << c.said;
    EXPECT_NE(w().nameLabel(0).backColor(), ColorStarted) << "the row shows a start that was not made";
    EXPECT_NE(s().StartStopCommand[0], 1);
    // Nor does its Start button blink as armed, at any tick.
    // (A Sym row keeps the cycle marked on its day bar after its Cancel,
    // until "Move": that blinks as armed, as it did before the start.)
    for (int tick = 0; tick < 3 && s().SymArmed[0] == 0; ++tick) {
        EXPECT_NE(w().startButton(0).backColor(), ColorArmed) << "the Start button shows an armed start";
        advance(1000);
    }
    if (c.box) {
        ASSERT_GT(boxes().size(), boxesBefore);
        EXPECT_EQ(boxes().back().text, std::string("LE1  ") + c.said);
    }

    // Whatever comes back, long after.
    le1.setSilent(false);
    if (!log().MSComm(0).portOpen()) connect({0, 1});
    advance(kLongSilenceMs);
    EXPECT_EQ(startsOnWire(0, from), 0) << "a start reached the board";
    EXPECT_EQ(le1.phase(), 0);
    EXPECT_TRUE(historyWith("LE1  Starting LE ").empty());
    EXPECT_TRUE(handlerErrors.empty());
}

void silence(StartLifeTest& t, sim::Board& b) {
    b.setSilent(true);
    t.advance(4000);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, StartLeftWaitingTest,
    ::testing::Values(
        // A silent board: the row's Start, then nothing.
        Waiting{"SilentBoard",
                [](StartLifeTest& t, sim::Board& b) {
                    t.chooseMode(0, ModeNormal);
                    silence(t, b);
                    t.w().startButton(0).userClick();
                },
                "No communication, LE not started ", true},
        // A silent board while the COM watchdog closes and opens again the
        // ports that send nothing (LE3's, activated with no board, keeps it
        // going), pressed while its port is closed a moment: its start waits
        // and ends at its bound for the silence, not for that port.
        Waiting{"SilentBoardWhileTheWatchdogReopensItsPort",
                [](StartLifeTest& t, sim::Board& b) {
                    t.connect({0, 1, 2});
                    t.chooseMode(0, ModeNormal);
                    // Its last frame cut short: no frame in step since.
                    b.advanceTo(t.loop.nowMs());
                    b.injectShortFrame(100);
                    const long long sent = b.framesSent();
                    for (int k = 0; k < 100 && b.framesSent() == sent; ++k) t.advance(10);
                    silence(t, b);
                    // Pressed while the watchdog holds the port closed.
                    for (int k = 0; k < 100 && t.log().MSComm(0).portOpen(); ++k) t.advance(100);
                    ASSERT_FALSE(t.log().MSComm(0).portOpen());
                    t.w().startButton(0).userClick();
                },
                "No communication, LE not started ", true},
        // The same, and the row's Cancel while it waits.
        Waiting{"CancelledWhileWaiting",
                [](StartLifeTest& t, sim::Board& b) {
                    t.chooseMode(0, ModeNormal);
                    silence(t, b);
                    t.w().startButton(0).userClick();
                    t.advance(1000);
                    t.w().cancelButton(0).userClick();
                },
                "Start cancelled, LE not started ", false},
        // A Sym row, cancelled while it waits: its cycle never starts it.
        Waiting{"SymCancelledWhileWaiting",
                [](StartLifeTest& t, sim::Board& b) {
                    t.chooseMode(0, ModeSymmetric);
                    t.setCycle(0, 2, "3");
                    silence(t, b);
                    t.w().startButton(0).userClick();
                    t.advance(1000);
                    t.w().cancelButton(0).userClick();
                },
                "Start cancelled, LE not started ", false},
        // The port unticked while it waits, ticked again a minute later.
        Waiting{"PortClosedWhileWaiting",
                [](StartLifeTest& t, sim::Board& b) {
                    t.chooseMode(0, ModeNormal);
                    silence(t, b);
                    t.w().startButton(0).userClick();
                    t.advance(1000);
                    t.connect({1});
                    t.advance(60000);
                },
                "Port closed, LE not started ", true},
        // The port closed when the row's Start is pressed.
        Waiting{"PortClosedAtThePress",
                [](StartLifeTest& t, sim::Board&) {
                    t.chooseMode(0, ModeNormal);
                    t.connect({1});
                    t.w().startButton(0).userClick();
                },
                "Port closed, LE not started ", true},
        // "Start All LE" with LE1 silent: LE2 is started, LE1 is said.
        Waiting{"StartAllWithASilentBoard",
                [](StartLifeTest& t, sim::Board& b) {
                    silence(t, b);
                    t.log().MListeStartAllLE.userClick();
                },
                "No communication, LE not started ", false}),
    [](const auto& info) { return std::string(info.param.name); });

// A start on the wire when the board falls silent, before its frames showed
// it took it: the board, reset during the silence, gets no start when it
// talks again, and the start is said unconfirmed.
TEST_F(StartLifeTest, AStartOnTheWireEndsWithASilence) {
    startUp();
    sim::Board& le1 = addModeEngine(0);
    connect({0});
    setClock(2026, 12, 14, 10, 0, 0);
    chooseMode(0, ModeNormal);
    long long carriedAt = -1;
    le1.onAnswer = [this, &le1, &carriedAt](const sim::AnswerBytes& a) {
        answers[0].push_back({loop.nowMs(), a});
        if (a[2] == 1 && carriedAt < 0) {
            carriedAt = loop.nowMs();
            le1.setSilent(true);
        }
    };
    w().startButton(0).userClick();
    advance(4500);
    ASSERT_GE(carriedAt, 0);
    ASSERT_FALSE(StartUnderWay(s(), 0));
    EXPECT_EQ(historyWith("LE1  Link lost, start not confirmed ").size(), 1u);
    resetBoard(0);  // a new board in phase 0 on the same line
    advance(600000);
    EXPECT_EQ(startsOnWire(0, carriedAt + 1), 0);
    EXPECT_EQ(engineBoard(0).phase(), 0);
    EXPECT_TRUE(handlerErrors.empty());
}

// A stop given 10 ms after the start road let the start out, before any
// answer carried it: no "Starting LE" line, the history says it was stopped
// before it went, and the board never starts.
TEST_F(StartLifeTest, AStartKeptFromTheWireByAStopIsNotWrittenAsMade) {
    startUp();
    sim::Board& le1 = addModeEngine(0);
    connect({0});
    setClock(2026, 12, 14, 10, 0, 0);
    chooseMode(0, ModeNormal);
    const long long from = loop.nowMs();
    once([this] { return StartOnTheWire(s(), 0); },
         [this] { loop.postAt(loop.nowMs() + 10, [this] { s().SelectedLE = 1, tests().StoptTestLE.userClick(); }); });
    w().startButton(0).userClick();
    advance(5000);
    EXPECT_EQ(startsOnWire(0, from), 0);
    EXPECT_EQ(le1.phase(), 0);
    EXPECT_TRUE(historyWith("LE1  Starting LE ").empty());
    EXPECT_EQ(historyWith("LE1  Stopped before the start went ").size(), 1u);
    EXPECT_TRUE(handlerErrors.empty());
}

// "Stop All LE" over the hardware-test window's start still waiting for its
// board: the stop is given, with its line, and reaches the board once it
// talks.
TEST_F(StartLifeTest, StopAllOverAWaitingStartGivesTheStop) {
    startUp();
    sim::Board& le1 = addModeEngine(0);
    connect({0});
    setClock(2026, 12, 14, 10, 0, 0);
    silence(*this, le1);
    hardwareStart(0);
    advance(500);
    ASSERT_TRUE(StartWaitsForFrames(s(), 0));
    log().StoptAllLE.userClick();
    EXPECT_EQ(s().StartStopCommand[0], 2);
    EXPECT_EQ(historyWith("LE1  Off LE (Manual)").size(), 1u);
    EXPECT_EQ(historyWith("LE1  Stopped before the start went ").size(), 1u);
    const long long back = loop.nowMs();
    le1.setSilent(false);
    advance(3000);
    ASSERT_FALSE(answersFrom(0, back).empty());
    EXPECT_EQ(answersFrom(0, back).front().bytes[2], 2);
    EXPECT_EQ(le1.phase(), 0);
}

// The hardware-test window's Start acts on whichever engine is selected: a
// start of LE3 under way does not swallow the next click, for LE2.
TEST_F(StartLifeTest, TheHardwareTestStartTakesTheNextEnginesClickAtOnce) {
    startUp();
    sim::Board& le2 = addModeEngine(1);
    sim::Board& le3 = addModeEngine(2);
    connect({1, 2});
    tests().show();
    hardwareStart(2);
    advance(300);
    ASSERT_TRUE(StartUnderWay(s(), 2));
    hardwareStart(1);
    EXPECT_TRUE(StartUnderWay(s(), 1) || le2.phase() != 0) << "the click for LE2 was swallowed";
    advance(12000);
    EXPECT_EQ(le2.phase(), 5);
    EXPECT_EQ(le3.phase(), 5);
}

// "normal" chosen in the first frames after the port opens, before they
// agree on a phase, is refused with a word and arms nothing; chosen once
// they agree, it arms the engine's supervision.
TEST_F(StartLifeTest, AModeChosenBeforeFramesAgreeIsRefusedWithAWord) {
    startUp();
    addModeEngine(0);
    // "Connect/Disconnect" and OK with LE1 activated, for the first time.
    log().ActiveDesactiveRS232.userClick();
    ConfigurationRS232Form& com = station().ConfigurationRS232();
    for (int i = 0; i < EngineCount; ++i) {
        com.Text1[i].setText(std::to_string(i + 1));
        com.Check1[i].setValue(i == 0 ? 1 : 0);
    }
    com.Command1.userClick();
    for (int k = 0; k < 300 && s().FrameValidMarker[0] != FrameSyncValue; ++k) advance(10);
    ASSERT_EQ(AgreedOrLastPhase(s(), 0), NoKnownPhase);
    const std::size_t boxesBefore = boxes().size();
    ASSERT_TRUE(ChooseListMode(station(), 0, ModeNormal));
    ASSERT_EQ(boxes().size(), boxesBefore + 1);
    EXPECT_EQ(boxes().back().text, "LE1  Phase not known yet, mode not chosen ");
    EXPECT_EQ(s().StartModeTable(0, ModeNormal), 0);
    EXPECT_NE(w().nameLabel(0).backColor(), ColorSelected);

    advance(3000);
    ASSERT_EQ(KnownPhase(s(), 0), 0);
    chooseMode(0, ModeNormal);
    EXPECT_EQ(s().StartModeTable(0, ModeNormal), 1);
    EXPECT_EQ(s().NormalRestartWatch[0], 1);
    EXPECT_EQ(w().nameLabel(0).backColor(), ColorSelected);
}

}  // namespace
}  // namespace le
