// The main window's menus: alarm arming, Freeze, Reset Stelvane, the I/O
// panel, the hardware-test refusal and the trace pop-up's own items.
#include <gtest/gtest.h>

#include <string>

#include "station/main_window_fixture.h"
#include "operation/control_lfc_alarm_form.h"
#include "operation/halogen_form.h"
#include "operation/shtpc_form.h"
#include "platform/dialogs.h"
#include "service/tests_materiel_form.h"
#include "shell/menus.h"
#include "state/colors.h"

namespace le {
namespace {

// Background expected straight after the clear, before the delayed second step paints the strips
// black.
constexpr Color QbDarkBlue = 8388608;

struct MenusTest : MainWindowTest {
    // The QTH option ticked: without it the main window hides the QTH
    // alarm's menu items.
    void withQthOption() {
        settings().Check5.setValue(1);
        // Lets the window notice the ticked option before a test clicks one of the items it
        // reveals.
        advance(100);
    }
};

TEST_F(MenusTest, AlarmItemsArmAndDisarm) {
    start();
    withQthOption();
    log().mnuAlarmHalogen.userClick();
    EXPECT_TRUE(log().mnuAlarmHalogen.checked());
    EXPECT_EQ(s().QthAlarmEnabled, 1);
    EXPECT_TRUE(st->Halogen().Timer4.enabled());
    EXPECT_TRUE(st->Halogen().Timer5.enabled());

    log().mnuAlarmPlateau.userClick();
    // Arming this alarm or the LFC one starts only the first of the form's two timers, unlike the
    // QTH alarm above, which starts both at once.
    EXPECT_TRUE(st->SHTPC().Timer2.enabled());
    EXPECT_FALSE(st->SHTPC().Timer3.enabled());
    log().mnuAlarmLFC.userClick();
    EXPECT_TRUE(st->ControlLfcAlarm().Timer5.enabled());
    EXPECT_FALSE(st->ControlLfcAlarm().Timer6.enabled());

    log().mnuAlarmHalogen.userClick();  // disarms
    EXPECT_FALSE(log().mnuAlarmHalogen.checked());
    EXPECT_EQ(s().QthAlarmEnabled, 0);
    EXPECT_EQ(log().mnuAlarmHalogen.caption(), "QTH-Lamp");
    EXPECT_FALSE(st->Halogen().Timer4.enabled());
    // The message label is blanked with a fixed run of spaces rather than an empty string, and the
    // comparison is exact. The widths differ per form: 18 here, 29 on the SHTPC form.
    EXPECT_EQ(st->Halogen().Label2.caption(), std::string(18, ' '));
}

TEST_F(MenusTest, StopAlarmArmsItsCountdownAndUnselectAllDisarmsEverything) {
    start();
    log().mnuStopAlarm.userClick();
    EXPECT_TRUE(log().mnuStopAlarm.checked());
    EXPECT_EQ(s().StopAlarmArmed, 1);
    EXPECT_EQ(s().StopAlarmCountdown, 20);
    EXPECT_TRUE(log().Timer11.enabled());

    log().mnuAlarmPlateau.userClick();
    log().mnuAlarmLFC.userClick();
    // The caption is altered by hand so that the test can tell whether unselecting restores the
    // plain text as well as removing the tick.
    log().mnuAlarmPlateau.setCaption("SHT (DRAVO and PC) *");
    log().mnuAD.userClick();
    for (MenuItem* m : {&log().mnuAlarmHalogen, &log().mnuAlarmPlateau, &log().mnuAlarmLFC, &log().mnuStopAlarm})
        EXPECT_FALSE(m->checked()) << m->name();
    EXPECT_EQ(log().mnuAlarmHalogen.caption(), "QTH-Lamp");
    EXPECT_EQ(log().mnuAlarmPlateau.caption(), "SHT (DRAVO and PC)");
    EXPECT_EQ(log().mnuAlarmLFC.caption(), "LFC");
    EXPECT_EQ(log().mnuStopAlarm.caption(), "Stop Alarm");
    EXPECT_EQ(s().StopAlarmArmed, 0);
    EXPECT_EQ(s().ShtAlarmEnabled, 0);
    // Disarming puts the countdown back to its full 20, ready for the next arming, and stops
    // Timer11.
    EXPECT_EQ(s().StopAlarmCountdown, 20);
    EXPECT_FALSE(log().Timer11.enabled());
    EXPECT_FALSE(log().Timer54.enabled());
    EXPECT_EQ(st->SHTPC().Label7.caption(), std::string(29, ' '));
    EXPECT_EQ(st->ControlLfcAlarm().Label12.caption(), std::string(18, ' '));
}

TEST_F(MenusTest, FreezeAsksEveryRunningEngine) {
    start();
    // Engine 2 is selected, but indices 1 and 6 are both in phase 5 and index 3 is in phase 4. The
    // result must follow the phase and not the selection, so index 6 is commanded too and index 3
    // is not.
    s().SelectedLE = 2;
    s().LEPhase[1] = 5;
    s().LEPhase[6] = 5;
    s().LEPhase[3] = 4;
    advance(1000);
    log().mnuRegulateActive.userClick();
    for (int i = 0; i < 8; ++i) {
        const bool running = i == 1 || i == 6;
        EXPECT_EQ(s().ServiceCode[i], running ? 1 : 0) << i;
        EXPECT_EQ(s().SpecialCommand[i], running ? 4 : 0) << i;
    }
    EXPECT_TRUE(log().mnuRegulateActive.checked());
    EXPECT_TRUE(log().Timer63.enabled());
}

TEST_F(MenusTest, ResetStelvanePulsesTheSelectedEngineForOneSecond) {
    start();
    openPort(3);
    s().SelectedLE = 4;
    advance(1000);
    log().MnuResetStelvane.userClick();
    EXPECT_EQ(s().SpecialCommand[3], 4);
    // The pulse remembers the engine as a zero-based index, 3, while the list line names it LE4.
    EXPECT_EQ(s().ResetStelvaneLE, 3);
    ASSERT_EQ(log().List4.listCount(), 1);
    EXPECT_EQ(log().List4.list(0), "LE4  Reset Stelvane - ok ");
    EXPECT_EQ(log().List4.foreColor(), ColorGreen);
    // 900 and then 200 more bracket the one-second pulse: the command must still stand at 900 and
    // be gone by 1100.
    advance(900);
    EXPECT_EQ(s().SpecialCommand[3], 4);
    advance(200);
    EXPECT_EQ(s().SpecialCommand[3], 0);
    EXPECT_FALSE(log().Timer48.enabled());
}

TEST_F(MenusTest, ResetStelvaneNotSentIsNotReportedDone) {
    start();
    s().SelectedLE = 4;
    log().MnuResetStelvane.userClick();  // port closed
    EXPECT_EQ(s().SpecialCommand[3], 0);
    EXPECT_EQ(log().List4.listCount(), 0);

    // With the port now open, the phase is the only thing left to block the command. The item is
    // enabled by hand to reproduce a click that arrives before the window has disabled it.
    openPort(3);
    s().LEPhase[3] = 1;  // just left phase 0: the item's enabling lags
    log().MnuResetStelvane.setEnabled(true);
    log().MnuResetStelvane.userClick();
    EXPECT_EQ(s().SpecialCommand[3], 0);
    EXPECT_EQ(log().List4.listCount(), 0);
    EXPECT_FALSE(log().Timer48.enabled());
}

TEST_F(MenusTest, PulseEndLeavesACommandSetSinceByAnotherWindow) {
    start();
    openPort(0);
    s().SelectedLE = 1;
    log().MnuResetStelvane.userClick();
    // The pulse wrote 4 here. When it ends it may clear the command only if that 4 is still there;
    // clearing blindly would cancel the other window's 2.
    s().SpecialCommand[0] = 2;  // the hardware tests switch motor M on meanwhile
    advance(1100);
    EXPECT_EQ(s().SpecialCommand[0], 2);
}

TEST_F(MenusTest, ASecondPulseOnAnotherEngineEndsTheFirst) {
    start();
    openPort(0);
    openPort(1);
    s().SelectedLE = 1;
    log().MnuResetStelvane.userClick();
    // The second click comes while the first pulse is still running. The first engine must go back
    // to 0 at that moment, since the timer now serves the second engine and would never clear the
    // first.
    advance(400);
    s().SelectedLE = 2;
    log().MnuResetStelvane.userClick();
    EXPECT_EQ(s().SpecialCommand[0], 0);
    EXPECT_EQ(s().SpecialCommand[1], 4);
    advance(1100);
    EXPECT_EQ(s().SpecialCommand[1], 0);
}

TEST_F(MenusTest, ResetStelvaneReachesTheBoardsAnswers) {
    start();
    openPort(0, true);
    // Gives the board time to answer once, so that the 0 read next is a real baseline and the
    // optional can be dereferenced.
    advance(2000);
    ASSERT_TRUE(board(1).lastAnswer().has_value());
    EXPECT_EQ((*board(1).lastAnswer())[31], 0);
    s().SelectedLE = 1;
    log().MnuResetStelvane.userClick();
    // 600 is long enough for the command to reach the answer but still inside the one-second
    // pulse; the later 1500 brings the total to 2100, well past its end.
    advance(600);
    EXPECT_EQ((*board(1).lastAnswer())[31], 4);
    advance(1500);
    EXPECT_EQ((*board(1).lastAnswer())[31], 0);
}

TEST_F(MenusTest, IoPanelWidensTheWindowAndNarrowsItAgain) {
    start();
    log().setWidth(12800);  // as after a login
    log().mnuIOListData.userClick();
    EXPECT_EQ(s().IoPanelShown, 1);
    EXPECT_TRUE(log().Picture22.visible());
    // The panel spans 11640 to 15375 (11640 + 3735), which is why the window has to widen to 15650
    // to show it.
    EXPECT_EQ(log().Picture22.left(), 11640);
    EXPECT_EQ(log().Picture22.top(), 3000);
    EXPECT_EQ(log().Picture22.width(), 3735);
    EXPECT_EQ(log().Picture22.height(), 7095);
    EXPECT_EQ(log().width(), 15650);
    EXPECT_TRUE(log().mnuRFStamptoPC.checked());
    log().mnuIOListData.userClick();
    EXPECT_FALSE(log().Picture22.visible());
    EXPECT_FALSE(log().mnuIOListData.checked());
    // Closing sets a width of its own, 13150, and does not go back to the 12800 the window had
    // before opening.
    EXPECT_EQ(log().width(), 13150);

    // The two direction items exclude each other: picking one unticks the other and switches
    // IoViewDirection between 1 and 0.
    log().mnuRFPCtoStamp.userClick();
    EXPECT_EQ(s().IoViewDirection, 1);
    EXPECT_FALSE(log().mnuRFStamptoPC.checked());
    log().mnuRFStamptoPC.userClick();
    EXPECT_EQ(s().IoViewDirection, 0);
    EXPECT_FALSE(log().mnuRFPCtoStamp.checked());
}

TEST_F(MenusTest, HardwareTestsRefusedOutsidePhaseZero) {
    start();
    s().SelectedLE = 2;
    s().LEPhase[1] = 6;
    // Enabled by hand so that the click reaches the phase check, which must refuse by itself
    // whatever the item's state.
    log().mnuTestMateriel.setEnabled(true);
    log().mnuTestMateriel.userClick();
    const auto& shown = Dialogs::instance().shown();
    ASSERT_EQ(shown.size(), 1u);
    // The refusal names the engine and what to do, after its own words.
    EXPECT_EQ(shown[0].text, "Tests can be done when phase (0)! \nLE2 is in phase 6 (stopping): wait until it is in phase 0 ");
    EXPECT_EQ(shown[0].title, " Warning!");
    EXPECT_EQ(shown[0].flags, BoxOkOnly + BoxCritical);
    EXPECT_FALSE(st->TestsMateriel().visible());
}

TEST_F(MenusTest, ClearScreenAllTurnsDarkBlueThenBlackAndRestartsTheCursors) {
    start();
    // Values unlike the cleared ones, so that the reset of each cursor and frozen flag can be
    // seen.
    for (int i = 0; i < 8; ++i) {
        s().TraceCursor[i] = 50;
        s().TraceFrozen[i] = 1;
    }
    log().mnuFrozen.setChecked(true);
    log().mnuClearScreenAll.userClick();
    EXPECT_EQ(log().Picture13.point(100, 100), QbDarkBlue);
    EXPECT_EQ(log().Picture13.point(2335, 100), ColorWhite);  // grid
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(s().TraceCursor[i], 1) << i;
        EXPECT_EQ(s().TraceFrozen[i], 0) << i;
        // Moves the cursors away again, because the delayed black step restarts them a second time
        // and that must be told apart from the first.
        s().TraceCursor[i] = 50;
    }
    EXPECT_FALSE(log().mnuFrozen.checked());
    advance(350);
    EXPECT_EQ(log().Picture13.point(100, 100), ColorBlack);
    // The second restart covers only indices 0 to 5; the last two cursors keep the 50 set above.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(s().TraceCursor[i], i < 6 ? 1 : 50) << i;
    EXPECT_FALSE(log().Timer71.enabled());
}

TEST_F(MenusTest, SingleAndMultiScreen) {
    start();
    log().mnuMonoEcran.userClick();
    EXPECT_TRUE(log().mnuMonoEcran.checked());
    EXPECT_FALSE(log().mnuMultiEcran.checked());
    EXPECT_FALSE(log().mnuClearScreen.visible());
    EXPECT_TRUE(log().Picture4[0].visible());
    // Only the first strip stays visible in single screen; switching back must show all eight
    // again.
    for (int i = 1; i < 8; ++i) EXPECT_FALSE(log().Picture4[i].visible()) << i;
    advance(350);
    // The same point is read in both modes: it lies on a grid line, so it is white in multi screen
    // and black when no grid is drawn.
    EXPECT_EQ(log().Picture13.point(2335, 100), ColorBlack);  // no grid in single screen

    log().mnuMultiEcran.userClick();
    EXPECT_TRUE(log().mnuMultiEcran.checked());
    EXPECT_TRUE(log().mnuClearScreen.visible());
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(log().Picture4[i].visible()) << i;
    advance(350);
    EXPECT_EQ(log().Picture13.point(2335, 100), ColorWhite);
}

TEST_F(MenusTest, FrozenIsOneStateForAllStrips) {
    start();
    s().TracedLE = 0;
    log().mnuFrozen.userClick();
    EXPECT_EQ(s().TraceFrozen[0], 1);
    EXPECT_TRUE(log().mnuFrozen.checked());
    // TracedLE is zero-based, unlike SelectedLE. The item is already ticked from strip 0, so this
    // click unticks it and writes 0 to strip 3, even though that strip was never frozen.
    s().TracedLE = 3;
    log().mnuFrozen.userClick();
    EXPECT_EQ(s().TraceFrozen[3], 0);
    EXPECT_EQ(s().TraceFrozen[0], 1);  // strip A stays frozen, the item unticked
    EXPECT_FALSE(log().mnuFrozen.checked());
}

TEST_F(MenusTest, TraceShtFollowsTheEngineSelectedWhenSwitchedOn) {
    start();
    s().SelectedLE = 5;
    log().mnuTraceSHT.userClick();
    // The engine number is stored as selected, counting from 1, which leaves 0 free to mean that
    // no trace is on.
    EXPECT_EQ(s().ShtTraceLE, 5);
    s().SelectedLE = 2;
    EXPECT_EQ(s().ShtTraceLE, 5);
    log().mnuTraceSHT.userClick();
    EXPECT_EQ(s().ShtTraceLE, 0);
    EXPECT_FALSE(log().mnuTraceSHT.checked());

    log().mnuAutoSaveScreen.userClick();
    EXPECT_TRUE(log().mnuAutoSaveScreen.checked());
    EXPECT_EQ(s().AutoSaveOn, 1);
}

TEST_F(MenusTest, EraseEmptiesTheErrorList) {
    start();
    log().List4.addItem("LE1  something");
    log().mnuEraseListe4.userClick();
    EXPECT_EQ(log().List4.listCount(), 0);
}

TEST_F(MenusTest, QthAlarmControlShowsOnlyTheQthWindowWithItsThreshold) {
    start();
    withQthOption();
    // The file must be in place before the click, because opening the window loads the threshold
    // from it into the scroll bar.
    ASSERT_TRUE(writeFileAtomic(programPath("Consigne.ini"), " 180 \r\n"));
    log().mnuHalogen.userClick();
    EXPECT_EQ(st->Halogen().VScroll1.value(), 180);
    EXPECT_TRUE(st->Halogen().visible());
    EXPECT_FALSE(st->SHTPC().visible());
    // Opening one alarm window hides the other, so the QTH window must disappear without being
    // closed by the user.
    log().mnuLfcControlAlarm.userClick();
    EXPECT_FALSE(st->Halogen().visible());
    EXPECT_TRUE(st->ControlLfcAlarm().visible());
}

}  // namespace
}  // namespace le
