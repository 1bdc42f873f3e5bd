// A question left standing holds no schedule: the scheduler ticks on every
// second under it, a gate that opens starts its engine (its parameter read
// included) and a gate that closes stops its engine on time, judged by the
// simulated board; the answer given minutes later still acts.
#include <cstdint>
#include <string>

#include "common/start_life.h"
#include "station/standing_boxes.h"
#include "platform/dialogs.h"
#include "platform/modal_stack.h"
#include "shell/software_settings_form.h"
#include "station/scheduler/schedule_modes_fixture.h"

namespace le {
namespace {

struct QuestionsUnderSchedulesTest : ScheduleModesTest {
    bool reading(int i) { return InParameterRead(s(), i); }
    Dialogs& d() { return Dialogs::instance(); }
    std::uint64_t asking() { return NewestAskingBox(); }
    // LE1's Asym gate 10:00-11:00 armed at 09:59 (gates last half an hour at
    // least), and run on until it has started LE1; the boxes that ask stand
    // until the test answers them.
    void le1GateRunning(const sim::Board& le1) {
        setClock(2026, 12, 14, 9, 59, 0);
        armGate(0, 10, 0, 11, 0);
        d().setAskingBoxesStand(true);
        runTo("10:00:05");
        advance(5000);
        ASSERT_EQ(le1.phase(), 5);
    }
    // LE1's gate closes at 11:00 with the question standing: the stop is
    // given at the tick and the board stops.
    void le1StopsAtTheClose(const sim::Board& le1, std::uint64_t question) {
        runUnder(question, "11:00:00");
        EXPECT_EQ(s().StartStopCommand[0], 2);
        EXPECT_EQ(historyWith("LE1  Stop LE (Porte_OFF)").size(), 1u);
        advance(3000);
        EXPECT_NE(le1.phase(), 5) << "LE1 still runs after its gate closed";
    }
    // Runs on to hh:mm:ss, the question still standing at each second.
    void runUnder(std::uint64_t question, const std::string& hhmmss) {
        runTo(hhmmss);
        EXPECT_TRUE(d().standing(question)) << "the question went without the user by " << hhmmss;
    }
};

// LE1's gate 10:00-11:00, LE2's opens at 10:30 (gates last half an hour at
// least); "Quit" chosen during LE2's read, its question left 35 minutes: LE2
// starts, LE1 stops at 11:00, the ticks go on; "No" afterwards leaves the
// station running.
TEST_F(QuestionsUnderSchedulesTest, TheExitsQuestionDuringAGatesReadHoldsNoGate) {
    startUp();
    sim::Board& le1 = addModeEngine(0);
    sim::Board& le2 = addModeEngine(1);
    connect({0, 1});
    armGate(1, 10, 30, 12, 0);
    le1GateRunning(le1);

    bool duringRead = false;
    once([this] { return reading(1); },
         [&] {
             log().mnuQuit.userClick();
             duringRead = reading(1);
         });
    // The opening's tick waits in LE2's read (the station's own bounded
    // wait): the next ticks come once it is done.
    runTo("10:30:05");
    ASSERT_TRUE(duringRead) << "Quit was not chosen during LE2's read";
    const std::uint64_t question = asking();
    ASSERT_NE(question, 0u);
    EXPECT_EQ(d().box(question)->text, "Are you sure you want to exit the program!");

    runUnder(question, "10:30:10");
    EXPECT_EQ(le2.phase(), 5) << "LE2 did not start under the question";
    EXPECT_EQ(historyWith("LE2  Starting LE ").size(), 1u);
    le1StopsAtTheClose(le1, question);
    runUnder(question, "11:01:10");
    EXPECT_EQ(le1.phase(), 0);
    runUnder(question, "11:05:10");
    EXPECT_EQ(le1.phase(), 0);
    EXPECT_EQ(le2.phase(), 5);
    EXPECT_EQ(historyWith("held too long").size(), 0u);
    EXPECT_FALSE(st->ended);

    d().answer(question, AnswerNo);
    EXPECT_FALSE(st->ended);
    EXPECT_FALSE(ModalStack::standing());
    nextTick();
    EXPECT_EQ(le2.phase(), 5);
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

// The settings window closed after the start-up password box was ticked:
// its question stands while LE1's gate closes; LE1 is stopped on time and
// the ticks go on. The answer then completes the close: Cancel saves the
// option as it was and closes the window, the station running on; OK saves
// and ends the program through its exit.
struct SettingsQuestionUnderAGateTest : QuestionsUnderSchedulesTest, ::testing::WithParamInterface<int> {};

TEST_P(SettingsQuestionUnderAGateTest, AGateClosesOnTimeUnderTheSettingsWindowsQuestion) {
    const int answer = GetParam();
    startUp();
    sim::Board& le1 = addModeEngine(0);
    connect({0});
    le1GateRunning(le1);

    runTo("10:59:30");
    SoftwareSettingsForm& w = station().SoftwareSettings();
    w.show();
    w.Check18.userClick();
    w.userClose();
    const std::uint64_t question = asking();
    ASSERT_NE(question, 0u);
    EXPECT_EQ(d().box(question)->text.rfind("The 'Password' must reactivate the program! \n", 0), 0u);
    EXPECT_TRUE(st->SoftwareSettings.loaded()) << "the window closed before the answer";

    le1StopsAtTheClose(le1, question);
    runUnder(question, "11:03:00");
    EXPECT_EQ(le1.phase(), 0);
    EXPECT_TRUE(st->SoftwareSettings.loaded());

    d().answer(question, answer);
    if (answer == AnswerOk) {
        EXPECT_TRUE(st->ended);
        EXPECT_EQ(file("Param4LogStart.ini").substr(16 * 5 + 6 * 3, 5), " 1 \r\n");
        return;
    }
    EXPECT_FALSE(st->ended);
    EXPECT_FALSE(st->SoftwareSettings.loaded()) << "the window did not close with the answer";
    EXPECT_EQ(file("Param4LogStart.ini").substr(16 * 5 + 6 * 3, 5), " 0 \r\n");
    nextTick();
    nextTick();
    ASSERT_TRUE(st->SoftwareSettings.loaded()) << "the status refresh brings the window back";
    EXPECT_EQ(station().SoftwareSettings().Check18.value(), 0);
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

INSTANTIATE_TEST_SUITE_P(CancelAndOk, SettingsQuestionUnderAGateTest, ::testing::Values(AnswerCancel, AnswerOk));

}  // namespace
}  // namespace le
