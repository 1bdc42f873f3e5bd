// The scheduler tick as a whole: its history writer, the per-minute
// bookkeeping, the LFC-3 dialog's read-outs and threshold frames, a time
// text it cannot read, and a tick that waits holding the next one back.
#include "common/start_on_wire.h"
#include "scheduler/operation_duration_form.h"
#include "scheduler/scheduler_tick.h"
#include "station/scheduler/scheduler_fixture.h"

namespace le {
namespace {

struct SchedulerTickTest : SchedulerTest {};

TEST_F(SchedulerTickTest, WriteLogAppendsAHistoryLine) {
    startUp();
    const std::string before = history();
    s().CurrentTimeText = "08:00:00";
    s().CurrentDateText = "13/12/2015";
    s().HistoCode = "0";
    s().StartLogMessage = "LE1  Starting LE (Porte_ON)";
    WriteLog(station());
    s().HistoCode = "17";
    WriteLog(station());
    s().HistoCode = "1234";
    WriteLog(station());
    EXPECT_EQ(history().substr(before.size()),
              "  08:00:00    13/12/2015    000    LE1  Starting LE (Porte_ON)\r\n"
              "  08:00:00    13/12/2015    017    LE1  Starting LE (Porte_ON)\r\n"
              "  08:00:00    13/12/2015    234    LE1  Starting LE (Porte_ON)\r\n");
    EXPECT_EQ(s().HistoCode, "1234");
    EXPECT_EQ(s().StartLogMessage, "LE1  Starting LE (Porte_ON)");
}

TEST_F(SchedulerTickTest, BookkeepingRunsOncePerMinuteChangeAlsoWhenTheClockJumps) {
    startUp();
    setClock(2026, 12, 14, 9, 59, 50);
    runTo("10:00:00");
    EXPECT_EQ(s().LastMinute, 0);
    EXPECT_EQ(s().CurrentHourText, "10");
    EXPECT_EQ(s().CurrentMinuteText, "00");
    EXPECT_TRUE(w().Timer2.enabled());  // scale cleared, redraw asked for
    EXPECT_TRUE(w().Picture1.printedTexts().empty());
    advance(150);
    EXPECT_FALSE(w().Picture1.printedTexts().empty());
    s().OpDurationLE = 5;
    runTo("10:00:30");
    EXPECT_EQ(w().Label10.caption(), "0");  // not before the next minute
    runTo("10:01:00");
    EXPECT_EQ(w().Label10.caption(), "5");
    // Set back by hours: one bookkeeping at the next tick.
    setClock(2026, 12, 14, 7, 13, 20);
    s().OpDurationLE = 6;
    runTo("07:13:20");
    EXPECT_EQ(s().LastMinute, 13);
    EXPECT_EQ(w().Label10.caption(), "6");
}

TEST_F(SchedulerTickTest, Lfc3DialogShowsTimePhaseAndTheThresholdInForce) {
    startUp();
    RefLevelTrigLFC3Form& d = station().RefLevelTrigLFC3();
    d.Text1.setText("0");
    d.Text2.setText("80");
    s().CurrentLE = 3;
    s().LEPhase[3] = 5;
    setClock(2026, 12, 14, 11, 59, 57);
    runTo("11:59:59");
    EXPECT_EQ(d.Label32.caption(), "11:59:59");
    EXPECT_EQ(d.Label24.caption(), "5");
    EXPECT_EQ(d.Frame1.backColor(), ColorStarted);
    EXPECT_EQ(d.Label31.backColor(), ColorStarted);
    EXPECT_EQ(d.Frame2.backColor(), ColorPanel);
    EXPECT_EQ(d.Label34.backColor(), ColorPanel);
    EXPECT_FALSE(d.Label30.enabled());  // H1 0: off
    d.Label33.setBackColor(ColorFlash);  // the regulation's colour stays
    runTo("12:00:00");
    EXPECT_EQ(d.Frame2.backColor(), ColorStarted);
    EXPECT_EQ(d.Label28.backColor(), ColorStarted);
    EXPECT_EQ(d.Frame1.backColor(), ColorPanel);
    EXPECT_EQ(d.Label33.backColor(), ColorPanel);
    EXPECT_TRUE(d.Label6.enabled());
    d.Text2.setText("-3");
    runTo("12:00:01");
    EXPECT_FALSE(d.Label28.enabled());
}

TEST_F(SchedulerTickTest, AnUnreadableTimeTextOnlyFlashesTheHeartbeat) {
    startUp();
    const long cursor = s().TimeCursorX;
    const int lastMinute = s().LastMinute;
    advance(1900);  // after the clock's tick of this second
    s().CurrentTimeText = "8:5";
    SchedulerTick(station());
    EXPECT_EQ(s().TimeCursorX, cursor);
    EXPECT_EQ(s().LastMinute, lastMinute);
    EXPECT_EQ(w().Picture10.backColor(), ColorFlash);
    EXPECT_TRUE(handlerErrors.empty());
}

// A box a tick raises (here "COMx unactivated", from the stop that ends a
// timed run, which the user leaves standing) tells and holds
// nothing: the ticks go on every second while it stands.
TEST_F(SchedulerTickTest, ABoxATickRaisesHoldsNoTick) {
    startUp();
    setClock(2026, 12, 14, 10, 16, 50);
    markRow(0, 1);
    runTo("10:17:00");
    station().OperationDuration().show();
    s().OpDurationLE = 0;
    advance(30);
    station().OperationDuration().Text1.setText("1");
    station().OperationDuration().STARTLEOpDuration.userClick();
    // The start on the closed port is said at once, and leaves no end
    // armed. A run whose port has closed since is what the end of the hours
    // stops: its entry armed, its order standing.
    ASSERT_EQ(s().OpDurationActive[0], 0);
    s().OpDurationActive[0] = 1;
    GiveStartCommand(s(), 0);
    runTo("11:16:59");
    const std::size_t boxesBefore = boxes().size();

    std::vector<long long> ticks;
    w().Timer25.onTimer = [this, &ticks, inner = w().Timer25.onTimer] {
        ticks.push_back(loop.nowMs());
        inner();
    };
    // The box stands until the user closes it: not within this test.
    Dialogs::instance().setTellingBoxesStand(true);
    advance(10000);
    ASSERT_EQ(boxes().size(), boxesBefore + 1);
    EXPECT_EQ(boxes().back().text, "COMx unactivated");
    EXPECT_TRUE(Dialogs::instance().standing(boxes().back().serial));
    ASSERT_GE(ticks.size(), 9u);
    for (std::size_t k = 0; k + 1 < ticks.size(); ++k) EXPECT_EQ(ticks[k + 1] - ticks[k], 1000);
    EXPECT_EQ(s().StartStopCommand[0], 2);
}

}  // namespace
}  // namespace le
