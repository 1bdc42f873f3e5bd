// The collective stop that ends every alarm (one engine per second, LE1 to
// LE8, each activated engine's stop logged once) and Stop Alarm (twenty
// seconds of countdown, then a watch on LE1..LE6 that turns any stop of a
// running engine into a stop of all engines).
#include <algorithm>

#include "common/start_life.h"
#include "common/start_on_wire.h"
#include "common/alarm_relay.h"
#include "operation/engine_start.h"
#include "operation/engine_stop.h"
#include "shell/software_settings_form.h"
#include "state/colors.h"
#include "station/operation_fixture.h"

namespace le {
namespace {

struct StopSequencerTest : OperationTest {
    // Ticks "activated" in the settings window for the engines given only.
    void activate(std::initializer_list<int> engines) {
        for (int i = 0; i < EngineCount; ++i)
            station().SoftwareSettings().Check1[i].setValue(
                std::find(engines.begin(), engines.end(), i) != engines.end() ? 1 : 0);
    }
    void startEngines(std::initializer_list<int> engines) {
        for (int i : engines) ASSERT_TRUE(LectParamStamp(station(), i)) << i;
        advance(4000);
        for (int i : engines) ASSERT_EQ(s().LEPhase[i], 5) << i;
    }
    std::vector<std::string> listLines(int from = 0) {
        std::vector<std::string> out;
        for (int n = from; n < log().List4.listCount(); ++n) out.push_back(log().List4.list(n));
        return out;
    }
    // The history entries that mention text, in order.
    std::vector<std::string> historyWith(const std::string& text) {
        std::vector<std::string> out;
        for (const std::string& e : historyEntries())
            if (e.find(text) != std::string::npos) out.push_back(e);
        return out;
    }
    // The answers to engine i received since fromMs carry no stop before the
    // sequencer's tick at about tickMs and the stop after it (an answer on
    // the line at the tick may carry either).
    void expectStopFrom(int i, long long fromMs, long long tickMs) {
        const std::vector<Answer> all = answersFrom(i, fromMs);
        ASSERT_GE(all.size(), 10u);
        for (const Answer& a : all) {
            if (a.atMs >= tickMs - 20 && a.atMs <= tickMs + 100) continue;
            if (a.atMs > tickMs)
                EXPECT_EQ(a.bytes[2], 2) << a.atMs - tickMs;
            else
                EXPECT_NE(a.bytes[2], 2) << a.atMs - tickMs;
        }
        EXPECT_EQ(all.back().bytes[2], 2);
    }
    static constexpr Color Magenta = rgb(255, 0, 255);
};

// The walk: one engine a second in order, whatever its phase or port; every
// engine it stops is kept from restarting; only activated engines not yet
// logged get a line.
TEST_F(StopSequencerTest, StopsOneEngineASecondAndLogsEachActivatedEngineOnce) {
    startUp();
    activate({2, 3, 7});
    s().StopLogged[3] = 1;  // LE4's stop already logged in this run
    for (int i = 0; i < EngineCount; ++i) {
        GiveStartCommand(s(), i);  // an order stands; no port is open
        log().Label26[i].setBackColor(Magenta);
    }
    const int linesBefore = log().List4.listCount();

    log().Timer16.setEnabled(true);
    advance(500);
    EXPECT_EQ(s().StartStopCommand[0], 1);
    for (int tick = 0; tick < EngineCount; ++tick) {
        SCOPED_TRACE(tick);
        if (tick == 3) log().Timer16.setEnabled(true);  // a second alarm goes on from LE4
        advance(1000);
        for (int i = 0; i < EngineCount; ++i) {
            EXPECT_EQ(s().StartStopCommand[i], i <= tick ? 2 : 1) << i;
            EXPECT_EQ(log().Label26[i].backColor() == ColorIdle, i <= tick) << i;
        }
        // Every engine stopped, logged or not (LE1 and LE2 are not
        // activated), is kept from restarting in every mode.
        for (int k = 0; k <= tick; ++k) {
            EXPECT_EQ(s().NormalRestartCount[k], 4) << k;
            EXPECT_EQ(s().PlanRestartCount[k], 4) << k;
            EXPECT_EQ(s().AsymRestartCount[k], 4) << k;
        }
    }
    EXPECT_FALSE(log().Timer16.enabled());
    EXPECT_EQ(s().CollectiveStopIndex, 0);
    for (int k = 0; k < EngineCount; ++k) EXPECT_EQ(s().NormalRestartCount[k], 4);
    EXPECT_EQ(listLines(linesBefore), (std::vector<std::string>{"LE3  Off LE ", "LE8  Off LE "}));
    EXPECT_EQ(log().List4.foreColor(), ColorSelected);
    EXPECT_EQ(historyWith("Off LE"), (std::vector<std::string>{"000    LE3  Off LE ", "000    LE8  Off LE "}));
    EXPECT_EQ(s().HistoCode, "0");
    EXPECT_EQ(s().StopLogged[2], 1);
    EXPECT_EQ(s().StopLogged[7], 1);
    EXPECT_EQ(s().StopLogged[0], 0);

    // A second run stops every engine again but logs nothing again.
    for (int i = 0; i < EngineCount; ++i) GiveStartCommand(s(), i);  // an order stands; no port is open
    log().Timer16.setEnabled(true);
    advance(8500);
    for (int i = 0; i < EngineCount; ++i) EXPECT_EQ(s().StartStopCommand[i], 2) << i;
    EXPECT_EQ(log().List4.listCount(), linesBefore + 2);
    EXPECT_FALSE(log().Timer16.enabled());
    EXPECT_TRUE(handlerErrors.empty());
}

TEST_F(StopSequencerTest, StopAlarmCountsTwentySecondsThenWatches) {
    startUp();
    log().mnuStopAlarm.userClick();
    EXPECT_EQ(log().mnuStopAlarm.caption(), "Stop Alarm");  // arming leaves the caption
    advance(500);
    for (int n = 19; n >= 1; --n) {
        advance(1000);
        EXPECT_EQ(log().mnuStopAlarm.caption(), "Stop Alarm (" + std::to_string(n) + " sec.)");
        if (n == 10) {
            // A start puts the plain caption back; the next tick writes the
            // countdown again.
            StartLERoutine(station(), 0);
            EXPECT_EQ(log().mnuStopAlarm.caption(), "Stop Alarm");
        }
        EXPECT_FALSE(log().Timer54.enabled());
    }
    advance(1000);
    EXPECT_EQ(s().StopAlarmCountdown, 0);
    EXPECT_EQ(log().mnuStopAlarm.caption(), "Stop Alarm (Actived)");
    EXPECT_TRUE(log().Timer54.enabled());
    EXPECT_FALSE(log().Timer11.enabled());

    // Nothing stopped: the watch goes on. Disarming and arming again starts
    // a new countdown.
    advance(3000);
    EXPECT_TRUE(log().Timer54.enabled());
    EXPECT_FALSE(log().Timer16.enabled());
    log().mnuStopAlarm.userClick();
    EXPECT_FALSE(log().Timer54.enabled());
    log().mnuStopAlarm.userClick();
    advance(1000);
    EXPECT_EQ(log().mnuStopAlarm.caption(), "Stop Alarm (19 sec.)");
    EXPECT_TRUE(handlerErrors.empty());
}

// Engines stopped by hand while the boards still report phase 5: LE1 and
// LE2 are raised in the same watch tick; LE7 is not watched. One run of the
// collective stop follows and its stop commands reach every board.
// LE1 stopped by the operator is in its stopping phase (as its frames agree)
// at the watch tick, its last frames before it read as phase 5 by a line
// fault: no Stop Alarm, no collective stop. Only frames that agree say it
// runs on.
TEST_F(StopSequencerTest, ANoisyFrameOfAStoppingEngineRaisesNoStopAlarm) {
    startUp();
    sim::BoardConfig c = testConfig();
    c.stopPhaseMs = 20000;
    sim::Board& le1 = addEngine(0, c);
    connect({0});
    activate({0});
    startEngines({0});
    const long long armed = loop.nowMs();
    log().mnuStopAlarm.userClick();
    advance(15000);
    StopLERoutine(station(), 1, StopBy::Operator);
    loop.advanceTo(armed + 20000);
    ASSERT_EQ(le1.phase(), 6);
    // Every frame until just before the tick is read as phase 5: two at most.
    while (loop.nowMs() < armed + 20990) {
        le1.advanceTo(loop.nowMs());
        le1.injectSlotValue(sim::SlotPhase, 5);
        const long long sent = le1.framesSent();
        while (le1.framesSent() == sent && loop.nowMs() < armed + 20990) advance(10);
    }
    le1.injectSlotValue(sim::SlotPhase, 6);
    ASSERT_EQ(s().LEPhase[0], 5);
    loop.advanceTo(armed + 21100);
    EXPECT_TRUE(historyWith("Stop Alarm").empty());
    EXPECT_FALSE(log().Timer16.enabled());
    EXPECT_EQ(log().mnuStopAlarm.caption(), "Stop Alarm (Actived)");
    EXPECT_TRUE(handlerErrors.empty());
}

TEST_F(StopSequencerTest, WatchedStopRaisesStopAlarmAndStopsAllEngines) {
    startUp();
    for (int i : {0, 1, 2, 6}) addEngine(i);
    connect({0, 1, 2, 6});
    activate({0, 1, 2, 6});
    startEngines({0, 1, 2, 6});

    const long long armed = loop.nowMs();
    log().mnuStopAlarm.userClick();
    advance(20950);  // the first watch tick is 21 s after arming
    ASSERT_TRUE(log().Timer54.enabled());
    const int linesBefore = log().List4.listCount();
    StopLERoutine(station(), 1, StopBy::Operator);
    StopLERoutine(station(), 2, StopBy::Operator);
    StopLERoutine(station(), 7, StopBy::Operator);
    advance(100);
    ASSERT_EQ(loop.nowMs(), armed + 21050);
    EXPECT_EQ(listLines(linesBefore),
              (std::vector<std::string>{"LE1  Stop Alarm (Actived)", "LE2  Stop Alarm (Actived)"}));
    EXPECT_EQ(log().List4.foreColor(), ColorRed);
    EXPECT_EQ(historyWith("Stop Alarm"),
              (std::vector<std::string>{"000    LE1  Stop Alarm (Actived)", "000    LE2  Stop Alarm (Actived)"}));
    EXPECT_EQ(log().mnuStopAlarm.caption(), "Stop Alarm *");
    EXPECT_TRUE(log().mnuStopAlarm.checked());
    EXPECT_FALSE(log().Timer54.enabled());
    EXPECT_TRUE(log().Timer16.enabled());
    EXPECT_EQ(s().StopAlarmLogged[0], 1);
    EXPECT_EQ(s().StopAlarmLogged[1], 1);
    EXPECT_EQ(s().StopAlarmLogged[6], 0);
    EXPECT_TRUE(Dialogs::instance().shown().empty());  // no warning box
    for (int i = 0; i < EngineCount; ++i) EXPECT_FALSE(alarmRelayRequested(s(), i));

    const long long fired = loop.nowMs();
    advance(8000);
    EXPECT_FALSE(log().Timer16.enabled());
    for (int i = 0; i < EngineCount; ++i) EXPECT_EQ(s().StartStopCommand[i], 2) << i;
    EXPECT_EQ(listLines(linesBefore + 2), (std::vector<std::string>{"LE1  Off LE ", "LE2  Off LE ", "LE3  Off LE ",
                                                                   "LE7  Off LE "}));
    EXPECT_EQ(log().List4.foreColor(), ColorSelected);
    // LE3 ran on until its tick, the third of the run; from then on its
    // answers carry the stop and the board stops.
    expectStopFrom(2, fired, armed + 21000 + 3000);
    EXPECT_NE(engineBoard(2).phase(), 5);
    // Stop Alarm has fired: it watches no more.
    EXPECT_EQ(historyWith("Stop Alarm").size(), 2u);
    EXPECT_TRUE(handlerErrors.empty());
}

// The board-side SHT alarm of a frame starts the collective stop: each
// engine's answers carry the stop from its own tick on.
TEST_F(StopSequencerTest, ShtAlarmOfABoardFrameStopsTheEnginesOneASecond) {
    startUp();
    addEngine(0);
    addEngine(1);
    connect({0, 1});
    activate({0, 1});
    s().ShtAlarmLE = 0;
    log().mnuAlarmPlateau.userClick();
    startEngines({0, 1});
    ASSERT_EQ(s().ShtLimit[0], 60);

    const int linesBefore = log().List4.listCount();
    engineBoard(0).injectSlotValue(11, 99);
    while (!log().Timer16.enabled()) advance(10);
    const long long raised = loop.nowMs();
    EXPECT_EQ(listLines(linesBefore), (std::vector<std::string>{"LE1  Alarm SHT (DRAVO) "}));

    advance(9000);
    EXPECT_FALSE(log().Timer16.enabled());
    EXPECT_EQ(listLines(linesBefore),
              (std::vector<std::string>{"LE1  Alarm SHT (DRAVO) ", "LE1  Off LE ", "LE2  Off LE "}));
    const auto h = historyEntries();
    const std::vector<std::string> last(h.end() - 3, h.end());
    EXPECT_EQ(last, (std::vector<std::string>{"000    LE1  Alarm SHT (DRAVO) ", "000    LE1  Off LE ",
                                              "000    LE2  Off LE "}));
    for (int i : {0, 1}) {
        SCOPED_TRACE(i);
        expectStopFrom(i, raised, raised + 1000 * (i + 1));
        EXPECT_NE(engineBoard(i).phase(), 5);
    }
    EXPECT_TRUE(handlerErrors.empty());
}

}  // namespace
}  // namespace le
