// Service codes left behind: a freeze that ends after an engine stopped
// during it withdraws that engine's freeze code, and "Reset Stelvane" always
// carries service code 0 with its special command 4.
#include <vector>

#include "operation/engine_start.h"
#include "operation/engine_stop.h"
#include "station/operation_fixture.h"

namespace le {
namespace {

struct ServiceCodesTest : OperationTest {
    // Slots 12 and 31 of the answers engine i received from fromMs on.
    std::vector<std::pair<int, int>> serviceSlots(int i, long long fromMs) {
        std::vector<std::pair<int, int>> out;
        for (const Answer& a : answersFrom(i, fromMs))
            out.push_back({a.bytes[sim::SlotServiceCode], a.bytes[sim::SlotSpecialCommand]});
        return out;
    }
};

TEST_F(ServiceCodesTest, FreezeEndingAfterAStopLeavesNoCodeBehind) {
    startUp();
    addEngine(0);
    addEngine(1);
    connect({0, 1});
    ASSERT_TRUE(LectParamStamp(station(), 0));
    ASSERT_TRUE(LectParamStamp(station(), 1));
    advance(5000);  // both run, and the status refresh has seen it
    ASSERT_EQ(s().LEPhase[0], 5);
    ASSERT_EQ(s().LEPhase[1], 5);
    ASSERT_TRUE(log().mnuRegulateActive.enabled());
    log().mnuRegulateActive.userClick();  // "Freeze"
    EXPECT_EQ(s().ServiceCode[1], 1);
    advance(5000);
    StopLERoutine(station(), 2, StopBy::Operator);  // LE2 stops within the 30 s
    advance(25000);
    ASSERT_FALSE(log().Timer63.enabled());

    EXPECT_EQ(s().ServiceCode[1], 0);
    const long long t0 = loop.nowMs();
    advance(1500);
    const auto le2 = serviceSlots(1, t0);
    ASSERT_GE(le2.size(), 2u);
    for (const auto& [code, special] : le2) EXPECT_EQ(code, 0);
    // LE1, running all along, gets the end of its freeze.
    EXPECT_FALSE(engineBoard(0).frozen());
    EXPECT_TRUE(handlerErrors.empty());
}

// A code still standing from an earlier request (a wear-counter read leaves
// 5) never rides on the Reset Stelvane pulse.
TEST_F(ServiceCodesTest, ResetStelvaneCarriesCodeZero) {
    startUp();
    addEngine(0);
    connect({0});
    s().ServiceCode[0] = 5;
    s().SelectedLE = 1;
    advance(1100);  // the status refresh offers the entry once the frames agree on phase 0
    const long long t0 = loop.nowMs();
    log().MnuResetStelvane.userClick();
    EXPECT_EQ(s().ServiceCode[0], 0);
    EXPECT_EQ(s().SpecialCommand[0], 4);
    advance(600);
    const auto sent = serviceSlots(0, t0);
    ASSERT_GE(sent.size(), 1u);
    EXPECT_EQ(sent[0], (std::pair<int, int>{0, 4}));
    EXPECT_TRUE(handlerErrors.empty());
}

}  // namespace
}  // namespace le
