#pragma once
// The plot of the hardware-test window's lower half: the LPC, LFC, magnetron
// and holder readings of the engine SelectedLE, drawn in Picture1 either as
// curves over time (a sweep of points from left to right, cleared at its
// end) or as frozen bars of the present values, with level dots, a dotted
// grid, a point counter and a voltage read-out under the pointer.
//
// Plot coordinates are twips from the top left of the 3015 x 3015 plot, y
// downwards; a value v stands at Y(v) = offset + scale * (256 - v), that is
// 2710 - 10 v.
#include <array>
#include <string>
#include <vector>

#include "platform/color.h"

namespace le {

class Station;
class TestsMaterielForm;
struct MouseEvent;

enum TestTrace : int { TraceLpc = 0, TraceLfc = 1, TraceMat = 2, TraceSht = 3 };

// Bits of the trace mask: the ticked trace boxes.
constexpr int MaskLpc = 1;
constexpr int MaskLfc = 2;
constexpr int MaskMat = 4;

// The plot's state while the window is loaded; a new one with each load.
struct TestPlotSession {
    int xStep = 7;       // twips per point: 7 slow, 8 fast
    long limit = 450;    // last point index of a sweep: 450 slow, 360 fast
    int yScale = 10;     // twips per unit
    long yOffset = 150;  // top margin, twips
    int mask = MaskLpc | MaskLfc | MaskMat;
    std::array<int, 4> current{};   // by TestTrace
    std::array<int, 4> previous{};
};

// Colour of each trace.
Color TestTraceColor(TestTrace trace);

// Y of the value v.
long TestPlotY(const TestPlotSession& p, int v);

// A frozen bar: the trace and its column from x1 to x2.
struct FrozenBar {
    TestTrace trace;
    int x1;
    int x2;
};
// The bars of the traces in the mask (LPC, LFC and MAT only), left to right.
std::vector<FrozenBar> FrozenBars(int mask);

// The read-out for a pointer at y twips: 0 V at 2700 and below, 5.01 V at 195
// and above, e.g. "2.5 V".
std::string VoltageReadout(double y);

// Load of the window: the plot's settings as at design.
void TestPlotSettings(TestsMaterielForm& w, TestPlotSession& p);

// Timer3: level dots, grid request, one segment per ticked trace (time base
// only), the point counter, and the end of the sweep.
void TestPlotTick(Station& st, TestsMaterielForm& w, TestPlotSession& p);

// Timer2: the dotted grid, once.
void TestGridTick(TestsMaterielForm& w, const TestPlotSession& p);

// Timer4, after the button captions: the bars of the frozen display.
void TestFrozenDisplay(Station& st, TestsMaterielForm& w, TestPlotSession& p);

// The settings boxes: Check4 (frozen), Check9 (speed), Check3 (grid) and
// the trace boxes Check5, Check7, Check10.
void FrozenBoxClick(TestsMaterielForm& w);
void SpeedBoxClick(TestsMaterielForm& w, TestPlotSession& p);
void GridBoxClick(TestsMaterielForm& w);
void TraceBoxClick(TestsMaterielForm& w, TestPlotSession& p, int maskBit, bool ticked);

// "Clear Screen": the plot emptied and a new sweep begun.
void ClearTestPlot(Station& st, TestsMaterielForm& w);

// A mouse move over the plot: the pointer position and its voltage.
void TestPlotMouseMove(TestsMaterielForm& w, const MouseEvent& e);

}  // namespace le
