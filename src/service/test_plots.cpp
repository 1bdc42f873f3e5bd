/*
 * Draws the sensor readings of the engine SelectedLE in Picture1, as a running sweep or as frozen
 * bars, and handles the boxes that govern them. One tick samples, draws a segment per ticked trace
 * and advances the point count in SharedState; another draws the bars. Both only request the grid
 * by starting Timer2, whose handler draws it once and stops the timer. Curves, bars and dots share
 * one picture, so changing the mode or the traces, or turning the grid off, clears it whole.
 */
#include "service/test_plots.h"

#include <algorithm>

#include "platform/numbers.h"
#include "service/tests_materiel_form.h"
#include "station/station.h"

namespace le {

namespace {

constexpr Color LevelLpcColor = rgb(255, 0, 255);
constexpr Color LevelLfcColor = rgb(0, 128, 0);
constexpr Color GridColor = rgb(192, 192, 192);
constexpr int LevelDots = 50;
constexpr int LevelDotPitch = 60;
constexpr int LpcLevel = 70;
constexpr int LfcLevel = 15;
constexpr int GridColumns = 420;  // x = 0, 7, ... 2933
constexpr int GridColumnPitch = 7;
constexpr int GridLevels = 6;
// The same height as the value 0, 150 + 10 * 256. Six rows 510 apart end at 160, the height of
// 255.
constexpr int GridBottom = 2710;
constexpr int GridLevelPitch = 510;
constexpr int PlotTop = 150;
constexpr int PlotBottom = 2710;
constexpr int ReadoutTop = 195;
constexpr int ReadoutBottom = 2700;

constexpr int SlowIntervalMs = 500;
constexpr int FastIntervalMs = 250;
constexpr int SlowXStep = 7;
constexpr int FastXStep = 8;
constexpr long SlowLimit = 450;
constexpr long FastLimit = 360;

// The four samples of the engine SelectedLE; none while no engine is
// selected.
void takeSamples(const SharedState& s, TestPlotSession& p) {
    if (s.SelectedLE < 1 || s.SelectedLE > EngineCount) return;
    const int i = s.SelectedLE - 1;
    p.current[TraceLpc] = s.LpcValue[i];
    p.current[TraceLfc] = s.LfcValue[i];
    // Temperatures are doubled for the plot: a reading of 40 is drawn as 80, at Y = 1910.
    p.current[TraceMat] = 2 * s.MatTemperature[i];
    p.current[TraceSht] = 2 * s.ShtTemperature[i];
}

void levelDots(PictureBox& plot, const TestPlotSession& p, int level, Color c) {
    const long y = static_cast<long>(p.yScale) * (256 - level);
    for (int k = 0; k < LevelDots; ++k) plot.pset(k * LevelDotPitch, y, c);
}

}  // namespace

Color TestTraceColor(TestTrace trace) {
    switch (trace) {
    case TraceLpc: return rgb(255, 0, 255);
    case TraceLfc: return rgb(0, 255, 0);
    case TraceMat: return rgb(255, 255, 0);
    case TraceSht: return rgb(0, 255, 255);
    }
    return ColorWhite;
}

long TestPlotY(const TestPlotSession& p, int v) { return p.yOffset + static_cast<long>(p.yScale) * (256 - v); }

std::vector<FrozenBar> FrozenBars(int mask) {
    std::vector<TestTrace> shown;
    for (auto [bit, trace] : {std::pair{MaskLpc, TraceLpc}, {MaskLfc, TraceLfc}, {MaskMat, TraceMat}})
        if (mask & bit) shown.push_back(trace);
    // One bar stands at 1470; two at 980 and 1960; three at 735, 1470, 2205.
    static constexpr int starts[4][3] = {{}, {1470}, {980, 1960}, {735, 1470, 2205}};
    std::vector<FrozenBar> bars;
    for (std::size_t k = 0; k < shown.size(); ++k) {
        // The row is picked by the number of bars, at most three, so the index stays in range.
        // Mask 5 (LPC and MAT) gives columns 980 to 1030 and 1960 to 2010; an empty mask never
        // enters the loop.
        const int x1 = starts[shown.size()][k];
        bars.push_back({shown[k], x1, x1 + 50});
    }
    return bars;
}

std::string VoltageReadout(double y) {
    const double clamped = std::clamp(roundHalfEven(y), double(ReadoutTop), double(ReadoutBottom));
    return cstr((ReadoutBottom - clamped) * 2 / 1000) + " V";
}

// These values must agree with the boxes as the window's constructor sets them: Check9 unticked
// for slow, and Check5, Check7 and Check10 ticked for the mask.
void TestPlotSettings(TestsMaterielForm& w, TestPlotSession& p) {
    p.yScale = 10;
    p.yOffset = PlotTop;
    w.Check9.setCaption("Speed slow / fast ");
    w.Timer3.setInterval(SlowIntervalMs);
    p.xStep = SlowXStep;
    p.limit = SlowLimit;
    p.mask = MaskLpc | MaskLfc | MaskMat;
}

void TestPlotTick(Station& st, TestsMaterielForm& w, TestPlotSession& p) {
    SharedState& s = st.s;
    PictureBox& plot = w.Picture1;
    const long n = s.TestPlotPoints;
    takeSamples(s, p);
    if (w.Check6.value() == 1) levelDots(plot, p, LpcLevel, LevelLpcColor);
    if (w.Check8.value() == 1) levelDots(plot, p, LfcLevel, LevelLfcColor);
    // Asked for at each tick because the grid timer stops after one pass and a cleared plot has
    // lost its dots.
    if (w.Check3.value() == 1) w.Timer2.setEnabled(true);

    if (w.Check4.value() == 0) {
        // Drawing order: where curves cross, the later one covers the earlier, so LPC lies on top.
        const std::pair<CheckBox*, TestTrace> traces[] = {
            {&w.Check11, TraceSht}, {&w.Check10, TraceMat}, {&w.Check7, TraceLfc}, {&w.Check5, TraceLpc}};
        for (const auto& [box, trace] : traces) {
            if (box->value() != 1) continue;
            plot.line(double(p.xStep) * n, TestPlotY(p, p.current[trace]), double(p.xStep) * (n - 1),
                      TestPlotY(p, p.previous[trace]), TestTraceColor(trace));
        }
        // All four samples move on, unticked traces included, so a trace ticked later starts from
        // the latest sample and not from an old one.
        p.previous = p.current;
    }

    w.Label9.setCaption(std::to_string(n) + " / " + std::to_string(p.limit));
    // The count runs on in frozen mode too. In a slow sweep, point 451 is still drawn, then the
    // plot is cleared and the next tick starts at 0.
    if (n > p.limit) {
        s.TestPlotPoints = 0;
        plot.cls();
    } else {
        s.TestPlotPoints = n + 1;
    }
}

void TestGridTick(TestsMaterielForm& w, const TestPlotSession& p) {
    PictureBox& plot = w.Picture1;
    const int width = plot.width();
    for (int c = 0; c < GridColumns; ++c) {
        const long x = static_cast<long>(p.xStep) * c * GridColumnPitch;
        // At the slow pitch the columns stand 49 twips apart, so a plot 3015 wide takes 62 of the
        // 420.
        if (x >= width) break;  // the later dots fall outside the plot
        for (int k = 0; k < GridLevels; ++k) plot.pset(x, GridBottom - GridLevelPitch * k, GridColor);
    }
    w.Timer2.setEnabled(false);
}

void TestFrozenDisplay(Station& st, TestsMaterielForm& w, TestPlotSession& p) {
    const int mask = p.mask;
    if (w.Check4.value() == 1) {
        p.yScale = 10;
        p.yOffset = PlotTop;
        takeSamples(st.s, p);
        PictureBox& plot = w.Picture1;
        for (const FrozenBar& bar : FrozenBars(mask)) {
            // Blanks the whole column first; otherwise a falling value would leave the top of the
            // taller old bar standing.
            plot.box(bar.x1, PlotTop, bar.x2, PlotBottom, ColorBlack, true);
            plot.box(bar.x1, TestPlotY(p, p.current[bar.trace]), bar.x2, PlotBottom, TestTraceColor(bar.trace), true);
        }
    }
    if (w.Check3.value() == 1) w.Timer2.setEnabled(true);
}

void FrozenBoxClick(TestsMaterielForm& w) {
    w.Check4.setCaption(w.Check4.value() == 1 ? "Frozen / Time Base" : "Time Base / Frozen");
    w.Picture1.cls();
}

void SpeedBoxClick(TestsMaterielForm& w, TestPlotSession& p) {
    const bool fast = w.Check9.value() == 1;
    w.Check9.setCaption(fast ? "Speed fast / slow " : "Speed slow / fast ");
    w.Timer3.setInterval(fast ? FastIntervalMs : SlowIntervalMs);
    p.xStep = fast ? FastXStep : SlowXStep;
    // The point count is kept: switching to fast at point 400 puts it past the limit 360, and the
    // next tick ends the sweep.
    p.limit = fast ? FastLimit : SlowLimit;
}

void GridBoxClick(TestsMaterielForm& w) {
    if (w.Check3.value() == 1) {
        w.Check3.setCaption("Grille On / Off");
        w.Timer2.setEnabled(true);
    } else {
        w.Check3.setCaption("Grille Off / On");
        w.Timer2.setEnabled(false);
        w.Picture1.cls();
    }
}

void TraceBoxClick(TestsMaterielForm& w, TestPlotSession& p, int maskBit, bool ticked) {
    // The mask governs the frozen bars only; the curves read their boxes. Removing MaskLfc from 7
    // leaves 5, and the remaining bars then change columns, so the old ones must be cleared.
    p.mask = ticked ? (p.mask | maskBit) : (p.mask & ~maskBit);
    w.Picture1.cls();
}

void ClearTestPlot(Station& st, TestsMaterielForm& w) {
    w.Picture1.cls();
    st.s.TestPlotPoints = 0;
}

void TestPlotMouseMove(TestsMaterielForm& w, const MouseEvent& e) {
    w.Label10.setCaption("X= " + cstr(e.x));
    w.Label11.setCaption("Y= " + cstr(e.y));
    w.Label15.setCaption(VoltageReadout(e.y));
}

}  // namespace le
