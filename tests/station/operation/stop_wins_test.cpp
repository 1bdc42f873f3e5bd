// Stops win over starts in progress: a stop of an engine (an alarm's, "Stop
// All LE", the trace menu's "Stop LE") during its start's parameter read
// leaves it unstarted; "Stop All LE" during "Start All LE" ends the walk;
// "Stop All LE" stops an engine running without a start command of this run.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "common/start_life.h"
#include "common/start_on_wire.h"
#include "operation/engine_start.h"
#include "shell/software_settings_form.h"
#include "station/operation_fixture.h"

namespace le {
namespace {

struct StopWinsTest : OperationTest {
    bool inHistory(const std::string& entry) {
        const auto e = historyEntries();
        return std::find(e.begin(), e.end(), entry) != e.end();
    }
    // Slot 2 of the answers engine i received from fromMs on.
    std::vector<int> commandSlots(int i, long long fromMs = 0) {
        std::vector<int> out;
        for (const Answer& a : answersFrom(i, fromMs)) out.push_back(a.bytes[sim::SlotStartStop]);
        return out;
    }
    static bool holds(const std::vector<int>& v, int value) {
        return std::find(v.begin(), v.end(), value) != v.end();
    }
};

struct StopCase {
    const char* name;
    // What happens 1.4 s into LE1's start; LE2 runs with its board-side SHT
    // alarm armed.
    std::function<void(StopWinsTest&)> stop;
};

class StopDuringReadTest : public StopWinsTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopDuringReadTest, EngineWaitingForItsReadIsNeverStarted) {
    startUp();
    addEngine(0);
    addEngine(1);
    connect({0, 1});
    for (int i : {0, 1}) station().SoftwareSettings().Check1[i].setValue(1);
    s().ShtAlarmLE = 1;
    log().mnuAlarmPlateau.userClick();
    ASSERT_TRUE(LectParamStamp(station(), 1));
    advance(4000);
    ASSERT_EQ(s().LEPhase[1], 5);

    const long long t0 = loop.nowMs();
    bool stopped = false;
    loop.postAt(t0 + 1400, [&] {
        stopped = s().StartLives[0].stage == StartStage::Reading;  // the read is still awaited
        GetParam().stop(*this);
    });
    EXPECT_FALSE(LectParamStamp(station(), 0));
    EXPECT_TRUE(stopped);
    advance(5000);

    EXPECT_FALSE(holds(commandSlots(0, t0), 1));
    EXPECT_EQ(engineBoard(0).phase(), 0);
    EXPECT_EQ(s().LEPhase[0], 0);
    EXPECT_FALSE(inHistory("000    LE1  Starting LE "));
    EXPECT_FALSE(StartUnderWay(s(), 0));  // nothing left for the next start
    EXPECT_TRUE(handlerErrors.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Stops, StopDuringReadTest,
    ::testing::Values(StopCase{"BoardShtAlarmOfAnotherEngine",
                               [](StopWinsTest& t) { t.engineBoard(1).injectSlotValue(11, 99); }},
                      StopCase{"StopAllButton", [](StopWinsTest& t) { t.log().StoptAllLE.userClick(); }},
                      StopCase{"StopLeOfTheTraceMenu",
                               [](StopWinsTest& t) {
                                   t.s().TracedLE = 0;
                                   t.log().mnuStopLEx.userClick();
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

// A start after a stopped one is an ordinary start again.
TEST_F(StopWinsTest, NextStartAfterADisarmedOneStarts) {
    startUp();
    addEngine(0);
    connect({0});
    loop.postAt(loop.nowMs() + 1400, [&] {
        s().TracedLE = 0;
        log().mnuStopLEx.userClick();
    });
    ASSERT_FALSE(LectParamStamp(station(), 0));
    EXPECT_TRUE(LectParamStamp(station(), 0));
    EXPECT_EQ(s().StartStopCommand[0], 1);
    advance(4000);
    EXPECT_EQ(s().LEPhase[0], 5);
}

// "Stop All LE" pressed while "Start All LE" walks the engines: LE1, started
// before, is stopped; LE2, waiting for its read, and LE3, not reached yet,
// never get the start command; the walk leaves the rows marked "stop all".
TEST_F(StopWinsTest, StopAllDuringStartAllEndsTheWalk) {
    startUp();
    for (int i : {0, 1, 2}) addEngine(i);
    connect({0, 1, 2});
    long long pressed = 0;
    std::vector<int> waitingAtPress;
    loop.postAt(loop.nowMs() + 3900, [&] {
        pressed = loop.nowMs();
        for (int i : {0, 1, 2}) waitingAtPress.push_back(s().StartLives[i].stage == StartStage::Reading ? 1 : 0);
        log().StoptAllLE.userClick();
    });
    log().MListeStartAllLE.userClick();
    const long long walked = loop.nowMs();
    ASSERT_GT(pressed, 0);
    EXPECT_EQ(waitingAtPress, (std::vector<int>{0, 1, 0}));
    EXPECT_LT(walked - pressed, 3000);  // the walk ended with LE2's read
    advance(4000);

    EXPECT_TRUE(holds(commandSlots(0), 1));  // LE1 was started before the press
    EXPECT_FALSE(holds(commandSlots(0, pressed + 20), 1));
    EXPECT_EQ(commandSlots(0).back(), 2);
    for (int i : {1, 2}) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(holds(commandSlots(i), 1));
        EXPECT_EQ(engineBoard(i).phase(), 0);
    }
    bool le3Read = false;
    for (const Answer& a : answersFrom(2)) le3Read = le3Read || a.bytes[0] == 2;
    EXPECT_FALSE(le3Read);  // the walk never reached LE3
    EXPECT_TRUE(inHistory("000    LE1  Off LE (Manual)"));
    EXPECT_FALSE(inHistory("000    LE2  Starting LE "));
    for (int i = 0; i < EngineCount; ++i) EXPECT_EQ(s().StartModeTable(i, ModeStopAll), 1) << i;
    EXPECT_TRUE(handlerErrors.empty());
}

// An engine left running by an earlier run of the program has no command in
// this one; "Stop All LE" stops it all the same.
TEST_F(StopWinsTest, StopAllStopsAnEngineRunningWithoutACommand) {
    startUp();
    addEngine(0);
    connect({0});
    ReleaseStartToWire(station(), 0);
    advance(4000);
    ASSERT_EQ(engineBoard(0).phase(), 5);

    st.reset();  // the program ends; the board runs on
    startUp();
    connect({0});
    ASSERT_EQ(s().LEPhase[0], 5);
    ASSERT_EQ(s().StartStopCommand[0], 0);
    log().StoptAllLE.userClick();
    EXPECT_EQ(s().StartStopCommand[0], 2);
    advance(1000);
    EXPECT_EQ(engineBoard(0).phase(), 6);
    EXPECT_TRUE(inHistory("000    LE1  Off LE (Manual)"));
    EXPECT_TRUE(handlerErrors.empty());
}

}  // namespace
}  // namespace le
