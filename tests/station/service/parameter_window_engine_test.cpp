// The parameter window works on the engine it names: a bank read for
// another engine's start leaves its values alone, and "Write Settings" and
// "Read Settings" go to the named engine whatever engine the transfer slot
// served meanwhile. A pending write survives a start's read request.
#include <string>
#include <vector>

#include "link/parameter_write_frame.h"
#include "operation/engine_start.h"
#include "operation/engine_stop.h"
#include "service/dravo_parameters_form.h"
#include "service/valeur_des_param_form.h"
#include "shell/software_settings_form.h"
#include "station/operation_fixture.h"

namespace le {
namespace {

struct ParameterWindowEngineTest : OperationTest {
    DravoParametersForm& params() { return station().DravoParameters(); }
    // Rows 1..31 shown in the window.
    std::vector<std::string> shownRows() {
        std::vector<std::string> out;
        for (int k = 1; k < 32; ++k) out.push_back(params().Label59[32 + k].caption());
        return out;
    }
    static std::vector<std::string> rowsOf(const sim::RegisterBank& bank) {
        std::vector<std::string> out;
        for (int k = 1; k < 32; ++k) out.push_back(std::to_string(bank[static_cast<std::size_t>(k)]));
        return out;
    }
    // The write frames engine i received (answers with 1 in byte 0).
    std::vector<sim::AnswerBytes> writesTo(int i) {
        std::vector<sim::AnswerBytes> out;
        for (const Answer& a : answersFrom(i))
            if (a.bytes[0] == FrameModeWrite) out.push_back(a.bytes);
        return out;
    }
};

TEST_F(ParameterWindowEngineTest, WriteGoesToTheNamedEngineWithItsValuesAfterAnotherStart) {
    startUp();
    sim::BoardConfig le2Config = sim::BoardConfig::fast();
    le2Config.registers[18] = 100;
    le2Config.registers[25] = 80;
    sim::Board& le2 = addEngine(1, le2Config);
    addEngine(2);
    connect({1, 2});
    for (int i : {1, 2}) station().SoftwareSettings().Check1[i].setValue(1);
    advance(300);

    station().ValeurDesParam().LireLP2.userClick();  // "Read LE2"
    ASSERT_EQ(params().Label64.caption(), "Selected LE : 2");
    advance(3500);
    const std::vector<std::string> le2Rows = rowsOf(le2.registers());
    ASSERT_EQ(shownRows(), le2Rows);

    ASSERT_TRUE(LectParamStamp(station(), 2));  // start LE3 after its own read
    EXPECT_EQ(s().SelectedLE, 2);  // the start's read left the selection alone
    EXPECT_EQ(shownRows(), le2Rows);  // LE3's bank did not replace LE2's
    advance(3000);
    StopLERoutine(station(), 3, StopBy::Operator);
    advance(3000);

    params().WriteConfig.userClick();
    EXPECT_EQ(s().PendingWriteLE, 2);
    advance(1500);
    const auto toLe2 = writesTo(1);
    ASSERT_EQ(toLe2.size(), 1u);
    for (int k = 1; k < 32; ++k) EXPECT_EQ(std::to_string(toLe2[0][static_cast<std::size_t>(k)]), le2Rows[k - 1]) << k;
    EXPECT_TRUE(writesTo(2).empty());
    EXPECT_EQ(le2.registers()[18], 100);
    advance(1000);  // the write's notice stands its 2 s, in front of the window

    // "Read Settings" too asks the named engine.
    const long long t0 = loop.nowMs();
    params().ReadConfig.userClick();
    EXPECT_EQ(s().SelectedLE, 2);
    advance(1000);
    bool le2Asked = false, le3Asked = false;
    for (const Answer& a : answersFrom(1, t0)) le2Asked = le2Asked || a.bytes[0] == FrameModeRead;
    for (const Answer& a : answersFrom(2, t0)) le3Asked = le3Asked || a.bytes[0] == FrameModeRead;
    EXPECT_TRUE(le2Asked);
    EXPECT_FALSE(le3Asked);
    EXPECT_TRUE(handlerErrors.empty());
}

// A write pressed just before another engine's start asks for its read:
// both go out, each to its own engine.
TEST_F(ParameterWindowEngineTest, PendingWriteSurvivesAStartsReadRequest) {
    startUp();
    sim::Board& le2 = addEngine(1, sim::BoardConfig::fast());
    addEngine(2);
    connect({1, 2});
    params().Label64.setCaption("Selected LE : 2");
    params().ParamDefault.userClick();
    params().Label59[32 + 18].setCaption("90");
    advance(300);
    params().WriteConfig.userClick();
    ASSERT_EQ(s().PendingWriteLE, 2);

    EXPECT_TRUE(LectParamStamp(station(), 2));  // its read request comes before LE2's next answer
    EXPECT_EQ(writesTo(1).size(), 1u);
    EXPECT_EQ(le2.registers()[18], 90);
    EXPECT_EQ(s().StartStopCommand[2], 1);
    EXPECT_TRUE(handlerErrors.empty());
}

}  // namespace
}  // namespace le
