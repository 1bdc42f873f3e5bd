// The QTH alarm window: the monitor's display, the alarm test on the watched
// engine's four channels, the three-second confirmation, the reports and the
// collective stop, the reset, the release in phase 6, the blink, and "Quit".
#include <string>
#include <vector>

#include "common/alarm_relay.h"
#include "operation/engine_start.h"
#include "operation/halogen_form.h"
#include "operation/qth_alarm.h"
#include "shell/boite_dialogue_form.h"
#include "shell/software_settings_form.h"
#include "platform/paths.h"
#include "station/operation_fixture.h"

namespace le {
namespace {

struct QthAlarmTest : OperationTest {
    HalogenForm& halogen() { return station().Halogen(); }

    // A started station with the QTH option ticked: without it the main
    // window hides the QTH alarm's menu items.
    void startUp() {
        OperationTest::startUp();
        station().SoftwareSettings().Check5.setValue(1);
        advance(100);
    }

    // A started station (no boards: the test sets phases and channel
    // values itself) whose QTH window watches engine index e on the channels
    // given, threshold 100, every channel reading 200, the engine in phase 5
    // with its QTH relay on from now.
    void watchRunning(int e, std::vector<int> channels = {0, 1, 2, 3}) {
        startUp();
        HalogenForm& w = halogen();
        w.engineItem(e).userClick();
        for (int k : channels) w.Check1[k].setValue(1);
        w.VScroll1.setValue(100);
        for (int k = 0; k < QthChannelCount; ++k) setChannel(e, k, 200);
        s().LEPhase[e] = 5;
        s().QthRelayCommand[e] = 1;
    }
    void setChannel(int e, int k, int value) {
        Byte* cells[] = {&s().VisValue[e], &s().IrValue[e], &s().RhValue[e], &s().Ad13Value[e]};
        *cells[k] = value;
    }
    void armQth() { log().mnuAlarmHalogen.userClick(); }
    // The QTH window's requests of LE1..LE6 all on (1) or all off (0), and
    // so what their answers carry, no other source asking.
    bool alarmRelaysOfSix(int value) {
        for (int i = 0; i < 6; ++i)
            if (alarmRelayRequestedBy(s(), RelaySource::Qth, i) != (value == 1) ||
                alarmRelayRequested(s(), i) != (value == 1))
                return false;
        return true;
    }
    std::vector<std::string> qthHistory() {
        std::vector<std::string> out;
        for (const std::string& e : historyEntries())
            if (e.find("QTH-Alarm") != std::string::npos) out.push_back(e);
        return out;
    }
    bool warningShown() { return station().BoiteDialogue.loaded() && station().BoiteDialogue.peek()->visible(); }
};

// Only a value strictly below the threshold is an alarm; 255 (no reading)
// never is. Before the confirmation the icon is all it shows.
TEST_F(QthAlarmTest, ValueBelowThresholdShowsTheIconOnlyBeforeConfirmation) {
    watchRunning(1, {0});
    armQth();
    struct Case {
        int value, threshold;
        bool alarm;
    };
    for (const Case& c :
         {Case{100, 100, false}, Case{99, 100, true}, Case{255, 255, false}, Case{254, 255, true}, Case{0, 1, true}}) {
        halogen().VScroll1.setValue(c.threshold);
        setChannel(1, 0, c.value);
        advance(100);
        EXPECT_EQ(halogen().Picture5.visible(), c.alarm) << c.value << " / " << c.threshold;
        EXPECT_EQ(halogen().Label78[0].caption(), std::to_string(c.value));
        EXPECT_EQ(halogen().Label78[4].caption(), std::to_string(c.threshold));
    }
    // Half a second in phase 5 with the relay on: no relays, no report.
    EXPECT_TRUE(alarmRelaysOfSix(0));
    EXPECT_TRUE(qthHistory().empty());
    EXPECT_FALSE(log().Timer16.enabled());
    EXPECT_EQ(s().ShtLEChosen, 1);
    EXPECT_EQ(s().ShtSourceChosen, 1);
    EXPECT_TRUE(handlerErrors.empty());
}

// A confirmed, armed alarm: relays of LE1..LE6 on, each channel reported
// once (list line in the list's colour, history, caption, warning box) and
// the collective stop started; a second channel is reported on its own.
TEST_F(QthAlarmTest, ConfirmedArmedAlarmReportsEachChannelOnceAndStartsTheCollectiveStop) {
    watchRunning(1);
    armQth();
    log().List4.setForeColor(33023);
    advance(3100);
    ASSERT_EQ(s().QthAlarmConfirmed, 1);
    setChannel(1, 2, 40);
    const int lines = log().List4.listCount();
    advance(100);
    EXPECT_TRUE(alarmRelaysOfSix(1));
    EXPECT_FALSE(alarmRelayRequested(s(), 6));
    ASSERT_EQ(log().List4.listCount(), lines + 1);
    EXPECT_EQ(log().List4.list(lines), "AD2  QTH-Alarm Lamp ");
    EXPECT_EQ(log().List4.foreColor(), 33023);
    EXPECT_EQ(qthHistory(), std::vector<std::string>{"000    AD2  QTH-Alarm Lamp "});
    EXPECT_EQ(s().HistoCode, "0");
    EXPECT_EQ(log().mnuAlarmHalogen.caption(), "QTH-Lamp *");
    EXPECT_EQ(station().BoiteDialogue().Label2.caption(), "LE2 QTH-Lamp");
    EXPECT_TRUE(warningShown());
    EXPECT_EQ(s().QthChannelReported[2], 1);
    EXPECT_TRUE(log().Timer16.enabled());

    advance(1000);  // still low: no second report
    EXPECT_EQ(qthHistory().size(), 1u);
    setChannel(1, 0, 10);
    setChannel(1, 3, 10);  // two more in one tick: each on its own
    advance(100);
    EXPECT_EQ(qthHistory(), (std::vector<std::string>{"000    AD2  QTH-Alarm Lamp ", "000    AD0  QTH-Alarm Lamp ",
                                                      "000    AD3  QTH-Alarm Lamp "}));
    EXPECT_TRUE(handlerErrors.empty());
}

// Not armed in the main window: icon and alarm relays, nothing else.
TEST_F(QthAlarmTest, UnarmedConfirmedAlarmSwitchesRelaysWithoutReport) {
    watchRunning(0, {1});
    setChannel(0, 1, 5);
    const int lines = log().List4.listCount();
    advance(3200);
    EXPECT_TRUE(halogen().Picture5.visible());
    EXPECT_TRUE(alarmRelaysOfSix(1));
    EXPECT_EQ(log().List4.listCount(), lines);
    EXPECT_TRUE(qthHistory().empty());
    EXPECT_FALSE(warningShown());
    EXPECT_FALSE(log().Timer16.enabled());
    EXPECT_EQ(s().QthChannelReported[1], 0);
    // A channel that is not ticked is not tested.
    EXPECT_FALSE(halogen().Picture1[0].visible());
    EXPECT_FALSE(halogen().Label78[0].visible());
    EXPECT_TRUE(halogen().Label78[1].visible());
}

// "Reset Alarm" (and the icon's click areas) hide the icon, write the reset
// file and release the relays; a lasting alarm comes back at the next tick
// without a second report.
TEST_F(QthAlarmTest, ResetWhileTheChannelStaysLow) {
    watchRunning(3, {0});
    armQth();
    setChannel(3, 0, 1);
    advance(3200);
    ASSERT_EQ(qthHistory().size(), 1u);
    for (Control* reset : std::vector<Control*>{&halogen().mnuResetAlarm, &halogen().Picture5, &halogen().Picture3[1]}) {
        reset->userClick();
        EXPECT_FALSE(halogen().Picture5.visible());
        EXPECT_TRUE(alarmRelaysOfSix(0));
        EXPECT_EQ(readFileBytes(hostPath("C:\\WINDOWS\\Dialogue.txt")).value_or("missing"), "\"\"\r\n");
        advance(100);
        EXPECT_TRUE(halogen().Picture5.visible());
        EXPECT_TRUE(alarmRelaysOfSix(1));
    }
    EXPECT_EQ(qthHistory().size(), 1u);
    EXPECT_EQ(s().QthChannelReported[0], 1);
}

// Leaving phase 5 or switching the relay off drops the confirmation; a new
// run needs three more seconds.
TEST_F(QthAlarmTest, ConfirmationNeedsThreeSecondsOfRunningWithTheRelayOn) {
    watchRunning(0, {0});
    EXPECT_EQ(halogen().caption(), "  QTH Alarm Control");
    advance(100);
    EXPECT_EQ(halogen().caption(), "  QTH Alarm Control  (QTH=ON)");
    advance(3000);
    ASSERT_EQ(s().QthAlarmConfirmed, 1);
    s().QthRelayCommand[0] = 0;
    advance(100);
    EXPECT_EQ(s().QthAlarmConfirmed, 0);
    EXPECT_EQ(halogen().caption(), "  QTH Alarm Control  (QTH=OFF)");
    EXPECT_FALSE(halogen().Timer2.enabled());  // the countdown ended with the condition
    advance(3000);
    s().QthRelayCommand[0] = 1;
    setChannel(0, 0, 3);
    advance(2800);
    EXPECT_EQ(s().QthAlarmConfirmed, 0);
    EXPECT_TRUE(alarmRelaysOfSix(0));
    advance(400);  // three seconds after the first tick that saw it
    EXPECT_EQ(s().QthAlarmConfirmed, 1);
    EXPECT_TRUE(alarmRelaysOfSix(1));
}

// Phase 6 of the watched engine releases the QTH and alarm relays of all six
// engines, other running engines included; LE7 and LE8 are left.
TEST_F(QthAlarmTest, PhaseSixOfTheWatchedEngineReleasesAllSixRelays) {
    watchRunning(2, {0});
    setChannel(2, 0, 1);
    advance(3200);
    ASSERT_TRUE(alarmRelaysOfSix(1));
    for (int i = 0; i < EngineCount; ++i) s().QthRelayCommand[i] = 1;
    requestAlarmRelay(s(), RelaySource::HardwareTest, 6, true);
    s().LEPhase[2] = 6;
    advance(100);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(s().QthRelayCommand[i], 0) << i;
    EXPECT_TRUE(alarmRelaysOfSix(0));
    EXPECT_EQ(s().QthRelayCommand[6], 1);
    EXPECT_TRUE(alarmRelayRequested(s(), 6));
    EXPECT_FALSE(halogen().Picture5.visible());
    EXPECT_EQ(s().QthAlarmConfirmed, 0);
}

// The highest-numbered ticked item is watched, hidden or not; items show only
// for engines activated in the settings; with no item ticked the engine
// taken at start-up stays, and the test waits for a choice.
TEST_F(QthAlarmTest, WatchedEngineAndItemVisibility) {
    startUp();
    HalogenForm& w = halogen();
    station().SoftwareSettings().Check1[1].setValue(1);
    station().SoftwareSettings().Check1[4].setValue(1);
    advance(100);
    EXPECT_EQ(s().AlarmActiveLE, 0);
    EXPECT_EQ(s().QthLEChosen, 0);
    w.Check1[0].setValue(1);
    w.VScroll1.setValue(100);
    s().LEPhase[0] = 5;
    s().QthRelayCommand[0] = 1;
    advance(200);
    EXPECT_FALSE(w.Picture5.visible());  // no engine chosen yet
    s().QthLEChosen = 1;                 // as the SHT window's tick does
    advance(100);
    EXPECT_TRUE(w.Picture5.visible());

    w.engineItem(4).userClick();
    w.engineItem(1).userClick();
    EXPECT_EQ(s().AlarmActiveLE, 1);  // the click itself
    station().SoftwareSettings().Check1[4].setValue(0);
    advance(100);
    EXPECT_EQ(s().AlarmActiveLE, 4);  // the tick: the highest ticked item
    EXPECT_TRUE(w.engineItem(1).visible());
    EXPECT_FALSE(w.engineItem(4).visible());
    EXPECT_TRUE(w.engineItem(4).checked());
    EXPECT_FALSE(w.Picture5.visible());  // LE5 is not running
}

// The armed text blinks: shown 500 ms in every second; disarming blanks it.
TEST_F(QthAlarmTest, ArmedTextBlinks) {
    startUp();
    armQth();
    const std::string blank(18, ' ');
    std::vector<std::string> seen;
    for (int n = 0; n < 6; ++n) {
        advance(250);
        seen.push_back(halogen().Label2.caption());
        advance(250);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"", blank, "QTH-Lamp Activated", blank, "QTH-Lamp Activated", blank}));
    armQth();  // disarms
    advance(2000);
    EXPECT_EQ(halogen().Label2.caption(), blank);
}

// "Quit" saves the threshold and the state, resets the alarm and hides the
// window, which goes on ticking; the start-up reads the files back. Each of
// the state's ten lines differs from the lines beside it.
TEST_F(QthAlarmTest, QuitSavesBothFilesAndKeepsTicking) {
    watchRunning(4, {2});
    halogen().engineItem(0).userClick();
    halogen().engineItem(2).userClick();
    halogen().Check1[0].setValue(2);  // grey counts as ticked
    halogen().VScroll1.setValue(137);
    setChannel(4, 2, 2);
    advance(3200);
    halogen().show();
    halogen().mnuQuit.userClick();
    EXPECT_EQ(file("Consigne.ini"), "137\r\n");
    std::string expected;
    for (const char* line : {"1", "0", "1", "0", "1", "0", "1", "0", "1", "0"}) expected += std::string(line) + "\r\n";
    for (int k = 0; k < 8; ++k) expected += "0\r\n";
    EXPECT_EQ(file("StatusHalogen.ini"), expected);
    EXPECT_FALSE(halogen().visible());
    EXPECT_TRUE(station().Halogen.loaded());
    EXPECT_TRUE(alarmRelaysOfSix(0));
    advance(100);
    EXPECT_TRUE(halogen().Picture5.visible());  // still supervising, hidden
    EXPECT_TRUE(alarmRelaysOfSix(1));
    EXPECT_TRUE(handlerErrors.empty());
}

// With a simulated board: a running LE1 with its QTH lamps on and AD3
// ticked (the board reports 0 there) raises the alarm three seconds on; the
// board gets the alarm relay and the collective stop stops it.
TEST_F(QthAlarmTest, RunningBoardGetsAlarmRelayAndIsStopped) {
    startUp();
    addEngine(0);
    connect({0});
    station().SoftwareSettings().Check1[0].setValue(1);
    ASSERT_TRUE(LectParamStamp(station(), 0));
    advance(4000);
    ASSERT_EQ(s().LEPhase[0], 5);
    HalogenForm& w = halogen();
    w.engineItem(0).userClick();
    w.Check1[3].setValue(1);
    w.VScroll1.setValue(50);
    armQth();
    s().QthRelayCommand[0] = 1;
    advance(1000);
    EXPECT_EQ(engineBoard(0).qthRelay(), 1);
    EXPECT_EQ(engineBoard(0).alarmRelay(), 0);
    advance(3000);
    EXPECT_EQ(engineBoard(0).alarmRelay(), 1);
    EXPECT_EQ(qthHistory(), std::vector<std::string>{"000    AD3  QTH-Alarm Lamp "});
    advance(2000);
    EXPECT_EQ(s().StartStopCommand[0], 2);
    EXPECT_EQ(answersFrom(0).back().bytes[2], 2);
    EXPECT_TRUE(handlerErrors.empty());
}

}  // namespace
}  // namespace le
