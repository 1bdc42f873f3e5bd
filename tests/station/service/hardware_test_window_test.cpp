// The hardware-test window on a started station with simulated boards: the
// engine choice, the test outputs and relays as the boards receive them,
// start and stop from the window, the close, and the window's reload by the
// main window's monitor.
#include <algorithm>
#include <string>

#include "common/start_life.h"
#include "common/alarm_relay.h"
#include "platform/paths.h"
#include "service/dravo_parameters_form.h"
#include "service/tests_materiel_form.h"
#include "state/colors.h"
#include "station/operation_fixture.h"

namespace le {
namespace {

constexpr Color LinkUp = rgb(0, 224, 0);
constexpr Color LinkDown = rgb(255, 0, 0);

struct HardwareTestWindowTest : OperationTest {
    TestsMaterielForm& w() { return station().TestsMateriel(); }

    // LE1..LE3 on boards with active ports, the other engines without.
    void threeEngines() {
        startUp();
        for (int i = 0; i < 3; ++i) addEngine(i);
        connect({0, 1, 2});
        w().show();
    }

    // The last answer each board received.
    const sim::AnswerBytes& received(int i) { return *engineBoard(i).lastAnswer(); }

    void writeSetpoints(const std::string& bytes) {
        ASSERT_TRUE(writeFileAtomic(programPath("ConsignePW2.ini"), bytes));
    }

    std::vector<ShownBox> boxes() { return Dialogs::instance().shown(); }

    // A press on an engine's name tile in the main window (the row menu it
    // pops up is left, as with Esc).
    void pressTile(int i) {
        MouseEvent e;
        e.button = 1;
        log().Label26[i].userMouseDown(e);
    }
    // "Hardward Tests" of the Functions menu.
    void openFromMenu() {
        ASSERT_TRUE(log().mnuTestMateriel.enabled());
        log().mnuTestMateriel.userClick();
    }
    // The engine indexes the window shows ticked.
    std::vector<int> ticked() {
        std::vector<int> out;
        for (int k = 0; k < 8; ++k)
            if (w().Option2[k].value()) out.push_back(k);
        return out;
    }
};

TEST_F(HardwareTestWindowTest, ChoosingAnEngineMarksItEverywhere) {
    threeEngines();
    writeSetpoints("50\r\n60\r\n87\r\n50\r\n50\r\n50\r\n50\r\n50\r\n");
    w().Option2[2].userClick();

    LogForm& l = log();
    EXPECT_EQ(l.Label26[2].backColor(), 65371);
    for (int k : {0, 1, 3, 7}) EXPECT_EQ(l.Label26[k].backColor(), ColorIdle) << k;
    EXPECT_EQ(s().SelectedLE, 3);
    EXPECT_EQ(station().DravoParameters().Label64.caption(), "LP Selected : 3");
    EXPECT_EQ(l.VScroll1.value(), 87);
    EXPECT_EQ(l.Label3.caption(), "870");
    for (int k = 0; k < 8; ++k) EXPECT_EQ(w().Option2[k].backColor(), k < 3 ? LinkUp : LinkDown) << k;
    EXPECT_TRUE(w().Check1.enabled());
    EXPECT_TRUE(w().Check2.enabled());
    for (int k = 0; k < 4; ++k) EXPECT_TRUE(w().Option1[k].enabled());

    advance(500);
    EXPECT_EQ(w().StartTestLE.caption(), "Start LE3");
    EXPECT_EQ(w().StoptTestLE.caption(), "Stop LE3");

    // The captions follow SelectedLE whoever changes it.
    s().SelectedLE = 5;
    advance(500);
    EXPECT_EQ(w().StartTestLE.caption(), "Start LE5");
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

// The window shows ticked the one engine its actions reach, whichever window
// selected it: a tile pressed before the window opened, the window closed by
// its close box and opened again, a tile pressed while it is open.
TEST_F(HardwareTestWindowTest, ShowsAndActsOnTheSelectedEngineThroughCloseReopenAndTilePress) {
    startUp();
    for (int i = 0; i < 3; ++i) addEngine(i);
    connect({0, 1, 2});
    pressTile(2);
    openFromMenu();
    EXPECT_TRUE(w().visible());
    EXPECT_EQ(ticked(), std::vector<int>{2});
    w().userClose();
    advance(500);  // the monitor loads it again, hidden
    openFromMenu();
    ASSERT_TRUE(w().visible());
    EXPECT_EQ(ticked(), std::vector<int>{2}) << "shown ticked again after the close box";
    EXPECT_EQ(w().StartTestLE.caption(), "Start LE3");
    EXPECT_TRUE(w().Option1[2].enabled());

    w().Option1[2].userClick();  // "Motor (M) On"
    advance(600);
    EXPECT_EQ(received(2)[31], 2);
    EXPECT_EQ(received(0)[31], 0);
    EXPECT_EQ(received(1)[31], 0);

    // A tile pressed while the window is open: the window shows that engine
    // at once, with "All Off" again, and what it drove for LE3 ends.
    w().Check1.userClick();
    pressTile(1);
    EXPECT_EQ(ticked(), std::vector<int>{1});
    EXPECT_EQ(w().StartTestLE.caption(), "Start LE2");
    EXPECT_TRUE(w().Option1[0].value());
    EXPECT_EQ(w().Check1.value(), 0);
    w().Option1[3].userClick();  // "FAN (V1, V2) On"
    advance(600);
    EXPECT_EQ(received(1)[31], 3);
    EXPECT_EQ(received(2)[31], 0);
    EXPECT_EQ(received(2)[6], 0);

    // LE7 and LE8 form an option group of their own: choosing LE7 leaves no
    // other engine ticked, and a tile of LE1 afterwards none but LE1.
    w().Option2[6].userClick();
    EXPECT_EQ(ticked(), std::vector<int>{6});
    EXPECT_EQ(s().SelectedLE, 7);
    pressTile(0);
    EXPECT_EQ(ticked(), std::vector<int>{0});
    w().Option1[1].userClick();  // "All On"
    advance(600);
    EXPECT_EQ(received(0)[31], 1);
    EXPECT_EQ(received(1)[31], 0);
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

TEST_F(HardwareTestWindowTest, EngineWithoutActivePortIsRedAndCannotBeTested) {
    threeEngines();
    w().Option2[4].userClick();
    EXPECT_EQ(w().Option2[4].backColor(), LinkDown);
    EXPECT_FALSE(w().Check1.enabled());
    EXPECT_FALSE(w().Check2.enabled());
    for (int k = 0; k < 4; ++k) EXPECT_FALSE(w().Option1[k].enabled());
    EXPECT_EQ(s().SelectedLE, 5);
    EXPECT_EQ(log().Label26[4].backColor(), 65371);

    // Start says why and leaves the start command alone.
    w().StartTestLE.userClick();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "The Port Com5 is not activated ! ");
    EXPECT_EQ(s().StartStopCommand[4], 0);
    EXPECT_TRUE(w().Timer3.enabled());
}

// The window is loaded hidden before any port opens: opened from the menu
// once LE1's port is active, its tests are usable at once, and they grey as
// the port closes.
TEST_F(HardwareTestWindowTest, TestsFollowThePortOfTheEngineShown) {
    startUp();
    addEngine(0);
    advance(1000);
    ASSERT_TRUE(station().TestsMateriel.loaded());
    ASSERT_FALSE(w().Check1.enabled());
    connect({0});
    openFromMenu();
    advance(400);
    EXPECT_TRUE(w().Check1.enabled());
    EXPECT_TRUE(w().Check2.enabled());
    for (int k = 0; k < 4; ++k) EXPECT_TRUE(w().Option1[k].enabled()) << k;
    connect({});
    advance(400);
    EXPECT_FALSE(w().Check1.enabled());
    for (int k = 0; k < 4; ++k) EXPECT_FALSE(w().Option1[k].enabled()) << k;
    EXPECT_TRUE(handlerErrors.empty());
}

// Each test output, the QTH relay and the stop reach the board with its next
// answer.
TEST_F(HardwareTestWindowTest, TestsReachTheBoard) {
    threeEngines();
    w().Option2[2].userClick();
    const struct {
        int option;
        int slot31;
    } outputs[] = {{1, 1}, {2, 2}, {3, 3}, {0, 0}};
    for (const auto& o : outputs) {
        w().Option1[o.option].userClick();
        advance(600);
        EXPECT_EQ(received(2)[31], o.slot31) << w().Option1[o.option].caption();
        EXPECT_EQ(engineBoard(2).testOutputs(), o.slot31);
    }
    EXPECT_EQ(received(1)[31], 0);

    w().Check1.userClick();
    advance(1000);  // three relay resets of the main window pass
    EXPECT_EQ(received(2)[6], 1);
    EXPECT_EQ(engineBoard(2).qthRelay(), 1);
    w().Check1.userClick();
    advance(600);
    EXPECT_EQ(received(2)[6], 0);

    w().StoptTestLE.userClick();
    advance(600);
    EXPECT_EQ(received(2)[2], 2);
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

// While the alarm box is ticked the relay test is active, so the relay reset
// of the main window (every 300 ms with all engines off) leaves the relay
// on; unticking ends the test and only the test's own request.
TEST_F(HardwareTestWindowTest, AlarmRelayBoxHoldsTheRelayUntilUnticked) {
    threeEngines();
    w().Option2[1].userClick();
    w().Check2.userClick();
    EXPECT_EQ(s().RelayTestActive, 1);
    advance(1500);
    EXPECT_TRUE(alarmRelayRequested(s(), 1));
    EXPECT_EQ(received(1)[8], 1);
    EXPECT_EQ(engineBoard(1).alarmRelay(), 1);

    // Another source wanting the relay keeps it on after the test ends.
    requestAlarmRelay(s(), RelaySource::Lfc, 1, true);
    w().Check2.userClick();
    EXPECT_EQ(s().RelayTestActive, 0);
    EXPECT_TRUE(alarmRelayRequested(s(), 1));
    requestAlarmRelay(s(), RelaySource::Lfc, 1, false);
    EXPECT_FALSE(alarmRelayRequested(s(), 1));
    advance(600);
    EXPECT_EQ(received(1)[8], 0);

    // A box holds the relay of the engine it was ticked for, even when
    // another window has selected another engine meanwhile.
    w().Check1.userClick();
    w().Check2.userClick();
    s().SelectedLE = 3;
    w().Check1.userClick();
    w().Check2.userClick();
    EXPECT_EQ(s().QthRelayCommand[1], 0);
    EXPECT_FALSE(alarmRelayRequested(s(), 1));
    EXPECT_EQ(s().QthRelayCommand[2], 0);
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

// Switching the engine and closing the window end every test output and
// relay the window started, whichever engine is selected by then.
TEST_F(HardwareTestWindowTest, SwitchAndCloseEndWhatTheWindowDrove) {
    threeEngines();
    w().Option2[0].userClick();
    w().Option1[1].userClick();
    w().Option2[1].userClick();
    EXPECT_EQ(s().SpecialCommand[0], 0);
    EXPECT_TRUE(w().Option1[0].value()) << "the window shows what is commanded";

    // LE2 from the window, then LE3 after a tile click elsewhere selected it.
    w().Option1[1].userClick();
    w().Check1.userClick();
    w().Check2.userClick();
    s().SelectedLE = 3;
    w().Option1[2].userClick();
    advance(600);
    EXPECT_EQ(received(1)[31], 1);
    EXPECT_EQ(received(2)[31], 2);
    EXPECT_EQ(received(1)[6], 1);
    EXPECT_EQ(received(1)[8], 1);

    w().userClose();
    EXPECT_EQ(s().RelayTestActive, 0);
    EXPECT_EQ(s().IoPanelShown, 0);
    advance(600);
    for (int i : {0, 1, 2}) {
        EXPECT_EQ(received(i)[31], 0) << i;
        EXPECT_EQ(engineBoard(i).testOutputs(), 0) << i;
    }
    EXPECT_EQ(received(1)[6], 0);
    EXPECT_EQ(received(1)[8], 0);
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

TEST_F(HardwareTestWindowTest, StartFromTheWindowOnlyFromPhaseZeroInStep) {
    threeEngines();
    engineBoard(1).setSyncValue(99);
    advance(1000);
    w().Option2[1].userClick();
    w().StartTestLE.userClick();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "LE2 sends no valid frame ! ");
    EXPECT_EQ(s().StartStopCommand[1], 0);

    // LE3 starts through its parameter read, from the event loop once the
    // click has ended, and runs.
    w().Option2[2].userClick();
    w().StartTestLE.userClick();
    EXPECT_TRUE(StartUnderWay(s(), 2));
    advance(6000);
    EXPECT_EQ(s().StartStopCommand[2], 1);
    ASSERT_EQ(s().LEPhase[2], 5);
    const auto entries = historyEntries();
    EXPECT_NE(std::find(entries.begin(), entries.end(), "000    LE3  Starting LE "), entries.end());

    // Start while it runs changes nothing and says why; Stop acts in any phase.
    const long long before = loop.nowMs();
    w().StartTestLE.userClick();
    ASSERT_EQ(boxes().size(), 2u);
    EXPECT_EQ(boxes()[1].text, "LE is not in phase 0 \nLE3 is in phase 5: stop LE3 first, then try again ");
    EXPECT_EQ(s().StartStopCommand[2], 1);
    advance(600);
    for (const Answer& a : answersFrom(2, before)) EXPECT_NE(a.bytes[0], 2) << "no second read";
    w().StoptTestLE.userClick();
    advance(600);
    EXPECT_EQ(received(2)[2], 2);
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

// A missing file, a missing item or one the slider does not take leaves the
// slider as it was.
TEST_F(HardwareTestWindowTest, StoredSetpointIsCheckedBeforeItMovesTheSlider) {
    threeEngines();
    const struct {
        const char* file;  // nullptr: no file
        int expected;
    } cases[] = {
        {"50\r\n60\r\n87\r\n", 87},
        {"50\r\n60\r\n 99.6 \r\n", 100},
        {nullptr, 77},
        {"50\r\n60\r\n", 77},
        {"50\r\n60\r\nabc\r\n", 77},
        {"50\r\n60\r\n200\r\n", 77},
        {"50\r\n60\r\n29\r\n", 77},
        {"50\r\n60\r\n\r\n", 77},
    };
    for (const auto& c : cases) {
        w().Option2[0].userClick();
        log().VScroll1.setValue(77);
        removeFile(programPath("ConsignePW2.ini"));
        if (c.file) writeSetpoints(c.file);
        w().Option2[2].userClick();
        EXPECT_EQ(log().VScroll1.value(), c.expected) << (c.file ? c.file : "(no file)");
        EXPECT_EQ(s().SelectedLE, 3);
    }
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

TEST_F(HardwareTestWindowTest, MenuOpensItAndTheMonitorReloadsItAfterClose) {
    startUp();
    EXPECT_NE(station().TestsMateriel.peek(), nullptr) << "loaded hidden in the first second";
    EXPECT_FALSE(w().visible());
    log().mnuTestMateriel.setEnabled(true);
    log().mnuTestMateriel.userClick();
    EXPECT_TRUE(w().visible());

    w().Option2[3].userClick();
    w().Check9.userClick();
    w().userClose();
    EXPECT_EQ(station().TestsMateriel.peek(), nullptr);
    advance(500);
    ASSERT_NE(station().TestsMateriel.peek(), nullptr);
    TestsMaterielForm& again = *station().TestsMateriel.peek();
    EXPECT_FALSE(again.visible());
    // The engine still selected is the one shown, alone.
    EXPECT_EQ(ticked(), std::vector<int>{3});
    EXPECT_TRUE(again.Option1[0].value());
    EXPECT_EQ(again.Check9.value(), 0);
    EXPECT_EQ(again.Timer3.interval(), 500);
    EXPECT_TRUE(again.Timer3.enabled());

    // Not while the selected engine is not in phase 0.
    s().LEPhase[0] = 5;
    s().SelectedLE = 1;
    log().mnuTestMateriel.setEnabled(true);
    log().mnuTestMateriel.userClick();
    EXPECT_FALSE(again.visible());
    ASSERT_FALSE(Dialogs::instance().shown().empty());
    EXPECT_EQ(Dialogs::instance().shown().back().text,
              "Tests can be done when phase (0)! \nLE1 is in phase 5: stop LE1 first, then try again ");
    s().LEPhase[0] = 0;
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

}  // namespace
}  // namespace le
