// Stopping one engine or all of them, the collective start, the "Start All
// LE" and "Stop All LE" buttons, "Stop LE" of the trace menu, and the rest
// countdown that follows a stop.
#include <algorithm>

#include "common/start_life.h"
#include "common/start_on_wire.h"
#include "operation/engine_start.h"
#include "operation/engine_stop.h"
#include "operation/rest_timers.h"
#include "scheduler/selection_start_form.h"
#include "state/colors.h"
#include "station/operation_fixture.h"

namespace le {
namespace {

struct OperationStopTest : OperationTest {
    // Starts the engines through their parameter read and lets them reach
    // phase 5.
    void startEngines(std::initializer_list<int> engines) {
        for (int i : engines) ASSERT_TRUE(LectParamStamp(station(), i)) << i;
        advance(4000);
        for (int i : engines) ASSERT_EQ(s().LEPhase[i], 5) << i;
    }
    bool inHistory(const std::string& entry) {
        const auto e = historyEntries();
        return std::find(e.begin(), e.end(), entry) != e.end();
    }
    static constexpr Color Magenta = rgb(255, 0, 255);
};

TEST_F(OperationStopTest, StopLogsTheEngineAndTheBoardRestsNinetySeconds) {
    startUp();
    addEngine(0);
    addEngine(4);
    connect({0, 4});
    startEngines({0, 4});
    s().QthStarted = 1;
    for (int i = 0; i < 6; ++i) s().QthRelayCommand[i] = 1;
    log().CommHalOperator.setCaption("QTH-Stop");

    StopLERoutine(station(), 1, StopBy::Operator);
    StopLERoutine(station(), 5, StopBy::Operator);
    EXPECT_TRUE(inHistory("000    LE1  Off LE (Manual)"));
    EXPECT_TRUE(inHistory("000    LE5  Off LE "));
    EXPECT_EQ(s().StartStopCommand[0], 2);
    EXPECT_EQ(s().StartStopCommand[4], 2);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(s().QthRelayCommand[i], 0);
    EXPECT_EQ(s().QthStarted, 0);
    EXPECT_EQ(log().CommHalOperator.caption(), "QTH-Start");
    EXPECT_EQ(file("StartHalogen.ini"), "0\r\n");

    // The board reports phase 6; the rest countdown starts with it.
    while (s().LEPhase[0] != 6) advance(50);
    EXPECT_EQ(s().RestSeconds[0], 90);
    advance(1000);
    EXPECT_EQ(s().RestSeconds[0], 89);
    EXPECT_EQ(RestText(s().RestSeconds[0]), " Rest 89 sec.");
    EXPECT_EQ(log().Picture4[0].point(600, 150), Magenta);
    advance(2000);
    EXPECT_EQ(s().LEPhase[0], 0);  // the board's stop ended meanwhile
    EXPECT_EQ(s().LEPhase[4], 0);
    advance(87 * 1000);
    EXPECT_EQ(s().RestSeconds[0], 0);
    EXPECT_TRUE(log().restTimer(0).enabled());
    advance(1000);
    EXPECT_EQ(s().RestSeconds[0], 90);
    EXPECT_FALSE(log().restTimer(0).enabled());
    EXPECT_EQ(log().Picture4[0].backColor(), ColorCleared);
    EXPECT_EQ(log().Picture4[0].point(600, 150), ColorCleared);
    EXPECT_TRUE(handlerErrors.empty());
}

// A start during a countdown ends it at the next tick.
TEST_F(OperationStopTest, StartEndsARunningRestCountdown) {
    startUp();
    s().RestSeconds[2] = 50;
    log().restTimer(2).setEnabled(true);
    advance(1000);
    ASSERT_EQ(s().RestSeconds[2], 49);
    EndRestCountdown(station(), 2);
    advance(1000);
    EXPECT_EQ(s().RestSeconds[2], 90);
    EXPECT_FALSE(log().restTimer(2).enabled());
    EXPECT_EQ(log().Picture4[2].backColor(), ColorCleared);
}

// The stop stands on the closed port (it goes to the board once the port
// opens), the box says the port is closed, and the QTH lamps go out.
TEST_F(OperationStopTest, StopWithAClosedPortWarnsStandsAndPutsTheQthLampsOut) {
    startUp();
    ReleaseStartToWire(station(), 1);
    s().QthRelayCommand[3] = 1;
    StopLERoutine(station(), 2, StopBy::Operator);
    ASSERT_EQ(Dialogs::instance().shown().size(), 1u);
    const ShownBox& box = Dialogs::instance().shown()[0];
    EXPECT_EQ(box.text, "COMx unactivated");
    EXPECT_EQ(box.title, " Warning!");
    EXPECT_EQ(box.flags, BoxExclamation);
    EXPECT_EQ(s().StartStopCommand[1], 2);
    EXPECT_FALSE(StartUnderWay(s(), 1));
    EXPECT_EQ(s().QthRelayCommand[3], 0);
    EXPECT_EQ(file("StartHalogen.ini"), "0\r\n");
}

TEST_F(OperationStopTest, CollectiveStartReadsAndStartsTheOpenEnginesInOrder) {
    startUp();
    const std::vector<int> open{0, 2, 3, 5, 6, 7};
    for (int i : open) addEngine(i);
    connect({0, 2, 3, 5, 6, 7});

    const long long t0 = loop.nowMs();
    log().MListeStartAllLE.userClick();

    std::vector<std::pair<long long, int>> requests;
    for (int i = 0; i < EngineCount; ++i)
        for (const Answer& a : answersFrom(i, t0))
            if (a.bytes[0] == 2) requests.push_back({a.atMs, i});
    std::sort(requests.begin(), requests.end());
    std::vector<int> order;
    for (const auto& r : requests) order.push_back(r.second);
    EXPECT_EQ(order, open);

    SelectionStartForm& w = station().SelectionStart();
    for (int i = 0; i < EngineCount; ++i) {
        SCOPED_TRACE(i);
        const bool isOpen = std::find(open.begin(), open.end(), i) != open.end();
        EXPECT_EQ(s().StartStopCommand[i], isOpen ? 1 : 0);
        EXPECT_EQ(w.nameLabel(i).backColor() == ColorStarted, isOpen);
        EXPECT_EQ(w.modeLabel(i).caption(), isOpen ? "Normal" : "Stop");
        EXPECT_EQ(s().NormalRestartWatch[i], isOpen ? 1 : 0);
        // An engine the walk could not start leaves its mode: its row reads
        // "Stop" and its row menu offers every mode again.
        const int mode = isOpen ? ModeStartAll : ModeStop;
        for (int m = 0; m <= ModeStopAll; ++m) EXPECT_EQ(s().StartModeTable(i, m), m == mode ? 1 : 0);
    }
    EXPECT_TRUE(w.visible());
    EXPECT_EQ(w.caption(), " Selection des LE-1 à LE-8");
    advance(1000);  // the line comes as the first answer carries the start
    EXPECT_TRUE(inHistory("000    LE8  Starting LE "));
    EXPECT_TRUE(handlerErrors.empty());
}

// "Start All LE" leaves a running engine's command alone, so "Stop All LE"
// stops it; "Stop All LE" sets every stop before it reports a closed port.
TEST_F(OperationStopTest, StartAllKeepsRunningEnginesAndStopAllStopsEveryOneFirst) {
    startUp();
    addEngine(2);
    connect({2});
    s().LEPhase[0] = 5;  // LE1 runs, its port closed since
    ReleaseStartToWire(station(), 0);
    s().StartStopCommand[1] = 2;  // LE2 off, an old stop command

    DemarrageCollectif(station());
    EXPECT_EQ(s().StartStopCommand[0], 1);
    EXPECT_EQ(s().StartStopCommand[1], 0);
    ASSERT_EQ(s().StartStopCommand[2], 1);

    struct AtBox {
        int le1, le3;
        bool le3Logged;
    };
    std::vector<AtBox> atBoxes;
    Dialogs::instance().noticeHost = [&](const ShownBox&) {
        atBoxes.push_back({s().StartStopCommand[0], s().StartStopCommand[2], inHistory("000    LE3  Off LE ")});
    };
    log().MListeStopAllLE.userClick();
    Dialogs::instance().noticeHost = nullptr;

    ASSERT_EQ(atBoxes.size(), 1u);
    EXPECT_EQ(atBoxes[0].le1, 2);
    EXPECT_EQ(atBoxes[0].le3, 2);
    EXPECT_TRUE(atBoxes[0].le3Logged);
    for (int i = 0; i < EngineCount; ++i) EXPECT_EQ(s().StartModeTable(i, ModeStopAll), 1);
    // The stop goes to every board, at rest or not: one that latched a start
    // it shows nothing of yet must not run after it. No line for it.
    EXPECT_EQ(s().StartStopCommand[1], 2);
    EXPECT_FALSE(inHistory("000    LE2  Off LE "));
}

TEST_F(OperationStopTest, StopAllWithNothingRunningOnlyRepaintsAndMarksTheRows) {
    startUp();
    s().QthRelayCommand[0] = 1;
    station().SelectionStart().nameLabel(3).setBackColor(ColorStarted);
    const std::string historyBefore = history();
    ArretCollectif(station());
    EXPECT_EQ(station().SelectionStart().nameLabel(3).backColor(), ColorIdle);
    EXPECT_EQ(s().QthRelayCommand[0], 1);
    EXPECT_EQ(history(), historyBefore);
    for (int i = 0; i < EngineCount; ++i) EXPECT_EQ(s().StartModeTable(i, ModeStopAll), 1);
}

TEST_F(OperationStopTest, StopLeOfTheTraceMenuEndsTheEnginesAutomation) {
    startUp();
    s().TracedLE = 3;
    s().RestSeconds[3] = 40;
    s().NormalRestartWatch[3] = 1;
    s().PlanArmed[3] = 1;
    s().RestartWait[3] = 12;
    s().StartModeTable(3, ModeNormal) = 1;
    log().mnuStopLEx.userClick();
    EXPECT_EQ(s().StartStopCommand[3], 2);
    EXPECT_EQ(s().RestSeconds[3], 0);
    EXPECT_EQ(s().NormalRestartWatch[3], 0);
    EXPECT_EQ(s().PlanArmed[3], 0);
    EXPECT_EQ(s().RestartWait[3], 0);
    for (int m = 0; m <= ModeStopAll; ++m) EXPECT_EQ(s().StartModeTable(3, m), m == ModeStop ? 1 : 0);
    EXPECT_TRUE(Dialogs::instance().shown().empty());
}

TEST_F(OperationStopTest, StartAllAndStopAllButtons) {
    startUp();
    SelectionStartForm& w = station().SelectionStart();
    s().CurrentMinuteText = "07";
    log().StartAllLE.userClick();
    EXPECT_FALSE(log().StartAllLE.enabled());
    EXPECT_EQ(log().StartAllLE.backColor(), ColorStarted);
    for (int i = 0; i < EngineCount; ++i) EXPECT_FALSE(w.dayBar(i).enabled());
    EXPECT_EQ(s().OpDurationActive[8], 1);
    EXPECT_EQ(s().OpDurationLE, 8);
    EXPECT_EQ(s().OpDurationStartMinute[8], 7);
    EXPECT_EQ(w.Label10.caption(), "8");
    EXPECT_TRUE(station().OperationDuration.loaded());

    log().StoptAllLE.userClick();
    EXPECT_TRUE(log().StartAllLE.enabled());
    EXPECT_EQ(log().StartAllLE.backColor(), ColorIdle);
    for (int i = 0; i < EngineCount; ++i) EXPECT_TRUE(w.dayBar(i).enabled());
    EXPECT_EQ(s().OpDurationActive[8], 0);
    EXPECT_FALSE(station().OperationDuration.loaded());
}

}  // namespace
}  // namespace le
