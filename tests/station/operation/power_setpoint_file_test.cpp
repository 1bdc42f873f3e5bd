// Power setpoints stay in the slider's range 30..130: a setpoint file with a
// non-numeric and an out-of-range item, read by the start-up and at the
// first phase-5 frames, gives the engines 50 and 130 on the wire, logs each
// item once, and leaves the power panel usable; no writer of the power
// command gets a value outside the range onto the wire.
#include <algorithm>
#include <string>
#include <vector>

#include "common/error_log.h"
#include "common/power_setpoints.h"
#include "operation/engine_start.h"
#include "platform/line_item_file.h"
#include "platform/paths.h"
#include "station/operation_fixture.h"

namespace le {
namespace {

struct PowerSetpointFileTest : OperationTest {
    PowerSetpointFileTest() { errorsExpected = true; }  // the bad items are logged
    int linesWith(const std::string& text) {
        const auto& items = log().List4.items();
        return static_cast<int>(
            std::count_if(items.begin(), items.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; }));
    }
    // Lines of the history holding text (lines written during the start-up,
    // before the clock texts are first set, have no time or date).
    int historyWith(const std::string& text) {
        const std::string h = history();
        int n = 0;
        for (auto at = h.find(text); at != std::string::npos; at = h.find(text, at + 1)) ++n;
        return n;
    }
    // Slot 4 of the answers engine i received in phase 5 from fromMs on.
    std::vector<int> powerSlots(int i, long long fromMs) {
        std::vector<int> out;
        for (const Answer& a : answersFrom(i, fromMs))
            if (a.bytes[1] == 5) out.push_back(a.bytes[sim::SlotPowerSetpoint]);
        return out;
    }
};

TEST_F(PowerSetpointFileTest, NonNumericAndOutOfRangeItemsGiveFiftyAndOneHundredThirty) {
    fs::create_directories(programPath("x").parent_path());
    ASSERT_TRUE(writeFileAtomic(programPath("ConsignePW2.ini"),
                                "abc\r\n200\r\n 60 \r\n 60 \r\n 60 \r\n 60 \r\n 60 \r\n 60 \r\n"));
    startUp();  // reads the file twice
    EXPECT_EQ(log().VScroll1.value(), 50);
    EXPECT_EQ(log().Label15[0].caption(), "500");
    EXPECT_EQ(log().Label15[1].caption(), "1300");

    addEngine(0);
    addEngine(1);
    connect({0, 1});
    const long long t0 = loop.nowMs();
    ASSERT_TRUE(LectParamStamp(station(), 0));
    ASSERT_TRUE(LectParamStamp(station(), 1));
    advance(5000);
    ASSERT_EQ(s().LEPhase[0], 5);
    ASSERT_EQ(s().LEPhase[1], 5);

    const std::vector<int> le1 = powerSlots(0, t0), le2 = powerSlots(1, t0);
    ASSERT_GE(le1.size(), 3u);
    ASSERT_GE(le2.size(), 3u);
    EXPECT_EQ(le1, std::vector<int>(le1.size(), 50));
    EXPECT_EQ(le2, std::vector<int>(le2.size(), 130));
    EXPECT_EQ(engineBoard(1).power(), 130);

    // The bad items are logged once, in one line for the file naming each,
    // under the routine that reads it; the error list has one line for the
    // file, the history none.
    const std::vector<std::string> logged = splitLines(file(ErrorLogName));
    EXPECT_EQ(logged, (std::vector<std::string>{
                          "14/12/2026 08:00:00 | Log | ReadPowerSetpoints | ConsignePW2.ini: 2 power setpoints could "
                          "not be taken: LE1 power setpoint \"abc\" is no number, 50 used; LE2 power setpoint 200 out "
                          "of range (30-130), 130 used"}));
    EXPECT_EQ(linesWith("ConsignePW2.ini"), 1);
    EXPECT_EQ(historyWith("ConsignePW2.ini"), 0);

    // The panel is usable for both engines.
    for (int n : {1, 2}) {
        s().SelectedLE = n;
        advance(300);
        EXPECT_TRUE(log().VScroll1.enabled()) << n;
        EXPECT_TRUE(log().PWIndividuel.enabled()) << n;
        EXPECT_TRUE(log().CopiePWSlider.enabled()) << n;
    }
    EXPECT_TRUE(handlerErrors.empty());
}

// Whoever writes the power command, the wire carries a value in range.
TEST_F(PowerSetpointFileTest, NoWriterPutsAPowerOutsideTheRangeOnTheWire) {
    startUp();
    addEngine(0);
    connect({0});
    ASSERT_TRUE(LectParamStamp(station(), 0));
    advance(4000);
    ASSERT_EQ(s().LEPhase[0], 5);

    SetPowerCommand(s(), 0, 200);
    EXPECT_EQ(s().PowerCommand[0], 130);
    SetPowerCommand(s(), 0, 0);
    EXPECT_EQ(s().PowerCommand[0], 30);
    s().PowerCommand[0] = 250;  // a writer that bypasses the rule
    const long long t0 = loop.nowMs();
    advance(1000);
    const std::vector<int> sent = powerSlots(0, t0);
    ASSERT_GE(sent.size(), 1u);
    EXPECT_EQ(sent, std::vector<int>(sent.size(), 130));
    EXPECT_EQ(PowerInRange(12.5), 30);
    EXPECT_EQ(PowerInRange(72.5), 72);
    EXPECT_EQ(PowerInRange(1e9), 130);
}

}  // namespace
}  // namespace le
