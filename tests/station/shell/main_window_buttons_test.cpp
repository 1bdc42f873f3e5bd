// The main window's buttons and clickable labels: the QTH switch, "Set All
// LE", the "PWR in" reload, the limit-line headers, the LFC reference cells,
// the thermometer selector and the motor speed input.
#include <gtest/gtest.h>

#include <string>

#include "station/main_window_fixture.h"
#include "platform/dialogs.h"
#include "scheduler/ref_level_trig_lfc3_form.h"
#include "service/dravo_parameters_form.h"
#include "shell/saisie_form.h"
#include "shell/temp_indicator.h"
#include "state/colors.h"

namespace le {
namespace {

constexpr Color SelectorIdle = 16777152;

// The tests drive the window through its controls and then read back the shared state s(), the
// control captions and colours, and the ini files. Engine arrays are zero-based, so index 0 is
// LE1.
struct ButtonsTest : MainWindowTest {};

TEST_F(ButtonsTest, QthStartWithoutAnOpenPortReportsNothingDone) {
    start();
    settings().Check1[0].setValue(1);
    log().CommHalOperator.userClick();
    EXPECT_EQ(s().QthRelayCommand[0], 0);
    EXPECT_EQ(log().CommHalOperator.caption(), "QTH-Start");
    // A start that finds no open port ends on ColorBarIdle, whereas the stop in the next test ends
    // on ColorIdle.
    EXPECT_EQ(log().CommHalOperator.backColor(), ColorBarIdle);
    EXPECT_EQ(s().QthStarted, 0);
    EXPECT_EQ(file("StartHalogen.ini"), "0\r\n");
}

TEST_F(ButtonsTest, QthStartAndStopSwitchTheRelaysOfOpenEnginesInUse) {
    start();
    // The three ticked engines cover three cases: index 0 is ticked with its port open, index 1 is
    // ticked with its port closed, and index 6 is open but has no relay to switch.
    for (int i : {0, 1, 6}) settings().Check1[i].setValue(1);
    openPort(0);
    openPort(6);
    log().CommHalOperator.userClick();
    EXPECT_EQ(s().QthRelayCommand[0], 1);
    EXPECT_EQ(s().QthRelayCommand[1], 0);  // port closed
    EXPECT_EQ(s().QthRelayCommand[6], 0);  // LE7 has no QTH relay command
    EXPECT_EQ(log().CommHalOperator.caption(), "QTH-Stop");
    EXPECT_EQ(log().CommHalOperator.backColor(), ColorArmed);
    // One switched relay is enough to count as started: index 1 stays off, yet the caption, the
    // flag and the file all say on.
    EXPECT_EQ(s().QthStarted, 1);
    EXPECT_EQ(file("StartHalogen.ini"), "1\r\n");

    // The same button toggles, so this second click must undo what the first did in the relay, the
    // caption, the flag and the file.
    log().CommHalOperator.userClick();
    EXPECT_EQ(s().QthRelayCommand[0], 0);
    EXPECT_EQ(log().CommHalOperator.caption(), "QTH-Start");
    EXPECT_EQ(log().CommHalOperator.backColor(), ColorIdle);
    EXPECT_EQ(s().QthStarted, 0);
    EXPECT_EQ(file("StartHalogen.ini"), "0\r\n");
}

TEST_F(ButtonsTest, SetAllLeGivesTheSliderValueToEveryEngine) {
    start();
    log().VScroll1.setValue(130);
    // The button is enabled by hand so that the click does not depend on the state start() leaves
    // it in.
    log().CopiePWSlider.setEnabled(true);
    log().CopiePWSlider.userClick();
    std::string expected;
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(s().PowerSetpoint[i], 130) << i;
        EXPECT_EQ(s().PowerCommand[i], 130) << i;
        // The label shows ten times the slider value, so 130 reads as 1300, while the setpoint and
        // the command keep 130.
        EXPECT_EQ(log().Label15[i].caption(), "1300") << i;
        // Each engine has its own line, in index order, with a space on both sides of the number
        // and a CRLF ending; the comparison is exact.
        expected += " 130 \r\n";
    }
    EXPECT_EQ(file("ConsignePW2.ini"), expected);
    EXPECT_EQ(log().CopiePWSlider.backColor(), ColorRunning);
    EXPECT_TRUE(log().Timer55.enabled());
}

TEST_F(ButtonsTest, PowerHeaderReloadsTheSetpointsButNotTheCommands) {
    start();
    // 60 differs from the 75 that the file gives this engine, so a reload that also overwrote the
    // command would show up in the last check.
    s().PowerCommand[2] = 60;
    ASSERT_TRUE(writeFileAtomic(programPath("ConsignePW2.ini"),
                                " 40 \r\n 50 \r\n 75 \r\n 130 \r\n 30 \r\n 60 \r\n 55 \r\n 99 \r\n"));
    log().Label17.userClick();
    const int values[] = {40, 50, 75, 130, 30, 60, 55, 99};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(s().PowerSetpoint[i], values[i]) << i;
        EXPECT_EQ(log().Label15[i].caption(), std::to_string(values[i] * 10)) << i;
    }
    EXPECT_EQ(s().PowerCommand[2], 60);
}

TEST_F(ButtonsTest, LimitLineHeadersRequestTheirLines) {
    start();
    log().Label6.userClick();
    log().Label8.userClick();
    // Both flags are read after both clicks, which also proves that the second request does not
    // clear the first.
    EXPECT_EQ(s().LpcLineRequest, 1);
    EXPECT_EQ(s().VisLineRequest, 1);
    log().Label13.userClick();
    EXPECT_EQ(s().LfcLineRequest, 1);
}

TEST_F(ButtonsTest, LfcCellsOpenTheirDialogOnlyForEnginesWithProbes) {
    start();
    // Engine index 2 has no probe ticked yet, so this click must leave the selection at 0. An
    // engine index other than 0 is needed here, because selecting engine 0 would look the same as
    // no selection.
    log().Label42[2].userMouseDown({2, 0, 100.4, 150.6});
    EXPECT_EQ(s().LfcSelectedLE, 0);
    // loaded() comes first so that peek() is dereferenced only once the form exists.
    EXPECT_FALSE(st->RefLevelTrigLFC3.loaded() && st->RefLevelTrigLFC3.peek()->visible());

    settings().Check4[2].setValue(1);
    log().Label42[2].userMouseDown({2, 0, 100.4, 150.6});  // the right button opens it too
    EXPECT_EQ(s().LfcSelectedLE, 2);
    // Click coordinates are rounded, not truncated: 100.4 gives 100 and 150.6 gives 151.
    EXPECT_EQ(s().LfcClickX, 100);
    EXPECT_EQ(s().LfcClickY, 151);
    EXPECT_TRUE(st->RefLevelTrigLFC3().visible());
    EXPECT_EQ(st->RefLevelTrigLFC3().width(), 3315);
}

TEST_F(ButtonsTest, ThermometerSelectorColoursTheChoice) {
    start();
    EXPECT_EQ(log().Label72.backColor(), ColorRunning);  // MAT after start-up
    // A label and its picture act as one choice: Label75 and Picture6[1] stand for selector 1,
    // Label72 and Picture6[0] for selector 0. Clicking either one must colour both and return the
    // other pair to SelectorIdle.
    log().Label75.userClick();
    EXPECT_EQ(s().TempIndicatorSelector, 1);
    EXPECT_EQ(log().Label75.backColor(), ColorRunning);
    EXPECT_EQ(log().Picture6[1].backColor(), ColorRunning);
    EXPECT_EQ(log().Label72.backColor(), SelectorIdle);
    EXPECT_EQ(log().Picture6[0].backColor(), SelectorIdle);
    log().Picture6[0].userClick();
    EXPECT_EQ(s().TempIndicatorSelector, 0);
    EXPECT_EQ(log().Label72.backColor(), ColorRunning);
    EXPECT_EQ(log().Picture6[0].backColor(), ColorRunning);
    EXPECT_EQ(log().Label75.backColor(), SelectorIdle);
}

// The motor speed input: what the user does in the box decides the command.
struct MotorSpeedTest : MainWindowTest {
    // Call this from inside an onModal handler, while the box is open, since it types into the
    // box's own controls.
    void typeAndOk(SaisieForm& box, const std::string& text) {
        box.Text1.setText(text);
        box.ValidationSaisie.userClick();
    }
};

TEST_F(MotorSpeedTest, AcceptedSpeedBecomesTheSelectedEnginesCommand) {
    start();
    // This caption is the source of the value shown in the box, a hundredfold: 25 appears there as
    // 2500.
    st->DravoParameters().Label59[56].setCaption("25");
    s().SelectedLE = 2;
    std::string shownValue, shownLine;
    // The handler has to be registered before the click that opens the box. It copies the captions
    // out because the form is unloaded once the box closes.
    onModal([&](Form& f) {
        auto& box = static_cast<SaisieForm&>(f);
        shownLine = box.Label1.caption();
        shownValue = box.Label2.caption();
        typeAndOk(box, "3000");
    });
    log().Label9.userClick();
    EXPECT_EQ(shownLine, "By not 100");
    EXPECT_EQ(shownValue, "2500");
    EXPECT_EQ(s().MotorSpeedRpm, 3000);
    // SelectedLE counts from 1, so engine 2 is index 1. The command is the speed divided by 30:
    // 3000 gives 100.
    EXPECT_EQ(s().MotorSpeedCommand[1], 100);
    EXPECT_FALSE(st->Saisie.loaded());
}

TEST_F(MotorSpeedTest, CancelAfterARefusalChangesNothing) {
    start();
    s().SelectedLE = 1;
    s().MotorSpeedRpm = 1500;
    s().MotorSpeedCommand[0] = 50;
    onModal([&](Form& f) {
        auto& box = static_cast<SaisieForm&>(f);
        // 4001 is just over the limit, as 4000 is accepted in the last test. The box survives the
        // refusal, so the handler can still cancel it.
        typeAndOk(box, "4001");
        box.AnnulerSaisie.userClick();
    });
    log().Label9.userClick();
    EXPECT_EQ(s().MotorSpeedRpm, 1500);
    EXPECT_EQ(s().MotorSpeedCommand[0], 50);
    ASSERT_EQ(Dialogs::instance().shown().size(), 1u);
}

TEST_F(MotorSpeedTest, CommandGoesToTheEngineSelectedWhenTheBoxOpened) {
    start();
    s().SelectedLE = 3;
    onModal([&](Form& f) {
        s().SelectedLE = 5;  // a click on another row while the box is open
        typeAndOk(static_cast<SaisieForm&>(f), "1000");
    });
    log().Label9.userClick();
    // 1000 / 30 is 33.3 and the command keeps 33. It lands at index 2, for the engine 3 selected
    // at opening, and index 4 stays untouched.
    EXPECT_EQ(s().MotorSpeedCommand[2], 33);
    EXPECT_EQ(s().MotorSpeedCommand[4], 0);
}

TEST_F(MotorSpeedTest, SpeedReachesTheBoardsAnswers) {
    start();
    openPort(0, true);
    s().SelectedLE = 1;
    onModal([&](Form& f) { typeAndOk(static_cast<SaisieForm&>(f), "4000"); });
    log().Label9.userClick();
    // Time has to pass for the command to travel to the board and come back in an answer.
    advance(1500);
    ASSERT_TRUE(board(1).lastAnswer().has_value());
    // 4000 / 30 is 133.3, sent as 133.
    EXPECT_EQ((*board(1).lastAnswer())[24], 133);
}

}  // namespace
}  // namespace le
