// LE1's light regulation as LE1's open gate runs it at every tick with the
// probe box ticked: the setpoint computed from the LFC-3 reading and the CAL
// reference, its limits, the power command and the displays; the stop above
// the threshold of the time of day and the restart at or below it, on a
// simulated board.
#include <functional>
#include <string>

#include "common/automatic_restarts.h"
#include "common/board_phase.h"
#include "operation/engine_start.h"
#include "scheduler/lfc3_regulation.h"
#include "shell/software_settings_form.h"
#include "sim/frame_codec.h"
#include "station/scheduler/scheduler_fixture.h"

namespace le {
namespace {

struct Lfc3RegulationTest : SchedulerTest {
    RefLevelTrigLFC3Form& d() { return station().RefLevelTrigLFC3(); }

    // The inputs of one regulation tick, as the gate finds them.
    void inputs(const std::string& reading, int reference, int phase, const std::string& hour = "10") {
        log().Label42[0].setCaption(reading);
        s().CalReference[0] = static_cast<Byte>(reference);
        setBoardPhase(0, phase);
        s().CurrentHourText = hour;
    }
    void regulate() { RegulationLFC3LE1(station()); }

    // LE1 on its board, running in phase 5, its probe box ticked.
    void le1Running(int reading, sim::BoardConfig config = testConfig()) {
        addEngine(0, config);
        connect({0});
        station().SoftwareSettings().Check4[0].setValue(1);
        ASSERT_TRUE(LectParamStamp(station(), 0));
        ASSERT_TRUE(runUntil([&] { return s().LEPhase[0] == 5; }, 5000));
        lightTo(reading);
    }
    // The board's LFC-3 reading from now on (each of its frames told), until
    // LE1's cell shows it.
    void lightTo(int reading) {
        light_ = reading;
        ASSERT_TRUE(runUntil([&] { return log().Label42[0].caption() == std::to_string(reading); }, 2000));
    }
    // Runs the clock in steps of 10 ms until done() holds, at most limitMs;
    // the board reports the LFC-3 reading set last.
    bool runUntil(const std::function<bool()>& done, long long limitMs) {
        const long long end = loop.nowMs() + limitMs;
        while (!done() && loop.nowMs() < end) {
            if (light_ >= 0) engineBoard(0).injectSlotValue(sim::SlotLfc3, light_);
            advance(10);
        }
        return done();
    }
    int light_ = -1;
    int historyWith(const std::string& text) {
        int n = 0;
        for (const std::string& e : historyEntries()) n += e.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
};

// One tick's displays for a reading, a reference and a phase, the
// thresholds off.
TEST_F(Lfc3RegulationTest, SetpointFollowsTheDistanceToTheReferenceWithinItsLimits) {
    startUp();
    d().Text1.setText("0");
    d().Text2.setText("0");
    s().SelectedBarLE = 0;
    struct Case {
        const char* reading;
        int reference, phase;
        const char *level, *ref, *diff, *norm, *candidate, *watts;
        int command;
        const char* shown;
    };
    const Case cases[] = {
        {"200", 100, 5, "200", "100", "30", "30", "330", "510", 51, "510 We"},
        {"5", 0, 5, "5", "1", "4", "400", "1210", "1050", 105, "1050 We"},
        {"55", 100, 5, "55", "100", "45", "45", "495", "510", 51, "510 We"},
        {"54", 100, 5, "54", "100", "46", "46", "506", "506", 51, "510 We"},
        {"0", 100, 5, "0", "100", "100", "100", "1100", "1100", 110, "1100 We"},
        {"45", 100, 5, "45", "100", "55", "55", "605", "605", 60, "600 We"},
        {"35", 100, 5, "35", "100", "65", "65", "715", "715", 72, "720 We"},
        {"7", 8, 5, "7", "8", "1", "12", "132", "510", 51, "510 We"},  // 12.5 -> 12
        {"---", 80, 5, "0", "80", "80", "100", "1100", "1100", 110, "1100 We"},
        {"60", 100, 3, "60", "100", "40", "40", "440", "500", 50, "500 We"},
        {"60", 100, 6, "60", "100", "40", "40", "440", "500", 50, "500 We"},  // kept from phase 3
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.reading) + " / " + std::to_string(c.reference) + " phase " + std::to_string(c.phase));
        inputs(c.reading, c.reference, c.phase);
        log().VScroll1.setValue(30);
        regulate();
        EXPECT_EQ(d().Label16.caption(), c.level);
        EXPECT_EQ(d().Label17.caption(), c.ref);
        EXPECT_EQ(d().Label18.caption(), c.diff);
        EXPECT_EQ(d().Label19.caption(), c.norm);
        EXPECT_EQ(d().Label20.caption(), c.candidate);
        EXPECT_EQ(d().Label27.caption(), c.watts);
        EXPECT_EQ(s().PowerCommand[0], c.command);
        EXPECT_EQ(d().Label22.caption(), std::to_string(c.command));
        EXPECT_EQ(d().Label25.caption(), c.shown);
        EXPECT_EQ(log().Label15[0].caption(), c.watts);
        // The slider's own change shows the command in watts.
        EXPECT_EQ(log().Label3.caption(), std::string(c.shown).substr(0, std::string(c.shown).size() - 3));
        EXPECT_EQ(log().VScroll1.value(), c.command);
        EXPECT_EQ(s().StartStopCommand[0], 0);
    }
}

TEST(Lfc3Arithmetic, CandidateAndSetpointLimits) {
    EXPECT_EQ(Lfc3Candidate(100), 1100);
    EXPECT_EQ(Lfc3Candidate(101), 1111);
    EXPECT_EQ(Lfc3Candidate(12900), 1210);
    EXPECT_EQ(Lfc3Setpoint(5, 1100, 0), 1100);
    EXPECT_EQ(Lfc3Setpoint(5, 1111, 0), 1050);
    EXPECT_EQ(Lfc3Setpoint(5, 495, 700), 510);
    EXPECT_EQ(Lfc3Setpoint(5, 506, 700), 506);
    EXPECT_EQ(Lfc3Setpoint(0, 1100, 700), 500);
    EXPECT_EQ(Lfc3Setpoint(7, 1100, 700), 700);
    EXPECT_EQ(Lfc3Setpoint(6, 1100, 0), 510);  // first tick in phase 6
}

TEST_F(Lfc3RegulationTest, AnotherBarSelectedLeavesTheSliderAlone) {
    startUp();
    d().Text1.setText("0");
    s().SelectedBarLE = 2;
    log().Label3.setCaption("x");
    const int slider = log().VScroll1.value();
    inputs("200", 100, 5);
    regulate();
    EXPECT_EQ(log().Label3.caption(), "x");
    EXPECT_EQ(log().VScroll1.value(), slider);
    EXPECT_EQ(log().Label15[0].caption(), "510");
    EXPECT_EQ(s().PowerCommand[0], 51);
}

// Threshold comparisons without a board: the stop is an order on LE1's
// answers; H equal to the level does not stop, one less does; 0 is off; H2
// from noon.
TEST_F(Lfc3RegulationTest, StopsAboveTheThresholdOfTheTimeOfDayOnly) {
    startUp();
    s().SetpointLoaded[0] = 1;
    d().Text1.setText("80");
    d().Text2.setText("0");
    inputs("80", 100, 5, "11");
    regulate();
    EXPECT_EQ(s().RegulationStopped[0], 0);
    EXPECT_EQ(s().StartStopCommand[0], 0);

    // From noon H2 (0: off) is in force.
    inputs("81", 100, 5, "12");
    regulate();
    EXPECT_EQ(s().RegulationStopped[0], 0);
    EXPECT_EQ(s().StartStopCommand[0], 0);
    // A threshold that is no number reads as 0.
    d().Text2.setText("ab");
    regulate();
    EXPECT_EQ(s().RegulationStopped[0], 0);

    d().Text2.setText("80");
    regulate();
    EXPECT_EQ(s().RegulationStopped[0], 1);
    EXPECT_EQ(s().StartStopCommand[0], 2);
    EXPECT_EQ(s().SetpointLoaded[0], 0);
    EXPECT_EQ(s().LastStartStopEvent, 0);
    EXPECT_EQ(d().Label34.caption(), "OFF");
    EXPECT_EQ(d().Label34.backColor(), ColorFlash);
    EXPECT_EQ(d().Label33.caption(), "");
    EXPECT_EQ(historyWith("LE1  Stop LE (auto)"), 1);
    // The next ticks do not stop again; outputs go on.
    regulate();
    EXPECT_EQ(historyWith("LE1  Stop LE (auto)"), 1);
    EXPECT_EQ(d().Label27.caption(), "510");

    // Before noon H1 (80) decides; a level capped at 130 never passes 130.
    s().RegulationStopped[0] = 0;
    s().StartStopCommand[0] = 0;
    d().Text1.setText("130");
    inputs("255", 100, 5, "09");
    regulate();
    EXPECT_EQ(s().RegulationStopped[0], 0);
    d().Text1.setText("129");
    regulate();
    EXPECT_EQ(s().RegulationStopped[0], 1);
    EXPECT_EQ(d().Label33.caption(), "OFF");
    // Outside phase 5 nothing is stopped.
    s().RegulationStopped[0] = 0;
    setBoardPhase(0, 4);
    regulate();
    EXPECT_EQ(s().RegulationStopped[0], 0);
}

// On the board: LE1 is stopped when the light rises above H1, and started
// again with its parameter read once it is back at or below H1 in phase 0.
TEST_F(Lfc3RegulationTest, StopsAndRestartsLe1OnItsBoard) {
    startUp();
    le1Running(60);
    s().CurrentHourText = "10";
    s().CalReference[0] = 100;
    d().Text1.setText("70");
    d().Text2.setText("0");
    regulate();
    EXPECT_EQ(s().PowerCommand[0], 51);  // D 40 -> 440 -> 510
    EXPECT_TRUE(runUntil([&] { return engineBoard(0).power() == 51; }, 1000));

    lightTo(71);
    regulate();
    EXPECT_EQ(s().RegulationStopped[0], 1);
    EXPECT_EQ(d().Label33.caption(), "OFF");
    EXPECT_EQ(historyWith("LE1  Stop LE (auto)"), 1);
    ASSERT_TRUE(runUntil([&] { return KnownPhase(s(), 0) == 0; }, 20000));

    // Still too bright: waits.
    regulate();
    EXPECT_EQ(s().RegulationStopped[0], 1);
    EXPECT_EQ(historyWith("Starting LE (auto)"), 0);

    // An alarm stop holds LE1 off: the regulation does not start it.
    lightTo(70);
    DisarmAutomaticRestarts(s(), 0);
    regulate();
    EXPECT_EQ(s().RegulationStopped[0], 1);
    EXPECT_EQ(historyWith("Starting LE (auto)"), 0);
    RearmAutomaticRestarts(s(), 0);  // the operator chooses LE1's mode again

    regulate();
    EXPECT_EQ(s().RegulationStopped[0], 0);
    EXPECT_EQ(s().StartStopCommand[0], 1);
    EXPECT_EQ(d().Label33.caption(), "ON");
    EXPECT_EQ(d().Label33.backColor(), ColorStarted);
    EXPECT_EQ(s().LastStartStopEvent, 128);
    EXPECT_EQ(historyWith("LE1  Starting LE (auto)"), 1);
    EXPECT_TRUE(runUntil([&] { return s().LEPhase[0] == 5; }, 20000));
}

// The light back at H1 while LE1's board rests in its stopping phase after
// the regulation's stop: frames a line fault reads as phase 0 start
// nothing; the start, with its parameter read, comes once frames agree
// that the board is off.
TEST_F(Lfc3RegulationTest, Le1IsStartedAgainOnlyOnceFramesAgreeItsBoardIsOff) {
    startUp();
    sim::BoardConfig c = testConfig();
    c.stopPhaseMs = 20000;
    le1Running(60, c);
    s().CurrentHourText = "10";
    s().CalReference[0] = 100;
    d().Text1.setText("70");
    d().Text2.setText("0");
    lightTo(71);
    regulate();
    ASSERT_EQ(s().RegulationStopped[0], 1);
    ASSERT_TRUE(runUntil([&] { return engineBoard(0).phase() == 6; }, 2000));
    lightTo(60);
    for (int k = 0; k < 8; ++k) {
        engineBoard(0).advanceTo(loop.nowMs());
        engineBoard(0).injectSlotValue(sim::SlotPhase, 0);
        ASSERT_TRUE(runUntil([&] { return s().LEPhase[0] == 0; }, 1000));
        regulate();
        EXPECT_EQ(s().RegulationStopped[0], 1) << "started on a frame read as phase 0";
        runUntil([] { return false; }, 500);
    }
    EXPECT_EQ(engineBoard(0).phase(), 6);
    EXPECT_EQ(historyWith("Starting LE (auto)"), 0);
    ASSERT_TRUE(runUntil([&] { return KnownPhase(s(), 0) == 0; }, 30000));
    regulate();
    EXPECT_EQ(s().RegulationStopped[0], 0);
    EXPECT_EQ(historyWith("LE1  Starting LE (auto)"), 1);
    EXPECT_TRUE(runUntil([&] { return s().LEPhase[0] == 5; }, 20000));
}

// LE1 off as its frames agree, the last frame read as phase 3: the
// regulation's start is made, with its read, and LE1 runs again (its stop
// flag dropped only with a start made).
TEST_F(Lfc3RegulationTest, ANoisyFrameDoesNotLoseTheRegulationsStart) {
    startUp();
    sim::BoardConfig c = testConfig();
    c.stopPhaseMs = 2000;
    le1Running(60, c);
    s().CurrentHourText = "10";
    s().CalReference[0] = 100;
    d().Text1.setText("70");
    d().Text2.setText("0");
    lightTo(71);
    regulate();
    ASSERT_EQ(s().RegulationStopped[0], 1);
    ASSERT_TRUE(runUntil([&] { return KnownPhase(s(), 0) == 0; }, 30000));
    lightTo(60);
    engineBoard(0).advanceTo(loop.nowMs());
    engineBoard(0).injectSlotValue(sim::SlotPhase, 3);
    ASSERT_TRUE(runUntil([&] { return s().LEPhase[0] == 3; }, 1000));
    regulate();
    EXPECT_EQ(s().RegulationStopped[0], 0);
    EXPECT_EQ(historyWith("LE1  Starting LE (auto)"), 1);
    EXPECT_TRUE(runUntil([&] { return engineBoard(0).phase() == 5; }, 20000));
}

// A start that cannot be made now (LE1's port closed) is not shown or
// logged as made: the regulation keeps waiting to start LE1.
TEST_F(Lfc3RegulationTest, RestartWaitsWhileLe1CannotBeStarted) {
    startUp();
    d().Text1.setText("70");
    s().RegulationStopped[0] = 1;
    inputs("20", 100, 0, "10");
    regulate();
    EXPECT_EQ(s().RegulationStopped[0], 1);
    EXPECT_EQ(s().StartStopCommand[0], 0);
    EXPECT_EQ(d().Label33.caption(), "");
    EXPECT_EQ(historyWith("Starting LE (auto)"), 0);
    EXPECT_TRUE(handlerErrors.empty());
}

// LE1's gate opening or closing forgets a stop of the regulation, so that a
// new day's gate regulates LE1 afresh: too bright, it is stopped again.
TEST_F(Lfc3RegulationTest, GateEdgeForgetsTheRegulationStop) {
    startUp();
    d().Text1.setText("50");
    s().RegulationStopped[0] = 1;
    Lfc3GateEdge(s());
    EXPECT_EQ(s().RegulationStopped[0], 0);
    inputs("90", 100, 5, "08");
    regulate();
    EXPECT_EQ(s().RegulationStopped[0], 1);
    EXPECT_EQ(s().StartStopCommand[0], 2);
}

}  // namespace
}  // namespace le
