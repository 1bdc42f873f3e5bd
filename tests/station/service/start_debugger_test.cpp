// The start-sequence debugger: idle without a green tile, following a real
// start of a simulated board step by step, steps and register values it
// passes over, and its printout in documents of 76 lines.
#include <map>
#include <string>
#include <vector>

#include "operation/engine_start.h"
#include "platform/printer.h"
#include "service/dravo_parameters_form.h"
#include "service/espion_start_form.h"
#include "service/start_debugger.h"
#include "sim/frame_codec.h"
#include "state/colors.h"
#include "station/operation_fixture.h"

namespace le {
namespace {

struct StartDebuggerTest : OperationTest {
    StartDebuggerTest() { printer().reset(); }
    ~StartDebuggerTest() override { printer().reset(); }

    EspionStartForm& w() { return station().EspionStart(); }

    // LE1 on a board whose start steps last one second each, its status
    // frames carrying the slot values of `overrides` in place of its own.
    void engineWithSlowSteps() {
        sim::BoardConfig c;
        c.startPhaseMs = {15000, 50000, 21000, 16000};  // 1 s per step with z1 50, z2 20, z3 15
        sim::Board& b = addEngine(0, c);
        auto toStation = b.send;
        b.send = [this, toStation](std::string bytes) {
            auto v = sim::decodeStatusFrame(bytes);
            if (v && (*v)[sim::SlotBankIndex] == 0 && !overrides.empty()) {
                for (auto [slot, value] : overrides) (*v)[static_cast<std::size_t>(slot)] = value;
                bytes = sim::encodeStatusFrame(*v);
            }
            toStation(bytes);
        };
    }

    std::vector<std::string> lines() { return w().List1.items(); }

    std::map<int, int> overrides;
};

TEST_F(StartDebuggerTest, WithoutAGreenTileNothingIsListed) {
    startUp();
    engineWithSlowSteps();
    connect({0});
    log().mnuEspion.userClick();
    EXPECT_TRUE(w().visible());
    for (int step : {7, 8, 9}) {
        overrides[sim::SlotStep] = step;
        advance(1000);
    }
    EXPECT_EQ(s().LEStep[0], 9);
    EXPECT_EQ(w().caption(), "  Debugger startup (Start LE)");
    EXPECT_EQ(w().List1.listCount(), 0);
    EXPECT_FALSE(w().PrintList1.enabled());
    EXPECT_EQ(s().TraceActive, 0);
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

TEST_F(StartDebuggerTest, FollowsAStartOfLE1StepByStep) {
    startUp();
    engineWithSlowSteps();
    overrides = {{sim::SlotLpc, 45}, {sim::SlotLfc, 7}, {sim::SlotMatTemperature, 31}};
    connect({0});
    log().mnuEspion.userClick();
    advance(1000);

    StartLERoutine(station(), 1);
    ASSERT_EQ(s().StartStopCommand[0], 1);
    advance(106000);
    ASSERT_EQ(s().LEPhase[0], 5);
    EXPECT_EQ(w().caption(), "  Debugger startup (Start LE)-1)");

    const std::vector<std::string> got = lines();
    ASSERT_GE(got.size(), 20u);
    const std::string p2 = " LE-1   Step= 002    ";
    const std::vector<std::string> head = {
        " LE-1   Step= 001     Start LE-1",
        p2 + " Phase 1 activated",
        p2 + " Loading the value z1=50",
        p2 + " Loading the value z2=20",
        p2 + " Loading the value z3=15",
        p2 + " Pointer speed measurement M to '0'",
        p2 + " Initialization speed M 84/255",
        " LE-1   Step= 001     Initialize counters wear in b2",
        p2 + " Initialization time measurement. Holder in b2",
        " LE-1   Step= 003     Starting M ",
        " LE-1   Step= 004    ",
    };
    EXPECT_EQ(std::vector<std::string>(got.begin(), got.begin() + 11), head);

    EXPECT_NE(std::find(got.begin(), got.end(),
                        " LE-1   Step= 023     > AD0-   LPC= 045    LFC= 007    MAT= 031"),
              got.end());
    EXPECT_NE(std::find(got.begin(), got.end(), " LE-1   Step= 064     Phase 3 enabled    z2=20    jumping 85"),
              got.end());

    const std::string p101 = " LE-1   Step= 101    ";
    const std::vector<std::string> tail = {
        p101 + " Phase 5 enabled",
        p101 + " Infinite loop (until asked to stop)",
        p101 + " Reading sensors AD0-LPC, LFC, Batt, VCC",
        p101 + " Reading sensors AD1-VIS, IR, HR, Reserve",
        p101 + " Monitoring Temp. Magnetron",
        p101 + " Monitoring Temp. Holder",
        " ",
    };
    EXPECT_EQ(std::vector<std::string>(got.end() - 7, got.end()), tail);
    // Every step of the start was listed once: the 15 steps of phase 1 and
    // their 5 extra lines, steps 14 to 100, and the 7 lines of step 101.
    EXPECT_EQ(got.size(), 15u + 5u + 87u + 7u);
    EXPECT_TRUE(w().PrintList1.enabled());

    // "Français" applies from the next text on; "Empty list" makes the
    // current step new again.
    w().Option1[1].userClick();
    w().ViderLaListe.userClick();
    EXPECT_EQ(w().List1.listCount(), 0);
    advance(400);
    EXPECT_EQ(w().caption(), "  Debugger de démarrage (Start LE-1)");
    ASSERT_EQ(w().List1.listCount(), 7);
    EXPECT_EQ(w().List1.list(0), p101 + " Phase 5 activée");
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

// Values that are no step or no register value are passed over, and the
// follower goes on.
TEST_F(StartDebuggerTest, StepsAndRegistersOutOfRangeArePassedOver) {
    startUp();
    EspionStartForm& win = w();
    log().Label26[0].setBackColor(ColorRunning);
    s().SelectedLE = 1;
    s().FrameTable(2, 0) = 1;
    s().StartDelayZ1[0] = 50;
    s().StartDelayZ2[0] = 20;
    s().StartDelayZ3[0] = 15;
    station().DravoParameters().Label59[50].setCaption("50");
    station().DravoParameters().Label59[51].setCaption("abc");
    station().DravoParameters().Label59[52].setCaption("300");

    s().FrameTable(5, 0) = 2;
    s().LEStep[0] = 2;
    StartDebuggerTick(station(), win);
    EXPECT_EQ(lines(), (std::vector<std::string>{" LE-1   Step= 002     Phase 1 activated",
                                                 " LE-1   Step= 002     Loading the value z1=50",
                                                 " LE-1   Step= 002     Pointer speed measurement M to '0'",
                                                 " LE-1   Step= 002     Initialization speed M 84/255"}));

    s().FrameTable(5, 0) = 300;
    StartDebuggerTick(station(), win);
    EXPECT_EQ(win.List1.listCount(), 4);
    EXPECT_EQ(s().TraceLastStep, 2);
    s().FrameTable(5, 0) = 2;
    StartDebuggerTick(station(), win);
    EXPECT_EQ(win.List1.listCount(), 4) << "the step was not new";
    s().FrameTable(5, 0) = 3;
    s().LEStep[0] = 3;
    StartDebuggerTick(station(), win);
    EXPECT_EQ(win.List1.list(4), " LE-1   Step= 003     Starting M ");

    // A new step while the engine is not commanded to start is only noted.
    s().FrameTable(2, 0) = 2;
    s().FrameTable(5, 0) = 7;
    StartDebuggerTick(station(), win);
    EXPECT_EQ(win.List1.listCount(), 5);
    EXPECT_EQ(s().TraceLastStep, 7);
}

TEST_F(StartDebuggerTest, PrintsDocumentsOf76Lines) {
    startUp();
    EspionStartForm& win = w();
    for (int k = 1; k <= 77; ++k) win.List1.addItem(" line " + std::to_string(k));
    advance(400);
    ASSERT_TRUE(win.PrintList1.enabled());
    win.PrintList1.userClick();

    const auto& docs = printer().documents();
    ASSERT_EQ(docs.size(), 2u);
    const std::string margin(10, ' ');
    const std::vector<std::string> header = {
        " ", " ", " ", margin + "Print Debugger - Stamp", margin + std::string(40, '-'), " ", " "};
    ASSERT_EQ(docs[0].size(), 1u);
    ASSERT_EQ(docs[0][0].size(), 83u);
    EXPECT_EQ(std::vector<std::string>(docs[0][0].begin(), docs[0][0].begin() + 7), header);
    EXPECT_EQ(docs[0][0][7], margin + " line 1");
    EXPECT_EQ(docs[0][0][82], margin + " line 76");
    ASSERT_EQ(docs[1][0].size(), 8u);
    EXPECT_EQ(std::vector<std::string>(docs[1][0].begin(), docs[1][0].begin() + 7), header);
    EXPECT_EQ(docs[1][0][7], margin + " line 77");
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

// Printing lets events run: a second "Print List" meanwhile is not mixed
// into the printout, and lines emptied meanwhile are not printed.
TEST_F(StartDebuggerTest, PrintoutIsNotMixedOrPrintedPastAnEmptiedList) {
    startUp();
    EspionStartForm& win = w();
    win.Option1[1].userClick();
    for (int k = 1; k <= 10; ++k) win.List1.addItem(" line " + std::to_string(k));
    advance(400);
    loop.post([&win] { win.PrintList1.userClick(); });
    loop.post([&win] { win.ViderLaListe.userClick(); });
    win.PrintList1.userClick();

    const auto& docs = printer().documents();
    ASSERT_EQ(docs.size(), 1u);
    ASSERT_EQ(docs[0][0].size(), 8u);
    EXPECT_EQ(docs[0][0][3], std::string(10, ' ') + "Impression Debugger - Stamp");
    EXPECT_EQ(docs[0][0][7], std::string(10, ' ') + " line 1");
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

}  // namespace
}  // namespace le
