// Timed operation: the dialog, the per-minute countdown of one engine and of
// all engines, the end of a run for every engine entry, and what CANCEL and
// an entry that is no number of hours do.
#include <functional>

#include "common/start_life.h"
#include "common/start_on_wire.h"
#include "scheduler/operation_duration_form.h"
#include "scheduler/timed_operation.h"
#include "station/scheduler/scheduler_fixture.h"

namespace le {
namespace {

struct TimedOperationTest : SchedulerTest {
    OperationDurationForm& dialog() { return station().OperationDuration(); }
    // The bar menu's "Operation duration" for engine index i: the dialog
    // opens on that engine's entry.
    void openFor(int i) {
        s().OpDurationLE = i;
        dialog().show();
        advance(30);
    }
    void start(const std::string& hours) {
        dialog().Text1.setText(hours);
        dialog().STARTLEOpDuration.userClick();
    }
    std::string countdownOn(int i) { return printedAt(w().dayBar(i), 500, 60); }
};

TEST_F(TimedOperationTest, Le1ForTwoHoursCountsOnItsBarAndStopsAfterThem) {
    startUp();
    sim::Board& le1 = addEngine(0);
    connect({0});
    setClock(2026, 12, 14, 10, 16, 30);
    markRow(0, 1);
    runTo("10:17:00");
    openFor(0);
    EXPECT_EQ(dialog().Label2.caption(), "LE- 1");
    EXPECT_EQ(dialog().Text1.text(), "");
    start("2");
    EXPECT_FALSE(station().OperationDuration.loaded());
    EXPECT_EQ(s().StartStopCommand[0], 1);
    EXPECT_EQ(w().nameLabel(0).backColor(), ColorStarted);
    EXPECT_EQ(w().Label177.caption(), "2");
    EXPECT_EQ(w().Label182.caption(), "17");
    EXPECT_EQ(w().Label13.caption(), "0");

    runTo("10:18:00");
    EXPECT_EQ(countdownOn(0), "0000 h 01");
    runTo("11:16:00");
    EXPECT_EQ(countdownOn(0), "0000 h 59");
    runTo("11:17:00");
    EXPECT_EQ(countdownOn(0), "0001 h 00");
    EXPECT_EQ(s().StartStopCommand[0], 1);
    runTo("12:16:59");
    EXPECT_EQ(s().StartStopCommand[0], 1);
    runTo("12:17:00");
    EXPECT_EQ(countdownOn(0), "0002 h 00");
    EXPECT_EQ(s().StartStopCommand[0], 2);
    EXPECT_EQ(s().OpDurationActive[0], 0);
    EXPECT_EQ(s().NormalRestartWatch[0], 0);
    EXPECT_EQ(w().nameLabel(0).backColor(), ColorIdle);
    EXPECT_TRUE(boxes().empty());
    advance(3000);
    EXPECT_EQ(le1.phase(), 0);
}

TEST_F(TimedOperationTest, Le3ForOneHourIsStoppedAfterIt) {
    startUp();
    sim::Board& le3 = addEngine(2);
    connect({2});
    setClock(2026, 12, 14, 14, 29, 30);
    runTo("14:29:31");
    markRow(2, 1);
    openFor(2);
    EXPECT_EQ(dialog().Label2.caption(), "LE- 3");
    start("1");
    advance(10000);
    EXPECT_EQ(le3.phase(), 5);
    EXPECT_EQ(s().OpDurationStartMinute[2], 29);
    runTo("15:28:59");
    EXPECT_EQ(le3.phase(), 5);
    EXPECT_EQ(countdownOn(2), "0000 h 59");
    runTo("15:29:00");
    EXPECT_EQ(s().StartStopCommand[2], 2);
    advance(500);
    EXPECT_EQ(le3.phase(), 6);  // the board's stop sequence
    advance(3000);
    EXPECT_EQ(le3.phase(), 0);
    EXPECT_EQ(historyEntries().back(), "000    LE3  Off LE ");
    EXPECT_TRUE(boxes().empty());
}

TEST_F(TimedOperationTest, AllEnginesForOneHourStopTogether) {
    startUp();
    addEngine(0);
    addEngine(4);
    connect({0, 4});
    setClock(2026, 12, 14, 8, 39, 50);
    runTo("08:40:00");
    log().StartAllLE.userClick();
    advance(30);
    EXPECT_EQ(dialog().Label2.caption(), "LE-All");
    EXPECT_FALSE(w().dayBar(3).enabled());
    start("1");
    EXPECT_EQ(log().StartAllLE.backColor(), ColorActiveButton);
    EXPECT_EQ(s().StartStopCommand[0], 1);
    EXPECT_EQ(s().StartStopCommand[4], 1);
    EXPECT_EQ(w().modeLabel(4).caption(), "Normal");
    runTo("09:39:00");
    EXPECT_EQ(w().Label42.caption(), "0000 h 59");
    EXPECT_EQ(w().Label180.caption(), "");
    runTo("09:40:00");
    EXPECT_EQ(w().Label42.caption(), "0001 h 00");
    EXPECT_EQ(w().Label180.caption(), "Arrêt");
    EXPECT_EQ(w().Label175.caption(), "1");
    EXPECT_EQ(w().Label177.caption(), "1");
    EXPECT_EQ(s().StartStopCommand[0], 2);
    EXPECT_EQ(s().StartStopCommand[4], 2);
    EXPECT_EQ(s().OpDurationActive[8], 0);
    EXPECT_EQ(log().StartAllLE.backColor(), ColorIdle);
    EXPECT_EQ(w().nameLabel(4).backColor(), ColorIdle);
}

// "Stop All LE" pressed while the timed collective start waits for LE1's
// read: the walk ends, the dialog closes under its own START, no engine gets
// a start, and "Start All LE" is no longer shown active: no timed run is.
TEST_F(TimedOperationTest, StopAllDuringTheTimedWalkEndsItAndLeavesNothingActive) {
    startUp();
    addEngine(0);
    addEngine(4);
    connect({0, 4});
    setClock(2026, 12, 14, 8, 39, 50);
    log().StartAllLE.userClick();
    advance(30);
    const long long from = loop.nowMs();
    std::function<void()> stopWhenReading = [&] {
        if (s().StartLives[0].stage == StartStage::Reading)
            log().StoptAllLE.userClick();
        else
            loop.postAt(loop.nowMs() + 10, stopWhenReading);
    };
    loop.postAt(loop.nowMs() + 10, stopWhenReading);
    start("1");
    advance(10000);
    EXPECT_FALSE(station().OperationDuration.loaded());
    EXPECT_EQ(s().OpDurationActive[8], 0);
    EXPECT_EQ(log().StartAllLE.backColor(), ColorIdle);
    EXPECT_TRUE(log().StartAllLE.enabled());
    for (int i : {0, 4}) {
        EXPECT_EQ(engineBoard(i).phase(), 0) << i;
        for (const Answer& a : answersFrom(i, from)) EXPECT_NE(a.bytes[2], 1) << i;
    }
    EXPECT_TRUE(handlerErrors.empty());
}

// Anything but a whole number of hours from 1 to 9999 (an empty box and 0
// included) is refused with a message, whether Enter in the box or a click
// on START gave it: the dialog stays open with the focus back in the box,
// nothing is started, and nothing the opening disabled stays disabled once
// the dialog is cancelled.
TEST_F(TimedOperationTest, HoursThatAreNoWholeNumberFrom1To9999AreRefused) {
    startUp();
    log().StartAllLE.userClick();
    advance(30);
    std::size_t refusals = 0;
    for (const char* text : {"", "0", "0000", "abc", "1.5", "-2"})
        for (const bool byClick : {false, true}) {
            SCOPED_TRACE(std::string("\"") + text + (byClick ? "\", START clicked" : "\", Enter"));
            dialog().Text1.setText(text);
            if (byClick) {
                dialog().userFocus(&dialog().STARTLEOpDuration);
                dialog().STARTLEOpDuration.userClick();
            } else {
                dialog().Text1.setFocus();
                dialog().userType("\r");
            }
            ASSERT_EQ(boxes().size(), ++refusals);
            EXPECT_EQ(boxes().back().text, "Operation duration: the hours must be a whole number from 1 to 9999 ");
            ASSERT_TRUE(station().OperationDuration.loaded());
            EXPECT_EQ(dialog().activeControl(), &dialog().Text1);
            // The refused text is selected: what is typed next replaces it.
            EXPECT_EQ(dialog().Text1.selStart(), 0);
            EXPECT_EQ(dialog().Text1.selLength(), static_cast<int>(std::string(text).size()));
            EXPECT_TRUE(dialog().STARTLEOpDuration.enabled());
            EXPECT_TRUE(dialog().CANCELLEOpDuration.enabled());
            for (int i = 0; i < 8; ++i) EXPECT_EQ(s().StartStopCommand[i], 0) << i;
        }
    dialog().CANCELLEOpDuration.userClick();
    EXPECT_TRUE(log().StartAllLE.enabled());
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(w().dayBar(i).enabled()) << i;
    EXPECT_EQ(s().OpDurationActive[8], 0);

    // An engine's run: refused the same way, then started by a number.
    markRow(1, 1);
    openFor(1);
    start("");
    EXPECT_EQ(boxes().size(), refusals + 1);
    ASSERT_TRUE(station().OperationDuration.loaded());
    EXPECT_EQ(w().nameLabel(1).backColor(), ColorSelected);
    start("3");
    EXPECT_FALSE(station().OperationDuration.loaded());
    EXPECT_EQ(s().OpDurationHours[1], 3);
    // Its start, on a port that is closed, is not made: no end is armed.
    EXPECT_EQ(s().OpDurationActive[1], 0);
    // Five digits cannot be typed.
    openFor(1);
    dialog().Text1.userType("12345");
    EXPECT_EQ(dialog().Text1.text(), "1234");
}

// Typed as an operator types: "0" and Enter are refused; "7" typed next
// replaces the refused "0" (it does not make "07"), and Enter starts 7 hours.
TEST_F(TimedOperationTest, TypingAfterARefusalReplacesTheRefusedHours) {
    startUp();
    addEngine(2);
    connect({2});
    markRow(2, 1);
    openFor(2);
    dialog().Text1.setFocus();
    dialog().userType("0\r");
    ASSERT_EQ(boxes().size(), 1u);
    ASSERT_TRUE(station().OperationDuration.loaded());
    dialog().userType("7");
    EXPECT_EQ(dialog().Text1.text(), "7");
    dialog().userType("5\r");
    EXPECT_FALSE(station().OperationDuration.loaded());
    EXPECT_EQ(s().OpDurationHours[2], 75);
    EXPECT_EQ(boxes().size(), 1u);
}

TEST_F(TimedOperationTest, StartOnARowThatIsNotMarkedNormalStartsNothing) {
    startUp();
    markRow(1, 2);  // Sym
    openFor(1);
    start("2");
    EXPECT_FALSE(station().OperationDuration.loaded());
    EXPECT_EQ(s().StartStopCommand[1], 0);
    EXPECT_EQ(s().OpDurationActive[1], 0);
}

TEST_F(TimedOperationTest, StartAllThenCancelArmsNothing) {
    startUp();
    log().StartAllLE.userClick();
    advance(30);
    EXPECT_EQ(s().OpDurationActive[8], 1);
    dialog().CANCELLEOpDuration.userClick();
    EXPECT_FALSE(station().OperationDuration.loaded());
    EXPECT_EQ(s().OpDurationActive[8], 0);
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(w().dayBar(i).enabled()) << i;
    EXPECT_TRUE(log().StartAllLE.enabled());
    EXPECT_EQ(log().StartAllLE.backColor(), ColorIdle);
    // An hour later nothing is counted or stopped.
    ReleaseStartToWire(station(), 2);
    advance(3700 * 1000LL);
    EXPECT_EQ(s().StartStopCommand[2], 1);
    EXPECT_EQ(w().Label42.caption(), "");
}

TEST_F(TimedOperationTest, DialogStandsBesideItsRowOrOverTheMainWindow) {
    startUp();
    w().setLeft(600);
    w().setTop(300);
    openFor(3);
    EXPECT_EQ(dialog().left(), 600 + 14895 / 2 + 1);  // 7447.5 to the even neighbour 7448
    EXPECT_EQ(dialog().top(), 300 + 120 + 1550 + 720 * 3);
    EXPECT_TRUE(dialog().alwaysOnTop());
    dialog().CANCELLEOpDuration.userClick();
    log().setLeft(1000);
    log().setTop(500);
    log().StartAllLE.userClick();
    advance(30);
    EXPECT_EQ(dialog().left(), 1000 + 13150 / 2 - 1605);
    EXPECT_EQ(dialog().top(), 500 + 10920 / 2 - 1132);  // 4827.5 to the even neighbour
}

TEST_F(TimedOperationTest, CountdownText) {
    EXPECT_EQ(CountdownText(1, 5), "0001 h 05");
    EXPECT_EQ(CountdownText(0, 0), "0000 h 00");
    EXPECT_EQ(CountdownText(12345, 59), "2345 h 59");
}

}  // namespace
}  // namespace le
