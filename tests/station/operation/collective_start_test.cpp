// "Start All LE" never passes over an engine in silence: one that cannot be
// started at its turn is waited for a few seconds, then started, or left
// with one list line and one history line saying why; a stop still wins. A
// board that sends nothing is such an engine, whatever its last phase was.
#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "common/access_rights.h"
#include "common/start_life.h"
#include "operation/engine_start.h"
#include "scheduler/operation_duration_form.h"
#include "scheduler/selection_start_form.h"
#include "state/colors.h"
#include "station/operation_fixture.h"

namespace le {
namespace {

struct CollectiveStartTest;

struct WalkCase {
    const char* name;
    // What happens to LE3 before the walk, and once the walk has started LE2.
    std::function<void(CollectiveStartTest&)> before;
    long long afterMs;
    std::function<void(CollectiveStartTest&)> after;
    bool le3Started;
    const char* le3Line;  // the line that says why LE3 was left, or none
};
void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.name; }

struct CollectiveStartTest : OperationTest, ::testing::WithParamInterface<WalkCase> {
    // Runs `act` delayMs after engine index i has been given its start.
    void afterStartOf(int i, long long delayMs, std::function<void()> act) {
        poll_ = [this, i, delayMs, act] {
            if (s().StartStopCommand[i] == 1)
                loop.postAt(loop.nowMs() + delayMs, act);
            else
                loop.postAt(loop.nowMs() + 20, poll_);
        };
        loop.postAt(loop.nowMs() + 20, poll_);
    }
    template <class T>
    static long count(const std::vector<T>& v, const T& x) {
        return static_cast<long>(std::count(v.begin(), v.end(), x));
    }
    std::function<void()> poll_;
};

TEST_P(CollectiveStartTest, EveryEngineIsStartedOrSaysWhyNot) {
    const WalkCase& c = GetParam();
    startUp();
    for (int i = 0; i < 4; ++i) addEngine(i);
    connect({0, 1, 2, 3});
    if (c.before) c.before(*this);
    afterStartOf(1, c.afterMs, [this, &c] { c.after(*this); });
    const int linesBefore = log().List4.listCount();

    log().MListeStartAllLE.userClick();  // the walk, as the row menu starts it
    advance(8000);

    EXPECT_EQ(s().StartStopCommand[2] == 1, c.le3Started);
    const auto entries = historyEntries();
    for (int n : {1, 2, 4}) EXPECT_EQ(count(entries, "000    LE" + std::to_string(n) + "  Starting LE "), 1) << n;
    const std::vector<std::string> lines(log().List4.items().begin() + linesBefore, log().List4.items().end());
    long leftLines = 0;
    for (const std::string& l : lines) leftLines += l.find("not started") != std::string::npos;
    if (c.le3Line) {
        EXPECT_EQ(lines, std::vector<std::string>{c.le3Line});
        EXPECT_EQ(count(entries, "000    " + std::string(c.le3Line)), 1);
    } else {
        EXPECT_EQ(leftLines, 0) << (lines.empty() ? "" : lines.back());
    }
    EXPECT_TRUE(handlerErrors.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Le3AtItsTurn, CollectiveStartTest,
    ::testing::Values(
        // Its frames are out of step when its turn comes and back a second
        // later: it is started then.
        WalkCase{"BackInStepDuringTheWait", [](CollectiveStartTest& t) { t.engineBoard(2).setSyncValue(122); },
                 1000, [](CollectiveStartTest& t) { t.engineBoard(2).setSyncValue(123); }, true, nullptr},
        // They stay out of step longer than a start waits for its frames
        // (its bound runs out about 8 s after LE2's start): LE3 is left with
        // its lines, LE4 is started, and LE3 is not started once back.
        WalkCase{"OutOfStepThroughTheWait", [](CollectiveStartTest& t) { t.engineBoard(2).setSyncValue(122); },
                 9000, [](CollectiveStartTest& t) { t.engineBoard(2).setSyncValue(123); }, false,
                 "LE3  Frames out of step, LE not started "},
        // "Stop LE" for LE3 while the walk waits for it: the stop wins, and
        // says so itself.
        WalkCase{"StoppedDuringTheWait", [](CollectiveStartTest& t) { t.engineBoard(2).setSyncValue(122); },
                 1000,
                 [](CollectiveStartTest& t) {
                     t.s().TracedLE = 2;
                     t.log().mnuStopLEx.userClick();
                     t.engineBoard(2).setSyncValue(123);
                 },
                 false, nullptr},
        // Already running: it is not started again, and that is no failure:
        // no line says it was not started. It counts as started, with its
        // order, as the engines the walk started.
        WalkCase{"AlreadyRunning",
                 [](CollectiveStartTest& t) {
                     ASSERT_TRUE(LectParamStamp(t.station(), 2));
                     t.advance(4000);
                     ASSERT_EQ(t.s().LEPhase[2], 5);
                     t.s().StartStopCommand[2] = 0;  // left running by an earlier run of the program
                 },
                 0, [](CollectiveStartTest&) {}, true, nullptr},
        // Running, then its board falls silent (unplugged): its last phase
        // is no running engine. It is not started, and the line says why.
        WalkCase{"SilentAfterRunning",
                 [](CollectiveStartTest& t) {
                     ASSERT_TRUE(LectParamStamp(t.station(), 2));
                     t.advance(4000);
                     ASSERT_EQ(t.s().LEPhase[2], 5);
                     t.s().StartStopCommand[2] = 0;
                     t.engineBoard(2).setSilent(true);
                     t.advance(4000);
                 },
                 0, [](CollectiveStartTest&) {}, false, "LE3  No communication, LE not started "},
        // Silent while off, and still silent through the wait.
        WalkCase{"SilentWhileOff",
                 [](CollectiveStartTest& t) {
                     t.engineBoard(2).setSilent(true);
                     t.advance(4000);
                 },
                 0, [](CollectiveStartTest&) {}, false, "LE3  No communication, LE not started "},
        // Silent when its turn comes, talking again within the wait: started.
        WalkCase{"SpeaksAgainDuringTheWait",
                 [](CollectiveStartTest& t) {
                     t.engineBoard(2).setSilent(true);
                     t.advance(4000);
                 },
                 1000, [](CollectiveStartTest& t) { t.engineBoard(2).setSilent(false); }, true, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// The walk while it waits for an engine's parameter read.
struct WalkTest : OperationTest {
    // Runs `act` from the event loop as soon as engine index i's read is
    // under way.
    void duringReadOf(int i, std::function<void()> act) {
        poll_ = [this, i, act] {
            if (s().StartLives[i].stage == StartStage::Reading)
                act();
            else
                loop.postAt(loop.nowMs() + 10, poll_);
        };
        loop.postAt(loop.nowMs() + 10, poll_);
    }
    // When engine index i was first sent a read request, and a start.
    long long firstAnswerTo(int i, int slot, int value) {
        for (const Answer& a : answers[i])
            if (a.bytes[static_cast<std::size_t>(slot)] == value) return a.atMs;
        return -1;
    }
    std::function<void()> poll_;
};

// The login pane comes up while the walk waits for LE1's read: LE1 is
// started (its start was the operator's before the pane), the engines after
// it are not, and each says why.
TEST_F(WalkTest, TheLoginPaneDuringTheWalkStartsNoEngineAfterIt) {
    startUp();
    for (int i = 0; i < 3; ++i) addEngine(i);
    connect({0, 1, 2});
    duringReadOf(1, [this] { SetStationLocked(station(), true); });
    log().MListeStartAllLE.userClick();
    advance(8000);
    EXPECT_EQ(engineBoard(0).phase(), 5);
    for (int i : {1, 2}) {
        EXPECT_EQ(engineBoard(i).phase(), 0) << "LE" << i + 1;
        EXPECT_EQ(firstAnswerTo(i, 2, 1), -1) << "a start went to LE" << i + 1;
    }
    const auto entries = historyEntries();
    EXPECT_EQ(std::count(entries.begin(), entries.end(), "000    LE2  Station locked, LE not started "), 1);
    EXPECT_EQ(std::count(entries.begin(), entries.end(), "000    LE3  Station locked, LE not started "), 1);
    EXPECT_TRUE(handlerErrors.empty());
}

// "Start All LE" given again while the walk waits for LE1's read, from the
// timed operation's dialog (the row menu's item is still in its own
// click): nothing happens. Each engine is read once and in turn: LE2's
// read comes after LE1's start, LE3's after LE2's.
TEST_F(WalkTest, ASecondStartAllDuringTheWalkDoesNothing) {
    startUp();
    for (int i = 0; i < 3; ++i) addEngine(i);
    connect({0, 1, 2});
    duringReadOf(0, [this] {
        log().StartAllLE.userClick();
        loop.postAt(loop.nowMs() + 50, [this] {
            OperationDurationForm& d = station().OperationDuration();
            d.Text1.setText("1");
            d.STARTLEOpDuration.userClick();
        });
    });
    log().MListeStartAllLE.userClick();
    advance(12000);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(engineBoard(i).phase(), 5) << "LE" << i + 1;
    for (int i : {1, 2}) {
        const long long read = firstAnswerTo(i, 0, 2);
        const long long startBefore = firstAnswerTo(i - 1, 2, 1);
        ASSERT_GE(read, 0);
        ASSERT_GE(startBefore, 0);
        EXPECT_GE(read, startBefore) << "LE" << i + 1 << " read before LE" << i << " was started";
    }
    const auto entries = historyEntries();
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(std::count(entries.begin(), entries.end(), "000    LE" + std::to_string(n) + "  Starting LE "), 1)
            << n;
    EXPECT_TRUE(handlerErrors.empty());
}

// One engine at a time, for the whole of its start: LE1's board, silent when
// the walk reaches it, agrees only after 4 s, and its read takes its own
// time after that; LE2's read comes only after LE1's start went, though
// LE1's turn outlasts a start's wait for its frames.
TEST_F(WalkTest, EachTurnLastsForItsWholeStart) {
    startUp();
    for (int i = 0; i < 2; ++i) addEngine(i);
    connect({0, 1});
    engineBoard(0).setSilent(true);
    advance(3500);
    loop.postAt(loop.nowMs() + 4000, [this] { engineBoard(0).setSilent(false); });
    log().MListeStartAllLE.userClick();
    advance(20000);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(engineBoard(i).phase(), 5) << "LE" << i + 1;
    const long long le1Started = firstAnswerTo(0, 2, 1);
    ASSERT_GE(le1Started, 0);
    EXPECT_GE(firstAnswerTo(1, 0, 2), le1Started) << "LE2 read while LE1's start was under way";
    EXPECT_TRUE(handlerErrors.empty());
}

// LE2's board, silent when the walk reaches it, agrees just after its
// start's wait of 6 s, before the watch's next look (other starts keep the
// watch looking every 250 ms at its own pace) would end it: the start is
// carried out then, and the walk, still on LE2's turn, reads LE3 only after
// LE2's start went.
TEST_F(WalkTest, ATurnWaitsForAStartCarriedOutAtItsBound) {
    startUp();
    sim::BoardConfig quick = testConfig();
    quick.periodMs = 100;
    for (int i = 0; i < 3; ++i) addEngine(i, i == 1 ? quick : testConfig());
    connect({0, 1, 2});
    engineBoard(1).setSilent(true);
    advance(3500);
    // The watch looks on while anything else is watched, at a pace of its
    // own: here its looks fall 150 ms past every quarter second from LE2's
    // wait on, so that one comes 6.15 s after it.
    Timer& watch = log().StartWatch;
    watch.onTimer = [&watch, inner = watch.onTimer] {
        inner();
        watch.setEnabled(true);
    };
    poll_ = [this, &watch] {
        if (!StartWaitsForFrames(s(), 1)) {
            loop.postAt(loop.nowMs() + 1, poll_);
            return;
        }
        const long long since = s().StartLives[1].sinceMs;
        loop.postAt(since + 150, [&watch] {
            watch.setEnabled(false);
            watch.setEnabled(true);
        });
        // LE2's third frame (frames agree) ends 6.0 to 6.15 s after its
        // wait began: each frame takes 84 ms on the line.
        const long long grid = engineBoard(1).config().firstFrameMs % 100;
        long long third = since + 6000 - 84 + 10;
        while ((third - grid) % 100 != 0) ++third;
        loop.postAt(third - 200 - 1, [this] { engineBoard(1).setSilent(false); });
    };
    loop.postAt(loop.nowMs() + 1, poll_);
    // When LE2's start went, and LE3's read began.
    long long le2Sent = -1;
    long long le3Read = -1;
    std::function<void()> stages = [&] {
        if (le2Sent < 0 && s().StartLives[1].stage == StartStage::Sent) le2Sent = loop.nowMs();
        if (le3Read < 0 && s().StartLives[2].stage == StartStage::Reading) le3Read = loop.nowMs();
        loop.postAt(loop.nowMs() + 1, stages);
    };
    loop.postAt(loop.nowMs() + 1, stages);
    log().MListeStartAllLE.userClick();
    advance(30000);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(engineBoard(i).phase(), 5) << "LE" << i + 1;
    ASSERT_GE(le2Sent, 0);
    ASSERT_GE(le3Read, 0);
    EXPECT_GE(le3Read, le2Sent) << "LE3 read while LE2's start was under way";
    EXPECT_TRUE(handlerErrors.empty());
}

// "Stop All LE" during LE2's read: the walk ends there; no engine after it
// is marked started or armed for the supervision.
TEST_F(WalkTest, StopAllEndsTheWalkAtTheTurnItCameIn) {
    startUp();
    for (int i = 0; i < 3; ++i) addEngine(i);
    connect({0, 1, 2});
    duringReadOf(1, [this] { log().StoptAllLE.userClick(); });
    log().MListeStartAllLE.userClick();
    advance(10000);
    EXPECT_EQ(engineBoard(2).phase(), 0);
    EXPECT_EQ(firstAnswerTo(2, 0, 2), -1) << "LE3 was read";
    EXPECT_NE(station().SelectionStart().nameLabel(2).backColor(), ColorStarted);
    EXPECT_EQ(s().NormalRestartWatch[2], 0);
    EXPECT_TRUE(handlerErrors.empty());
}

// "Start All LE" while the engines still stop from "Stop All LE" (their
// boards show the stop in slot 2 through their stopping phase): that echo
// is no stop request, and takes no engine out of the walk; every engine is
// started once its stop has ended.
TEST_F(WalkTest, AStopStillEchoedTakesNoEngineOutOfTheWalk) {
    startUp();
    sim::BoardConfig slowStop = testConfig();
    slowStop.stopPhaseMs = 9000;
    for (int i = 0; i < 4; ++i) addEngine(i, slowStop);
    connect({0, 1, 2, 3});
    log().MListeStartAllLE.userClick();
    advance(15000);
    for (int i = 0; i < 4; ++i) ASSERT_EQ(engineBoard(i).phase(), 5) << "LE" << i + 1;
    log().StoptAllLE.userClick();
    advance(2000);
    ASSERT_EQ(engineBoard(3).phase(), 6);
    const long long walk = loop.nowMs();
    log().Label26[0].userMouseDown(MouseEvent{});
    log().MListeStartAllLE.userClick();
    advance(60000);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(engineBoard(i).phase(), 5) << "LE" << i + 1 << " passed over";
        bool started = false;
        for (const Answer& a : answersFrom(i, walk)) started = started || a.bytes[2] == 1;
        EXPECT_TRUE(started) << "LE" << i + 1;
    }
    EXPECT_TRUE(handlerErrors.empty());
}

// A port the COM watchdog is opening again is not closed for good: the walk
// waits for its board as for a silent one, and says no closed port.
TEST_F(WalkTest, APortTheWatchdogReopensWaitsAsASilentBoard) {
    startUp();
    for (int i = 0; i < 2; ++i) addEngine(i);
    engineBoard(0).setSilent(true);
    connect({0, 1});
    for (int k = 0; k < 400 && log().MSComm(0).portOpen(); ++k) advance(10);
    ASSERT_FALSE(log().MSComm(0).portOpen()) << "the watchdog did not close the silent port";
    engineBoard(0).setSilent(false);
    log().MListeStartAllLE.userClick();
    advance(20000);
    for (const std::string& l : historyEntries()) EXPECT_EQ(l.find("LE1  Port closed"), std::string::npos) << l;
    for (int i = 0; i < 2; ++i) EXPECT_EQ(engineBoard(i).phase(), 5) << "LE" << i + 1;
    EXPECT_TRUE(handlerErrors.empty());
}

}  // namespace
}  // namespace le
