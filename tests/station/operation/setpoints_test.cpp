// Power and motor-speed setpoints reaching a running board, the freeze and
// its end, "Single LE" and the setpoint file, the power panel's refresh and
// the QTH switch restored at start-up.
#include <algorithm>

#include "common/alarm_relay.h"
#include "common/error_log.h"
#include "operation/engine_start.h"
#include "operation/setpoints.h"
#include "platform/line_item_file.h"
#include "platform/color.h"
#include "shell/saisie_form.h"
#include "shell/software_settings_form.h"
#include "state/colors.h"
#include "station/operation_fixture.h"

namespace le {
namespace {

struct OperationSetpointsTest : OperationTest {
    // LE1 started through its read and running, its setpoint taken.
    sim::Board& runningLE1() {
        startUp();
        sim::Board& b = addEngine(0);
        connect({0});
        EXPECT_TRUE(LectParamStamp(station(), 0));
        advance(5000);  // phase 5, and the status refresh has seen it
        EXPECT_EQ(s().LEPhase[0], 5);
        return b;
    }
    void writeSetpointFile(const std::string& bytes) {
        ASSERT_TRUE(writeFileAtomic(programPath("ConsignePW2.ini"), bytes));
    }
};

TEST_F(OperationSetpointsTest, SetAllAndMotorSpeedReachTheRunningBoard) {
    sim::Board& board = runningLE1();
    ASSERT_EQ(s().SelectedLE, 1);
    ASSERT_TRUE(log().CopiePWSlider.enabled());  // LE1's setpoint is taken

    log().VScroll1.setValue(130);
    EXPECT_EQ(log().Label3.caption(), "1300");
    log().CopiePWSlider.userClick();
    std::string eight;
    for (int i = 0; i < 8; ++i) eight += " 130 \r\n";
    EXPECT_EQ(file("ConsignePW2.ini"), eight);
    EXPECT_EQ(log().CopiePWSlider.backColor(), ColorRunning);
    const long long t0 = loop.nowMs();
    advance(1000);
    for (const Answer& a : answersFrom(0, t0)) EXPECT_EQ(a.bytes[4], 130);
    EXPECT_EQ(board.power(), 130);
    advance(600);
    EXPECT_EQ(log().CopiePWSlider.backColor(), ColorBarIdle);

    Form::hooks().modal = [](Form& f) {
        if (f.name() != "Saisie") return;
        auto& box = static_cast<SaisieForm&>(f);
        box.Text1.setText("3000");
        box.ValidationSaisie.userClick();
    };
    log().Label9.userClick();
    EXPECT_EQ(s().MotorSpeedCommand[0], 100);
    const long long t1 = loop.nowMs();
    advance(1000);
    ASSERT_FALSE(answersFrom(0, t1).empty());
    for (const Answer& a : answersFrom(0, t1)) EXPECT_EQ(a.bytes[24], 100);
    EXPECT_EQ(board.motorSpeedCommand(), 100);
    EXPECT_TRUE(handlerErrors.empty());
}

// "Freeze": service code 1 with special command 4 until the board has
// acknowledged; thirty seconds later the end of the freeze, code 0 with 4.
TEST_F(OperationSetpointsTest, FreezeAndItsEndThirtySecondsLater) {
    sim::Board& board = runningLE1();
    const long long t0 = loop.nowMs();
    log().mnuRegulateActive.userClick();
    EXPECT_TRUE(log().mnuRegulateActive.checked());
    advance(2000);
    const auto sent = answersFrom(0, t0);
    ASSERT_GE(sent.size(), 3u);
    EXPECT_EQ(sent[0].bytes[12], 1);
    EXPECT_EQ(sent[0].bytes[31], 4);
    bool acknowledged = false;
    for (const Answer& a : sent) {
        if (a.bytes[31] == 0) acknowledged = true;
        if (!acknowledged) {
            EXPECT_EQ(a.bytes[12], 1);
        }
    }
    EXPECT_TRUE(acknowledged);
    EXPECT_TRUE(board.frozen());
    EXPECT_EQ(s().SpecialCommand[0], 0);

    advance(30000 - 2000 - 1);
    EXPECT_EQ(s().ServiceCode[0], 1);
    advance(1);
    EXPECT_EQ(s().ServiceCode[0], 0);
    EXPECT_EQ(s().SpecialCommand[0], 4);
    EXPECT_FALSE(log().mnuRegulateActive.checked());
    EXPECT_FALSE(log().Timer63.enabled());
    const long long t1 = loop.nowMs();
    advance(600);
    const auto end = answersFrom(0, t1);
    ASSERT_FALSE(end.empty());
    EXPECT_EQ(end[0].bytes[12], 0);
    EXPECT_EQ(end[0].bytes[31], 4);
    advance(1000);
    EXPECT_FALSE(board.frozen());
}

// "Single LE" rewrites the selected engine's line; the other lines are
// written back as read, values outside 30..130 taken to the nearest limit; an
// item that is no number or missing keeps the engine's present setpoint.
// Each such item is logged once.
TEST_F(OperationSetpointsTest, SingleLeChangesOnlyTheSelectedEnginesLine) {
    errorsExpected = true;  // the bad items are logged
    startUp();
    writeSetpointFile("20\r\n200\r\n50\r\nabc\r\n60\r\n70\r\n80\r\n");  // seven items, one no number
    s().PowerSetpoint[3] = 55;
    s().PowerSetpoint[7] = 45;
    s().SelectedLE = 3;
    log().VScroll1.setEnabled(true);
    log().PWIndividuel.setEnabled(true);
    log().VScroll1.setValue(70);
    const int lines = log().List4.listCount();

    log().PWIndividuel.userClick();
    EXPECT_EQ(file("ConsignePW2.ini"), " 30 \r\n 130 \r\n 70 \r\n 55 \r\n 60 \r\n 70 \r\n 80 \r\n 45 \r\n");
    EXPECT_EQ(s().PowerCommand[2], 70);
    EXPECT_EQ(log().Label15[2].caption(), "700");
    EXPECT_EQ(log().Label15[1].caption(), "1300");
    // The bad items are logged once, in one line for the file naming each,
    // under the routine that reads it; the error list gets that line, the
    // history none.
    std::vector<std::string> logged;
    for (const std::string& line : splitLines(file(ErrorLogName))) logged.push_back(line.substr(line.find(" | ") + 3));
    const std::string said = "ConsignePW2.ini: 4 power setpoints could not be taken: LE1 power setpoint 20 out of "
                             "range (30-130), 30 used; LE2 power setpoint 200 out of range (30-130), 130 used; LE4 "
                             "power setpoint \"abc\" is no number, 55 used; LE8 power setpoint missing, 45 used";
    EXPECT_EQ(logged, (std::vector<std::string>{"Log | ReadPowerSetpoints | " + said}));
    EXPECT_EQ(std::vector<std::string>(log().List4.items().begin() + lines, log().List4.items().end()),
              std::vector<std::string>{" Error in Log.ReadPowerSetpoints: " + said});
    for (const std::string& entry : historyEntries()) EXPECT_EQ(entry.find("ConsignePW2.ini"), std::string::npos);
    EXPECT_EQ(log().PWIndividuel.backColor(), ColorRunning);
    log().VScroll1.setValue(80);
    EXPECT_EQ(log().PWIndividuel.backColor(), ColorIdle);
    EXPECT_EQ(log().Label3.caption(), "800");
}

// The panel follows the selected engine's setpoint; the QTH switch also
// follows its phase outside operator mode; with every engine off the relay
// commands are cleared unless a relay test runs.
TEST_F(OperationSetpointsTest, PanelRefreshAndRelayClearing) {
    startUp();
    station().SoftwareSettings().Check5.setValue(1);  // QTH option
    s().SelectedLE = 2;
    struct Case {
        int accessMode, setpointLoaded, phase;
        bool panel, qth;
    };
    const Case cases[] = {
        {OperatorMode, 1, 5, true, true}, {OperatorMode, 0, 5, false, false},
        {ServiceMode, 0, 5, false, true},  {ServiceMode, 1, 0, true, false},
        {ServiceMode, 1, 6, true, false},  {ServiceMode, 1, 3, true, true},
        {ServiceMode, 0, 3, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.accessMode << " " << c.setpointLoaded << " " << c.phase);
        s().AccessMode = c.accessMode;
        s().SetpointLoaded[1] = c.setpointLoaded;
        s().LEPhase[1] = c.phase;
        advance(300);
        EXPECT_EQ(log().VScroll1.enabled(), c.panel);
        EXPECT_EQ(log().PWIndividuel.enabled(), c.panel);
        EXPECT_EQ(log().CopiePWSlider.enabled(), c.panel);
        EXPECT_EQ(log().CommHalOperator.visible(), c.qth);
    }

    s().LEPhase[1] = 0;
    s().QthRelayCommand[2] = 1;
    requestAlarmRelay(s(), RelaySource::Sht, 7, true);
    requestAlarmRelay(s(), RelaySource::HardwareTest, 3, true);
    s().RelayTestActive = 1;
    advance(300);
    EXPECT_EQ(s().QthRelayCommand[2], 1);
    EXPECT_TRUE(alarmRelayRequested(s(), 7));
    s().RelayTestActive = 0;
    advance(300);
    EXPECT_EQ(s().QthRelayCommand[2], 0);
    // Every source's request is cleared.
    EXPECT_FALSE(alarmRelayRequested(s(), 7));
    EXPECT_FALSE(alarmRelayRequested(s(), 3));
}

// StartHalogen.ini holding "1" at start-up: 20 s later the switch shows the
// lamps on and their relays are set, until the refresh clears them again
// while every engine is off.
TEST_F(OperationSetpointsTest, QthSwitchRestoredAtStartUp) {
    ASSERT_TRUE(LineItemWriter().text("1").save("C:\\Station\\StartHalogen.ini"));
    int relaysSet = 0;
    station().Log();
    log().Timer15.onTimer = [this, &relaysSet, restore = log().Timer15.onTimer] {
        restore();
        for (int i = 0; i < 8; ++i) relaysSet += s().QthRelayCommand[i];
    };
    advance(19000);
    EXPECT_EQ(s().QthStarted, 0);
    advance(2000);
    EXPECT_EQ(relaysSet, 6);
    EXPECT_EQ(s().QthStarted, 1);
    EXPECT_EQ(log().CommHalOperator.caption(), "QTH-Stop");
    EXPECT_EQ(log().CommHalOperator.backColor(), ColorArmed);
    EXPECT_EQ(s().QthRelayCommand[0], 0);  // cleared by the refresh since
    EXPECT_FALSE(log().Timer15.enabled());
}

// A damaged StartHalogen.ini: the switch stays off and the file is said once
// when the restore reads it.
TEST_F(OperationSetpointsTest, ADamagedQthSwitchFileLeavesTheSwitchOffAndIsSaidOnce) {
    errorsExpected = true;
    ASSERT_TRUE(LineItemWriter().text("1E+309").save("C:\\Station\\StartHalogen.ini"));
    station().Log();
    advance(21000);
    EXPECT_EQ(s().QthStarted, 0);
    EXPECT_NE(log().CommHalOperator.caption(), "QTH-Stop");
    EXPECT_EQ(splitLines(file(ErrorLogName)),
              std::vector<std::string>{"14/12/2026 08:00:20 | Log | Timer15.Timer | StartHalogen.ini: \"1E+309\" is not 0 "
                                       "or 1, the QTH switch stays off"});
    EXPECT_TRUE(handlerErrors.empty());
}

}  // namespace
}  // namespace le
