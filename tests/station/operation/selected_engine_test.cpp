// The engine the main window shows as selected is the one the "selected
// engine" commands act on: the parameter reads of "Start All LE" and of a
// scheduled start never move the selection behind the window.
#include <string>
#include <vector>

#include "platform/line_item_file.h"
#include "scheduler/operation_duration_form.h"
#include "service/tests_materiel_form.h"
#include "station/operation_fixture.h"

namespace le {
namespace {

struct SelectedEngineTest : OperationTest {
    // "Start All LE", then the dialog's START with the hours typed.
    void startAllFor(const std::string& hours) {
        log().StartAllLE.userClick();
        advance(50);  // the dialog's first tick empties its box
        OperationDurationForm& d = station().OperationDuration();
        d.Text1.userType(hours);
        d.STARTLEOpDuration.userClick();  // returns when the walk has ended
    }
    bool allRunning() {
        for (int i = 0; i < EngineCount; ++i)
            if (engineBoard(i).phase() != 5 || s().SetpointLoaded[i] != 1) return false;
        return true;
    }
    void runUntilAllRunning() {
        for (int t = 0; t < 60 && !allRunning(); ++t) advance(500);
        ASSERT_TRUE(allRunning());
        advance(600);  // the power panel has seen LE1's setpoint taken
    }
    std::vector<std::string> setpointLines() {
        std::vector<std::string> out;
        for (const std::string& line : splitLines(file("ConsignePW2.ini"))) {
            const auto b = line.find_first_not_of(' ');
            out.push_back(b == std::string::npos ? "" : line.substr(b, line.find_last_not_of(' ') - b + 1));
        }
        return out;
    }
    // The window names LE1, in the main window and in the hardware tests.
    void expectLe1Shown() {
        EXPECT_EQ(s().SelectedLE, 1);
        EXPECT_EQ(log().Label66.caption(), "Selected LE = 1");
        EXPECT_EQ(station().TestsMateriel().StartTestLE.caption(), "Start LE1");
    }
};

class SelectionKeptTest : public SelectedEngineTest, public ::testing::WithParamInterface<bool> {};

// LE1 chosen on its tile, then "Start All LE" for an hour: every engine's
// read comes after the choice (and, with the parameter, a scheduled restart
// of LE5 too); "Single LE" still sets LE1's power and line only.
TEST_P(SelectionKeptTest, SingleLeGoesToTheEngineTheWindowShows) {
    startUp();
    for (int i = 0; i < EngineCount; ++i) addEngine(i);
    connect({0, 1, 2, 3, 4, 5, 6, 7});

    log().Label26[0].userMouseDown(MouseEvent{2});  // LE1 chosen (no menu)
    startAllFor("1");
    expectLe1Shown();
    runUntilAllRunning();
    if (GetParam()) {
        // LE5's lamp goes out; the Normal supervision starts it again a
        // minute later, reading its parameters first.
        const long readsBefore = s().BankReplyCount[4];
        engineBoard(4).stopOnItsOwn();
        for (int t = 0; t < 100 && s().BankReplyCount[4] == readsBefore; ++t) advance(1000);
        ASSERT_NE(s().BankReplyCount[4], readsBefore) << "LE5 was not started again";
        runUntilAllRunning();
    }
    expectLe1Shown();

    const std::vector<std::string> linesBefore = setpointLines();
    std::vector<int> powerBefore;
    for (int i = 0; i < EngineCount; ++i) powerBefore.push_back(engineBoard(i).power());
    ASSERT_EQ(powerBefore[0], 50);

    log().VScroll1.userScroll(80);
    EXPECT_EQ(log().Label3.caption(), "800");
    log().PWIndividuel.userClick();
    const long long t0 = loop.nowMs();
    advance(1500);

    std::vector<std::string> expected = linesBefore;
    expected[0] = "80";
    EXPECT_EQ(setpointLines(), expected);
    ASSERT_FALSE(answersFrom(0, t0).empty());
    for (const Answer& a : answersFrom(0, t0)) EXPECT_EQ(a.bytes[sim::SlotPowerSetpoint], 80);
    EXPECT_EQ(engineBoard(0).power(), 80);
    for (int i = 1; i < EngineCount; ++i) {
        SCOPED_TRACE("LE" + std::to_string(i + 1));
        const int before = powerBefore[static_cast<std::size_t>(i)];
        EXPECT_EQ(engineBoard(i).power(), before);
        for (const Answer& a : answersFrom(i, t0)) EXPECT_EQ(a.bytes[sim::SlotPowerSetpoint], before);
    }
    EXPECT_TRUE(handlerErrors.empty());
}

INSTANTIATE_TEST_SUITE_P(Starts, SelectionKeptTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "ScheduledRestartOfLE5" : "StartAllOnly"; });

}  // namespace
}  // namespace le
