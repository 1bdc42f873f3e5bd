// An alarm stop is never undone by the scheduler: after the SHT alarm's
// collective stop, or a board error that stops an engine, no mode starts or
// restarts the engine until the operator starts it or chooses its mode
// again.
#include "shell/log_form.h"
#include "station/scheduler/schedule_modes_fixture.h"

namespace le {
namespace {

struct AlarmStopTest : ScheduleModesTest {
    void activate(std::initializer_list<int> engines) {
        for (int i : engines) station().SoftwareSettings().Check1[i].setValue(1);
    }
};

TEST_F(AlarmStopTest, ShtAlarmStopIsNotRestartedInAnyMode) {
    startUp();
    for (int i = 0; i < 4; ++i) addModeEngine(i);
    connect({0, 1, 2, 3});
    activate({0, 1, 2, 3});
    s().ShtAlarmLE = 0;
    log().mnuAlarmPlateau.userClick();  // the boards' SHT alarm armed
    setClock(2026, 12, 14, 9, 58, 0);

    chooseMode(0, ModeNormal);
    w().startButton(0).userClick();
    chooseMode(1, ModeSymmetric);  // days 09:58-10:58 and 11:58-12:58
    setCycle(1, 2, "5");
    w().startButton(1).userClick();
    chooseMode(2, ModeAsymmetric);
    setGate(2, 9, 0, 20, 0);
    w().startButton(2).userClick();
    chooseMode(3, ModePlanning);
    setPlan(3, {{9, 0}, {10, 30}, {11, 0}, {20, 0}});
    w().startButton(3).userClick();
    runTo("10:05:00");
    for (int i = 0; i < 4; ++i) ASSERT_EQ(engineBoard(i).phase(), 5) << i;

    engineBoard(0).injectSlotValue(11, 99);  // LE1's SHT above its limit
    advance(12000);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NE(engineBoard(i).phase(), 5) << i;
        EXPECT_EQ(s().RestartsDisarmed[i], 1) << i;
    }

    // Past the Normal and Sym waits, the Asym and Plan limits, the Plan's
    // window 2 and the Sym's next day half.
    runTo("12:30:00");
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(engineBoard(i).phase(), 0);
        EXPECT_NE(s().StartStopCommand[i], 1);
    }
    EXPECT_EQ(restartLines(), 0);
    EXPECT_FALSE(w().symTimer(1).enabled());

    // Chosen again and started by the operator, the gate runs its engine.
    chooseMode(2, ModeAsymmetric);
    setGate(2, 9, 0, 20, 0);
    w().startButton(2).userClick();
    runTo("12:30:10");
    advance(6000);
    EXPECT_EQ(engineBoard(2).phase(), 5);
    EXPECT_EQ(engineBoard(3).phase(), 0);
    EXPECT_TRUE(handlerErrors.empty());
}

// A board error 3 to 6 stops its engine for good: the Normal supervision
// does not restart it, though the error has gone; once the operator chooses
// the mode again and starts it, its unplanned stops are restarted again.
TEST_F(AlarmStopTest, BoardErrorStopIsNotRestartedUntilTheOperatorStartsTheEngine) {
    startUp();
    sim::Board& le5 = addModeEngine(4);
    connect({4});
    setClock(2026, 12, 14, 10, 0, 0);
    chooseMode(4, ModeNormal);
    w().startButton(4).userClick();
    advance(5000);
    ASSERT_EQ(le5.phase(), 5);

    le5.setErrorCode(4);
    advance(2000);
    le5.setErrorCode(0);
    advance(5000);
    EXPECT_EQ(le5.phase(), 0);
    runTo("10:05:00");
    EXPECT_EQ(le5.phase(), 0);
    EXPECT_EQ(restartLines(), 0);

    chooseMode(4, ModeNormal);
    w().startButton(4).userClick();
    advance(5000);
    ASSERT_EQ(le5.phase(), 5);
    stopsOnItsOwn(4);
    for (int k = 0; k < 70 && restartLines() == 0; ++k) nextTick();
    EXPECT_EQ(restartLines(), 1);
    EXPECT_TRUE(handlerErrors.empty());
}

}  // namespace
}  // namespace le
