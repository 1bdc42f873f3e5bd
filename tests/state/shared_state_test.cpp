// The shared state's start values and its checked cells: bytes that refuse
// what a byte cannot hold, subscripts checked against the bounds and taken
// in their order.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <new>

#include "state/arrays.h"
#include "state/colors.h"
#include "state/shared_state.h"

namespace le {
namespace {

int errorNumberOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const RuntimeError& e) {
        return e.number();
    }
    return 0;
}

template <class A>
bool allZero(const A& a) {
    for (const auto& v : a)
        if (v != 0)
            return false;
    return true;
}

template <class A>
bool allEmpty(const A& a) {
    for (const auto& v : a)
        if (!v.empty())
            return false;
    return true;
}

class SharedStateTest : public ::testing::Test {
protected:
    // Heap-allocated: the state is a few kilobytes of arrays.
    std::unique_ptr<SharedState> state = std::make_unique<SharedState>();
    SharedState& s = *state;
};

// The station holds its state as a member, default-initialised: every value
// starts at 0 or empty whatever the memory held before (a member without an
// initialiser would keep the old bytes).
TEST(SharedStateStart, EverythingStartsAtZeroOrEmptyOverUsedMemory) {
    void* storage = ::operator new(sizeof(SharedState));
    std::memset(storage, 0x5A, sizeof(SharedState));
    SharedState& s = *new (storage) SharedState;
    EXPECT_TRUE(allZero(s.LEPhase));
    EXPECT_TRUE(allZero(s.LEErrorCode));
    EXPECT_TRUE(allZero(s.FrameTable));
    EXPECT_TRUE(allZero(s.LastSentFrame));
    EXPECT_TRUE(allZero(s.ParamTable));
    EXPECT_TRUE(allZero(s.ErrorReportedFlags));
    EXPECT_TRUE(allZero(s.StartModeTable));
    EXPECT_TRUE(allZero(s.PowerSetpoint));
    EXPECT_TRUE(allZero(s.OpDurationHours));
    EXPECT_TRUE(allZero(s.GateHandleX));
    EXPECT_TRUE(allZero(s.ShtAlarmRaised));
    EXPECT_EQ(s.SelectedLE, 0);
    EXPECT_EQ(s.AccessMode, 0);
    EXPECT_EQ(s.StopAlarmCountdown, 0);
    EXPECT_EQ(s.MotorSpeedRpm, 0);
    EXPECT_EQ(s.StartWindowLeft, 0);
    EXPECT_TRUE(allEmpty(s.ReceiveText));
    EXPECT_TRUE(allEmpty(s.ComPortEnabled));
    EXPECT_TRUE(allEmpty(s.CoefficientTable));
    EXPECT_TRUE(allEmpty(s.HandleHourText));
    EXPECT_TRUE(allEmpty(s.ErrorMessages));
    EXPECT_TRUE(allEmpty(s.IoSlotTitles));
    EXPECT_TRUE(s.ProgramFolder.empty());
    EXPECT_TRUE(s.CurrentDateText.empty());
    EXPECT_TRUE(s.HistoCode.empty());
    s.~SharedState();
    ::operator delete(storage);
}

TEST_F(SharedStateTest, ByteCellsRefuseValuesOutsideAByteAndKeepTheirValue) {
    s.LEPhase[2] = 5;
    EXPECT_EQ(errorNumberOf([&] { s.LEPhase[2] = 256; }), ErrOverflow);
    EXPECT_EQ(s.LEPhase[2], 5);
    EXPECT_EQ(errorNumberOf([&] { s.FrameValidMarker[0] = -1; }), ErrOverflow);
    EXPECT_EQ(errorNumberOf([&] { s.LastReceivedFrame(20, 5) = 300; }), ErrOverflow);
    EXPECT_EQ(s.LastReceivedFrame(20, 5), 0);
    EXPECT_EQ(errorNumberOf([&] { s.AccessMode = 1000; }), ErrOverflow);
    s.ParamTable(7, 31) = 255;  // the top of the range is accepted
    EXPECT_EQ(s.ParamTable(7, 31), 255);
}

TEST_F(SharedStateTest, SubscriptsOutsideTheBoundsAreErrors) {
    struct Case {
        const char* what;
        std::function<void()> touch;
    };
    const Case cases[] = {
        {"per-engine 9", [&] { s.LEPhase[9] = 1; }},
        {"per-engine -1", [&] { (void)s.RestSeconds[-1]; }},
        {"one-per-engine 8", [&] { s.ShtAlarmRaised[8] = 1; }},
        {"receive text 8", [&] { s.ReceiveText[8] = "x"; }},
        {"timed operation 10", [&] { s.OpDurationActive[10] = 1; }},
        {"error text 66", [&] { (void)s.ErrorMessages[66]; }},
        {"error flag code 21", [&] { s.ErrorReportedFlags(21, 0) = 1; }},
        {"error flag engine 9", [&] { s.ErrorReportedFlags(0, 9) = 1; }},
        {"frame slot 161", [&] { (void)s.FrameTable(161, 0); }},
        {"coefficient row 16", [&] { (void)s.CoefficientTable(16, 0); }},
    };
    for (const auto& c : cases)
        EXPECT_EQ(errorNumberOf(c.touch), ErrSubscript) << c.what;
    // The last cells are reachable.
    EXPECT_EQ(errorNumberOf([&] {
                  s.LEPhase[8] = 0;
                  s.ShtAlarmRaised[7] = 1;
                  s.OpDurationActive[9] = 0;
                  s.ErrorReportedFlags(20, 8) = 1;
                  s.LEErrorCode[160] = 0;
                  s.ErrorMessages[65] = "";
              }),
              0);
}

TEST_F(SharedStateTest, TwoDimensionalArraysTakeTheirSubscriptsInDeclaredOrder) {
    // ParamTable is engine first; the frame buffers, the error flags and the
    // coefficient and handle tables are slot/code/row/handle first;
    // StartModeTable is engine first, list mode second.
    struct Case {
        const char* what;
        std::function<void()> inBounds;
        std::function<void()> swapped;
    };
    const Case cases[] = {
        {"ParamTable(engine, row)", [&] { s.ParamTable(8, 32) = 1; }, [&] { s.ParamTable(32, 8) = 1; }},
        {"FrameTable(slot, engine)", [&] { s.FrameTable(160, 8) = 1; }, [&] { s.FrameTable(8, 160) = 1; }},
        {"LastSentFrame(slot, engine)", [&] { s.LastSentFrame(34, 8) = 1; }, [&] { s.LastSentFrame(8, 34) = 1; }},
        {"ErrorReportedFlags(code, engine)", [&] { s.ErrorReportedFlags(20, 0) = 1; }, [&] { s.ErrorReportedFlags(0, 20) = 1; }},
        {"CoefficientTable(row, engine)", [&] { s.CoefficientTable(15, 0) = "1"; }, [&] { s.CoefficientTable(0, 15) = "1"; }},
        {"PlanHandleX(handle, engine)", [&] { s.PlanHandleX(4, 8) = 1; }, [&] { s.PlanHandleX(8, 4) = 1; }},
        {"GateHandleX(handle, engine)", [&] { s.GateHandleX(2, 8) = 1; }, [&] { s.GateHandleX(8, 2) = 1; }},
        {"StartModeTable(engine, mode)", [&] { s.StartModeTable(7, ModeStopAll) = 1; }, [&] { s.StartModeTable(8, 0) = 1; }},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(errorNumberOf(c.inBounds), 0) << c.what;
        EXPECT_EQ(errorNumberOf(c.swapped), ErrSubscript) << c.what;
    }
}

TEST(Arr2, EveryCellIsItsOwn) {
    // Each (i, j) maps to a distinct cell: a wrong stride would make two of
    // them share storage and the later write would show through.
    Arr2<int, 4, 8> a;
    for (int i = 0; i <= 4; ++i)
        for (int j = 0; j <= 8; ++j)
            a(i, j) = 100 * i + j;
    for (int i = 0; i <= 4; ++i)
        for (int j = 0; j <= 8; ++j)
            EXPECT_EQ(a(i, j), 100 * i + j) << i << "," << j;
}

TEST_F(SharedStateTest, WritingEveryEngineLeavesTheSpareCellsAlone) {
    for (int i = 0; i < EngineCount; ++i) {
        s.StartStopCommand[i] = 2;
        s.ParamTable(i, 31) = 9;
        s.FrameTable(31, i) = 200;
    }
    EXPECT_EQ(s.StartStopCommand[8], 0);
    EXPECT_EQ(s.ParamTable(8, 31), 0);
    EXPECT_EQ(s.ParamTable(7, 32), 0);
    EXPECT_EQ(s.FrameTable(31, 8), 0);
    EXPECT_EQ(s.FrameTable(32, 7), 0);
    s.OpDurationActive[AllEnginesEntry] = 1;  // the all-engines entry is cell 8
    EXPECT_EQ(s.OpDurationActive[8], 1);
    EXPECT_EQ(s.OpDurationActive[9], 0);
}

TEST(StateColors, NumbersMatchTheirRgbParts) {
    EXPECT_EQ(ColorRunning, rgb(0, 255, 0));
    EXPECT_EQ(ColorStopping, rgb(0, 255, 255));
    EXPECT_EQ(ColorSelected, rgb(255, 128, 0));
    EXPECT_EQ(ColorArmed, rgb(255, 192, 128));       // &H80C0FF
    EXPECT_EQ(ColorParamTarget, rgb(91, 255, 0));    // &HFF5B
    EXPECT_EQ(ColorStarted, rgb(192, 255, 192));     // &HC0FFC0
    EXPECT_EQ(ColorActiveButton, rgb(128, 255, 128));
    EXPECT_EQ(ColorBarIdle, rgb(224, 224, 224));
    EXPECT_EQ(ColorFlash, rgb(255, 128, 128));
    EXPECT_EQ(ColorCleared, rgb(192, 192, 192));
}

}  // namespace
}  // namespace le
